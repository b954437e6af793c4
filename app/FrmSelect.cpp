#include "app/FrmSelect.h"

#include <algorithm>
#include <span>
#include <utility>

#include "app/Accessibility.h"
#include "app/Layout.h"
#include "app/LayoutFormControls.h"
#include "base/AsciiCase.h"
#include "base/Rounding.h"
#include "base/Utf8.h"
#include "catalogue/Catalogue.h"
#include "lang/CodePage.h"
#include "lang/LanguageFile.h"
#include "settings/SaveWay.h"
#include "settings/StoredOrder.h"
#include "splash/BuildSettings.h"

namespace splash {
namespace {

// An image's entry in a list shows its name after a space.
std::string EntryTextOf(std::string_view name) {
    return " " + std::string(name);
}

}  // namespace

FrmSelect::FrmSelect(const FrmSelectPlatform& platform, LanguageSettings language)
    : p_(platform),
      ini_(p_.profile, p_.files),
      ownReads_(std::make_unique<StartupReads>(p_.files, p_.qpro, std::move(language))),
      reads_(*ownReads_),
      language_(reads_.Lang()) {
    WireLists();
}

FrmSelect::FrmSelect(const FrmSelectPlatform& platform, StartupReads& reads)
    : p_(platform), ini_(p_.profile, p_.files), reads_(reads), language_(reads_.Lang()) {
    WireLists();
}

void FrmSelect::WireLists() {
    p_.lstLeft.OnClick([this] { lstLeft_Click(); });
    p_.lstRight.OnClick([this] { lstRight_Click(); });
    p_.lstLeft.OnDblClick([this] { lstLeft_DblClick(); });
    p_.lstRight.OnDblClick([this] { lstRight_DblClick(); });
}

void FrmSelect::Load() {
    previewBox_ = RecordPreviewBox(p_.imgPreview, p_.screen);
    // CR, LF and CRLF are constants of the language module; there is nothing to set up here.
    ini_.IniPath = ini_.GetWindowsDir() + kIniFileName;
    // The language file and the folder's listing, the one listing that serves the stored order's
    // check and the lists.
    reads_.Finish();
    imageCount_ = reads_.ImageCount();
    images_ = std::make_shared<const ImageNames>(reads_.Take());
    ini_.ReadSequence(imageCount_);
    // Centred at the size the layout table gives it, before language texts could change anything.
    CentreWindow();
    LayoutDirection direction = LayoutDirection::LeftToRight;
    if (language_.ReadsRightToLeft(p_.controls.Name()) && ShowRightToLeft(p_.controls)) {
        direction = LayoutDirection::RightToLeft;
        // The preview box is where the window holds imgPreview, and mirroring moved it.
        previewBox_ = RecordPreviewBox(p_.imgPreview, p_.screen);
    }
    shown_ = ApplyLanguageTexts(language_, p_.controls, direction);
    accessible_ = DecideAccessibleTexts(language_, p_.controls, shown_);
    ApplyAccessibleTexts(accessible_, p_.controls);
    FillLists();
    if (p_.lstLeft.ListCount() == 0) {
        p_.window.MessageBox(NoImagesText(), MessageTitle(), kMbOk | kMbIconInformation);
        p_.window.EndProgram();
        return;
    }
    ShowStoredOrder();
    p_.lstRight.SetListIndex(0);
    p_.lstLeft.SetListIndex(0);
    if (SaveNeedsElevation(p_.files.ProbeWrite(ini_.IniPath))) {
        p_.controls.SetControlElevationRequired(ControlPosition("cmdOK"), true);
    }
}

void FrmSelect::CentreWindow() {
    // A difference beyond the 32-bit range would need a screen over a million inches wide.
    const std::int32_t dx = RoundToInt32(p_.screen.Width() - p_.window.Width()).value_or(0);
    const std::int32_t dy = RoundToInt32(p_.screen.Height() - p_.window.Height()).value_or(0);
    p_.window.Move(dx / 2, dy / 2);
}

void FrmSelect::FillLists() {
    // Read where they are kept: no second set of 32,767 texts in the list.
    p_.lstLeft.ShowEntries(images_);
}

void FrmSelect::ShowStoredOrder() {
    order_.Start(imageCount_, StartingOrder(ini_, imageCount_));
    p_.lstRight.AddItems(OrderEntries());
}

std::vector<ListEntry> FrmSelect::OrderEntries() const {
    std::vector<ListEntry> entries;
    entries.reserve(static_cast<std::size_t>(order_.Count()));
    for (const std::int32_t image : order_.Entries()) {
        entries.push_back({EntryText(image), image});
    }
    return entries;
}

std::optional<std::string_view> FrmSelect::ImageName(std::int32_t image) const {
    return images_->Name(image);
}

std::string FrmSelect::EntryText(std::int32_t image) const {
    const std::optional<std::string_view> name = ImageName(image);
    return name ? EntryTextOf(*name) : std::string();
}

FrmSelect::ImageNames::ImageNames(std::vector<std::string> files) : files_(std::move(files)) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const std::string& file = files_[i];
        if (AsciiRunEnd(file, 0) == file.size()) {
            continue;
        }
        if (std::string shown = DisplayText(file); shown != file) {
            otherNames_.emplace_back(static_cast<std::int32_t>(i + 1), std::move(shown));
        }
    }
}

ListEntry FrmSelect::ImageNames::Entry(int position) const {
    return {EntryTextOf(Name(position + 1).value_or("")), position + 1};
}

std::optional<std::string_view> FrmSelect::ImageNames::Name(std::int32_t image) const {
    if (image < 1 || image > Count()) {
        return std::nullopt;
    }
    const auto other =
        std::lower_bound(otherNames_.begin(), otherNames_.end(), image,
                         [](const auto& name, std::int32_t number) { return name.first < number; });
    if (other != otherNames_.end() && other->first == image) {
        return other->second;
    }
    return files_[static_cast<std::size_t>(image - 1)];
}

std::string FrmSelect::ImagePath(std::int32_t imageNumber) const {
    return p_.files.ProgramFolder() + kPathSeparator +
           images_->Files()[static_cast<std::size_t>(imageNumber - 1)];
}

void FrmSelect::ShowEntry(std::int32_t image) {
    const std::optional<ShownPicture> shown = PreviewImage(image);
    if (const int preview = accessible_.Position("imgPreview"); preview >= 0) {
        p_.controls.SetControlAccessibleDescription(preview,
                                                    PreviewDescription(accessible_, shown));
    }
}

void FrmSelect::DensityChanged() {
    previewBox_ = RecordPreviewBox(p_.imgPreview, p_.screen);
    if (previewed_) {
        PreviewImage(*previewed_);
    }
}

std::optional<ShownPicture> FrmSelect::PreviewImage(std::int32_t image) {
    previewed_ = image;
    p_.imgPreview.ClearPicture();
    if (image < 1 || image > imageCount_) {
        return std::nullopt;
    }
    const auto size =
        ShowPreview(p_.imgPreview, p_.screen, p_.files, previewBox_, ImagePath(image));
    if (!size) {
        return std::nullopt;
    }
    // As the list shows it: a name's bytes that are no UTF-8 would be no text to a screen reader.
    return ShownPicture{std::string(ImageName(image).value_or("")), *size};
}

std::int32_t FrmSelect::SelectedImage() const {
    const int selected = order_.Selected();
    if (selected < 0 || selected >= order_.Count()) {
        return 0;
    }
    return order_.Entries()[static_cast<std::size_t>(selected)];
}

void FrmSelect::ReadUserSelection() {
    order_.Select(p_.lstRight.ListIndex());
}

void FrmSelect::ShowChange(const OrderChange& change) {
    ListBox& list = p_.lstRight;
    const auto insert = [&](int position) {
        const std::int32_t image = order_.Entries()[static_cast<std::size_t>(position)];
        list.AddItem({EntryText(image), image}, position);
    };
    switch (change.kind) {
        case OrderChange::Kind::Insert:
            insert(change.to);
            break;
        case OrderChange::Kind::Remove:
            list.RemoveItem(change.from);
            break;
        case OrderChange::Kind::Move:
            list.RemoveItem(change.from);
            insert(change.to);
            break;
        case OrderChange::Kind::Refill:
            list.Clear();
            list.AddItems(OrderEntries());
            break;
    }
    showingChange_ = true;
    list.SetListIndex(change.selected);
    showingChange_ = false;
    ShowEntry(SelectedImage());
    TellShowOrder();
}

void FrmSelect::ShowChange(const std::optional<OrderChange>& change) {
    if (change) {
        ShowChange(*change);
    }
}

void FrmSelect::TellShowOrder() {
    if (const int showOrder = accessible_.Position("lstRight"); showOrder >= 0) {
        p_.controls.TellSelection(showOrder);
    }
}

void FrmSelect::lstLeft_Click() {
    leftSelected_ = p_.lstLeft.ListIndex();
    // lstLeft shows every image in name order: its entry r is image r + 1.
    ShowEntry(leftSelected_ < 0 ? 0 : leftSelected_ + 1);
}

void FrmSelect::lstRight_Click() {
    // The window's own change previews its entry itself, once the list shows it.
    if (showingChange_) {
        return;
    }
    ReadUserSelection();
    ShowEntry(SelectedImage());
}

KeyAnswer FrmSelect::AnswerKey(const KeyPress& key, int at) const {
    return splash::AnswerKey(key, at, editing_, editing_ && dragging_,
                             [this](int position) { return CaptionAt(shown_, position); });
}

bool FrmSelect::TypeInList(OrderList list, std::string_view typed, std::uint32_t time) {
    if (!TypedSearch::IsSearchText(typed)) {
        return false;
    }
    const bool left = list == OrderList::lstLeft;
    // lstLeft's entry r is image r + 1; the show order's placeholder entry is image 0, which no
    // search finds.
    const auto name = [&](int row) {
        return ImageName(left ? row + 1 : order_.Entries()[static_cast<std::size_t>(row)]);
    };
    ListBox& box = left ? p_.lstLeft : p_.lstRight;
    const int selected = left ? box.ListIndex() : order_.Selected();
    const int count = left ? imageCount_ : order_.Count();
    const std::optional<int> found =
        (left ? leftSearch_ : rightSearch_).Type(typed, time, count, selected, name);
    // Selected as the user's own selection is (its Click previews it); staying on the selected
    // entry is no change and tells nothing.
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
    const auto& order = order_.Entries();
    // The model's last entry is the empty one the user appends at.
    const std::span<const std::int32_t> entries(order.data(), order.size() - 1);
    if (const auto refusal = RefuseUnsavable(entries)) {
        ShowError(refusal->reason == OrderRefusal::Reason::TooManyEntries
                      ? language_.Message(kTooManyImagesMessage, {std::to_string(refusal->value),
                                                                  std::to_string(kMaxSavedImages)})
                      : language_.Message(kImageNumberTooLargeMessage,
                                          {std::string(ImageName(refusal->value).value_or("")),
                                           std::to_string(kMaxStoredImage)}));
        return;
    }
    const IoResult saved = SaveOrder(ini_, entries);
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
    const int right = order_.Selected();
    // Nothing selected on the right: the image goes to the top.
    ShowChange(order_.Insert(leftSelected_, right == -1 ? 0 : right));
}

void FrmSelect::cmdFromRight_Click() {
    ShowChange(order_.Remove(order_.Selected()));
}

void FrmSelect::cmdReset_Click() {
    ShowChange(order_.Reset());
}

// Up and Down need no guards of their own: a move off the top, onto the placeholder entry or
// from no selection is one that Move refuses.
void FrmSelect::cmdUp_Click() {
    const int selected = order_.Selected();
    ShowChange(order_.Move(selected, selected - 1));
}

void FrmSelect::cmdDown_Click() {
    const int selected = order_.Selected();
    ShowChange(order_.Move(selected, selected + 1));
}

void FrmSelect::Undo() {
    ShowChange(order_.Undo());
}

void FrmSelect::Redo() {
    ShowChange(order_.Redo());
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
        return row >= 0 && row < imageCount_;
    }
    return order_.CanRemove(row);
}

DropEffect FrmSelect::DropEffectOf(OrderList source, int row, OrderList target, int mark) const {
    if (!CanDrag(source, row)) {
        return DropEffect::None;
    }
    if (source == OrderList::lstLeft) {
        return target == OrderList::lstRight && order_.CanInsert(row, mark) ? DropEffect::Insert
                                                                            : DropEffect::None;
    }
    if (target == OrderList::lstLeft) {
        return DropEffect::Remove;
    }
    return order_.CanMove(row, MoveTarget(row, mark)) ? DropEffect::Move : DropEffect::None;
}

DragAnswer FrmSelect::DragOver(OrderList source, int row, const DragPoint& point) const {
    DragAnswer answer;
    answer.mark = DropMark(point.target, point.row, point.lowerHalf, order_.Count());
    answer.effect = DropEffectOf(source, row, point.target, answer.mark);
    answer.feedback = FeedbackFor(answer.effect, point.target, answer.mark);
    return answer;
}

void FrmSelect::DropAt(OrderList source, int row, const DragPoint& point) {
    Drop(source, row, point.target,
         DropMark(point.target, point.row, point.lowerHalf, order_.Count()));
}

void FrmSelect::Drop(OrderList source, int row, OrderList target, int mark) {
    switch (DropEffectOf(source, row, target, mark)) {
        case DropEffect::Insert:
            ShowChange(order_.Insert(row, mark));
            break;
        case DropEffect::Move:
            ShowChange(order_.Move(row, MoveTarget(row, mark)));
            break;
        case DropEffect::Remove:
            ShowChange(order_.Remove(row));
            break;
        case DropEffect::None:
            break;
    }
}

}  // namespace splash
