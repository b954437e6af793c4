#include "app/FrmSelect.h"

#include <algorithm>
#include <utility>

#include "app/Accessibility.h"
#include "app/Layout.h"
#include "app/LayoutFormControls.h"
#include "base/Rounding.h"
#include "base/Utf8.h"
#include "catalogue/Catalogue.h"
#include "lang/CodePage.h"
#include "lang/LanguageFile.h"
#include "splash/BuildSettings.h"

namespace splash {

LanguageSettings LanguageSettings::FromBuild() {
    return LanguageSettings{build::kPassPhrase, build::kHeaderSignature,
                            DecoderFor(build::kLanguageCodePage)};
}

FrmSelect::FrmSelect(const FrmSelectPlatform& platform, LanguageSettings language)
    : p_(platform),
      ini_(p_.profile, p_.files),
      language_(p_.files, p_.qpro, std::move(language.passPhrase),
                std::move(language.headerSignature), language.decode),
      editor_(p_.lstRight, p_.lstLeft) {
    p_.lstLeft.OnClick([this] { lstLeft_Click(); });
    p_.lstRight.OnClick([this] { lstRight_Click(); });
    p_.lstLeft.OnDblClick([this] { lstLeft_DblClick(); });
    p_.lstRight.OnDblClick([this] { lstRight_DblClick(); });
}

void FrmSelect::Load() {
    previewBox_ = RecordPreviewBox(p_.imgPreview, p_.screen);
    // CR, LF and CRLF are constants of the language module; there is nothing to set up here.
    ini_.IniPath = ini_.GetWindowsDir() + kIniFileName;
    language_.LoadLanguageFile(kLanguageFileName);
    // One listing of the folder serves the stored order's check and the lists.
    imageCount_ = EnumerateImages(p_.files, imageFiles_);
    ini_.ReadSequence(imageCount_);
    // Centred at the size the layout table gives it, before language texts could change anything.
    CentreWindow();
    LayoutDirection direction = LayoutDirection::LeftToRight;
    if (language_.ReadsRightToLeft(p_.controls.Name()) && ShowRightToLeft(p_.controls)) {
        direction = LayoutDirection::RightToLeft;
        // The preview box is where the window holds imgPreview, and mirroring moved it.
        previewBox_ = RecordPreviewBox(p_.imgPreview, p_.screen);
    }
    const ShownTexts shown = ApplyLanguageTexts(language_, p_.controls, direction);
    accessible_ = DecideAccessibleTexts(language_, p_.controls, shown);
    ApplyAccessibleTexts(accessible_, p_.controls);
    FillLists();
    if (p_.lstLeft.ListCount() == 0) {
        p_.window.MessageBox(NoImagesText(), MessageTitle(), kMbOk | kMbIconInformation);
        p_.window.EndProgram();
        return;
    }
    p_.lstRight.AddItem("");
    p_.lstRight.SetListIndex(0);
    p_.lstLeft.SetListIndex(0);
}

void FrmSelect::CentreWindow() {
    // A difference beyond the 32-bit range would need a screen over a million inches wide.
    const std::int32_t dx = RoundToInt32(p_.screen.Width() - p_.window.Width()).value_or(0);
    const std::int32_t dy = RoundToInt32(p_.screen.Height() - p_.window.Height()).value_or(0);
    p_.window.Move(dx / 2, dy / 2);
}

void FrmSelect::FillLists() {
    // A block at a time: the list's own copies of 32,767 texts need not meet a second set.
    constexpr int kBlock = 1024;
    std::vector<ListEntry> images;
    images.reserve(static_cast<std::size_t>(std::min<int>(imageCount_, kBlock)));
    imageNames_.clear();
    imageNames_.reserve(static_cast<std::size_t>(imageCount_));
    for (int first = 1; first <= imageCount_; first += kBlock) {
        images.clear();
        for (int i = first; i <= imageCount_ && i < first + kBlock; ++i) {
            imageNames_.push_back(DisplayText(imageFiles_[static_cast<std::size_t>(i - 1)]));
            images.push_back({" " + imageNames_.back(), i});
        }
        p_.lstLeft.AddItems(images);
    }
    for (int i = 1; i <= kSequenceSlotCount; ++i) {
        const std::int16_t image = ini_.Slot(i);
        if (image == 0) {
            break;
        }
        // A hand-edited file or images removed since the last save can name an image that is not
        // there; such a slot is passed over and the rest of the order kept.
        if (image < 1 || image > imageCount_) {
            continue;
        }
        p_.lstRight.AddItem(" " + imageNames_[static_cast<std::size_t>(image - 1)]);
        p_.lstRight.SetItemData(p_.lstRight.NewIndex(), image);
    }
}

std::string FrmSelect::ImagePath(std::int32_t imageNumber) const {
    return p_.files.ProgramFolder() + kPathSeparator +
           imageFiles_[static_cast<std::size_t>(imageNumber - 1)];
}

void FrmSelect::ShowEntry(const ListBox& list, bool placeholderIsEmpty) {
    const std::optional<ShownPicture> shown = PreviewEntry(list, placeholderIsEmpty);
    if (const int preview = accessible_.Position("imgPreview"); preview >= 0) {
        p_.controls.SetControlAccessibleDescription(preview,
                                                    PreviewDescription(accessible_, shown));
    }
}

void FrmSelect::DensityChanged() {
    previewBox_ = RecordPreviewBox(p_.imgPreview, p_.screen);
    if (previewed_) {
        PreviewEntry(*previewed_, previewedPlaceholderIsEmpty_);
    }
}

std::optional<ShownPicture> FrmSelect::PreviewEntry(const ListBox& list, bool placeholderIsEmpty) {
    previewed_ = &list;
    previewedPlaceholderIsEmpty_ = placeholderIsEmpty;
    p_.imgPreview.ClearPicture();
    const int selected = list.ListIndex();
    if (selected == -1) {
        return std::nullopt;
    }
    const std::int32_t image = list.ItemData(selected);
    if (placeholderIsEmpty && image == 0) {
        return std::nullopt;
    }
    if (image < 1 || image > imageCount_) {
        return std::nullopt;
    }
    const auto size =
        ShowPreview(p_.imgPreview, p_.screen, p_.files, previewBox_, ImagePath(image));
    if (!size) {
        return std::nullopt;
    }
    return ShownPicture{imageFiles_[static_cast<std::size_t>(image - 1)], *size};
}

void FrmSelect::TellShowOrder() {
    if (const int showOrder = accessible_.Position("lstRight"); showOrder >= 0) {
        p_.controls.TellSelection(showOrder);
    }
}

void FrmSelect::lstLeft_Click() {
    ShowEntry(p_.lstLeft, false);
}

void FrmSelect::lstRight_Click() {
    ShowEntry(p_.lstRight, true);
}

bool FrmSelect::TypeInList(OrderList list, std::string_view typed, std::uint32_t time) {
    if (!TypedSearch::IsSearchText(typed)) {
        return false;
    }
    const bool left = list == OrderList::lstLeft;
    ListBox& box = left ? p_.lstLeft : p_.lstRight;
    // Both lists know each entry's image by its ItemData; the placeholder entry's 0 names none.
    const auto name = [&](int row) -> std::optional<std::string_view> {
        const std::int32_t image = box.ItemData(row);
        if (image < 1 || image > static_cast<std::int32_t>(imageNames_.size())) {
            return std::nullopt;
        }
        return imageNames_[static_cast<std::size_t>(image - 1)];
    };
    const int selected = box.ListIndex();
    const std::optional<int> found =
        (left ? leftSearch_ : rightSearch_).Type(typed, time, box.ListCount(), selected, name);
    // As with the user's own keys, staying on the selected entry is no change and tells nothing.
    if (found && *found != selected) {
        box.SetListIndex(*found);
        if (const int position = accessible_.Position(left ? "lstLeft" : "lstRight");
            position >= 0) {
            p_.controls.TellSelection(position);
        }
    }
    return true;
}

void FrmSelect::lstLeft_DblClick() {
    cmdFromLeft_Click();
}

void FrmSelect::lstRight_DblClick() {
    cmdFromRight_Click();
}

std::string FrmSelect::MessageTitle() const {
    // Without a language file the message box title would be empty; the window's own caption
    // tells the user where the message comes from.
    std::string title = language_.LangText("MessageBox");
    if (title.empty()) {
        title = FrmSelectWindow().caption;
    }
    return title;
}

std::string FrmSelect::NoImagesText() const {
    // The designed message has no text but the language file's: without one the user would see a
    // blank box and the program end, told nothing.
    std::string text = language_.LangText("NoImages");
    if (text.empty()) {
        text = language_.Message(kNoImagesFoundMessage,
                                 {kImagePattern, DisplayText(p_.files.ProgramFolder())});
    }
    return text;
}

void FrmSelect::ShowError(const std::string& prompt) {
    p_.window.MessageBox(prompt, MessageTitle(), kMbOk | kMbIconExclamation);
}

void FrmSelect::cmdOK_Click() {
    const int entries = p_.lstRight.ListCount() - 1;
    if (entries > kMaxSavedImages) {
        ShowError(language_.Message(kTooManyImagesMessage,
                                    {std::to_string(entries), std::to_string(kMaxSavedImages)}));
        return;
    }
    ini_.SequenceSlots.fill(0);
    for (int j = 0; j < entries; ++j) {
        ini_.SetSlot(j + 1, static_cast<std::int16_t>(p_.lstRight.ItemData(j)));
    }
    ini_.SequenceCount = static_cast<std::int16_t>(entries);
    const IoResult saved = ini_.WriteSequence();
    if (!saved.ok) {
        ShowError(language_.Message(kSaveFailedMessage, {ini_.IniPath, saved.reason}));
        return;
    }
    p_.window.EndProgram();
}

bool FrmSelect::ClickButton(std::string_view name) {
    for (const auto& entry : kButtonClicks) {
        if (entry.button == name) {
            (this->*entry.handler)();
            return true;
        }
    }
    return false;
}

void FrmSelect::cmdCancel_Click() {
    p_.window.EndProgram();
}

void FrmSelect::CloseBox() {
    p_.window.EndProgram();
}

void FrmSelect::cmdFromLeft_Click() {
    const int right = p_.lstRight.ListIndex();
    // Nothing selected on the right: the image goes to the top.
    if (editor_.Insert(p_.lstLeft.ListIndex(), right == -1 ? 0 : right)) {
        TellShowOrder();
    }
}

void FrmSelect::cmdFromRight_Click() {
    if (editor_.Remove(p_.lstRight.ListIndex())) {
        TellShowOrder();
    }
}

void FrmSelect::cmdReset_Click() {
    editor_.Reset();
    TellShowOrder();
}

// Up and Down need no guards of their own: a move off the top, onto the placeholder entry or
// from no selection is one that Move refuses.
void FrmSelect::cmdUp_Click() {
    const int selected = p_.lstRight.ListIndex();
    if (editor_.Move(selected, selected - 1)) {
        TellShowOrder();
    }
}

void FrmSelect::cmdDown_Click() {
    const int selected = p_.lstRight.ListIndex();
    if (editor_.Move(selected, selected + 1)) {
        TellShowOrder();
    }
}

void FrmSelect::Undo() {
    if (editor_.Undo()) {
        TellShowOrder();
    }
}

void FrmSelect::Redo() {
    if (editor_.Redo()) {
        TellShowOrder();
    }
}

void FrmSelect::RunEditCommand(EditCommand command) {
    switch (command) {
        case EditCommand::Add:
            cmdFromLeft_Click();
            break;
        case EditCommand::Remove:
            cmdFromRight_Click();
            break;
        case EditCommand::Up:
            cmdUp_Click();
            break;
        case EditCommand::Down:
            cmdDown_Click();
            break;
        case EditCommand::Undo:
            Undo();
            break;
        case EditCommand::Redo:
            Redo();
            break;
        case EditCommand::None:
        case EditCommand::CancelDrag:
            break;
    }
}

bool FrmSelect::CanDrag(OrderList list, int row) const {
    if (list == OrderList::lstLeft) {
        return row >= 0 && row < p_.lstLeft.ListCount();
    }
    return editor_.CanRemove(row);
}

DropEffect FrmSelect::DropEffectOf(OrderList source, int row, OrderList target, int mark) const {
    if (!CanDrag(source, row)) {
        return DropEffect::None;
    }
    if (source == OrderList::lstLeft) {
        return target == OrderList::lstRight && editor_.CanInsert(row, mark) ? DropEffect::Insert
                                                                             : DropEffect::None;
    }
    if (target == OrderList::lstLeft) {
        return DropEffect::Remove;
    }
    return editor_.CanMove(row, MoveTarget(row, mark)) ? DropEffect::Move : DropEffect::None;
}

void FrmSelect::Drop(OrderList source, int row, OrderList target, int mark) {
    bool changed = false;
    switch (DropEffectOf(source, row, target, mark)) {
        case DropEffect::Insert:
            changed = editor_.Insert(row, mark);
            break;
        case DropEffect::Move:
            changed = editor_.Move(row, MoveTarget(row, mark));
            break;
        case DropEffect::Remove:
            changed = editor_.Remove(row);
            break;
        case DropEffect::None:
            break;
    }
    if (changed) {
        TellShowOrder();
    }
}

}  // namespace splash
