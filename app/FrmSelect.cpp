#include "app/FrmSelect.h"

#include <algorithm>
#include <utility>

#include "app/Layout.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Rounding.h"
#include "lang/LanguageFile.h"
#include "splash/BuildSettings.h"

namespace splash {

LanguageSettings LanguageSettings::FromBuild() {
    return LanguageSettings{build::kPassPhrase, build::kHeaderSignature};
}

FrmSelect::FrmSelect(const FrmSelectPlatform& platform, LanguageSettings language)
    : p_(platform),
      ini_(p_.profile, p_.files),
      language_(p_.files, p_.qpro, std::move(language.passPhrase),
                std::move(language.headerSignature), language.decode) {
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
    // Centred at its designed size, before language texts could change anything.
    CentreWindow();
    language_.ApplyLanguage(p_.controls);
    FillLists();
    if (p_.lstLeft.ListCount() == 0) {
        p_.window.MessageBox(language_.LangText("NoImages"), language_.LangText("MessageBox"),
                             kMbOk | kMbIconInformation);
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
    for (int first = 1; first <= imageCount_; first += kBlock) {
        images.clear();
        for (int i = first; i <= imageCount_ && i < first + kBlock; ++i) {
            images.push_back({" " + imageFiles_[static_cast<std::size_t>(i - 1)], i});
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
        p_.lstRight.AddItem(" " + imageFiles_[static_cast<std::size_t>(image - 1)]);
        p_.lstRight.SetItemData(p_.lstRight.NewIndex(), image);
    }
}

std::string FrmSelect::ImagePath(std::int32_t imageNumber) const {
    return p_.files.ProgramFolder() + kPathSeparator +
           imageFiles_[static_cast<std::size_t>(imageNumber - 1)];
}

void FrmSelect::ShowEntry(const ListBox& list, bool placeholderIsEmpty) {
    p_.imgPreview.ClearPicture();
    const int selected = list.ListIndex();
    if (selected == -1) {
        return;
    }
    const std::int32_t image = list.ItemData(selected);
    if (placeholderIsEmpty && image == 0) {
        return;
    }
    if (image < 1 || image > imageCount_) {
        return;
    }
    ShowPreview(p_.imgPreview, p_.screen, p_.files, previewBox_, ImagePath(image));
}

void FrmSelect::lstLeft_Click() {
    ShowEntry(p_.lstLeft, false);
}

void FrmSelect::lstRight_Click() {
    ShowEntry(p_.lstRight, true);
}

void FrmSelect::lstLeft_DblClick() {
    cmdFromLeft_Click();
}

void FrmSelect::lstRight_DblClick() {
    cmdFromRight_Click();
}

void FrmSelect::ShowError(const std::string& prompt) {
    // Without a language file the message box title would be empty; the window's own caption
    // tells the user where the message comes from.
    std::string title = language_.LangText("MessageBox");
    if (title.empty()) {
        title = FrmSelectWindow().caption;
    }
    p_.window.MessageBox(prompt, title, kMbOk | kMbIconExclamation);
}

void FrmSelect::cmdOK_Click() {
    const int entries = p_.lstRight.ListCount() - 1;
    if (entries > kMaxSavedImages) {
        ShowError("The show order holds " + std::to_string(entries) + " images, but at most " +
                  std::to_string(kMaxSavedImages) +
                  " can be saved. Remove some of them and press OK again.");
        return;
    }
    ini_.SequenceSlots.fill(0);
    for (int j = 0; j < entries; ++j) {
        ini_.SetSlot(j + 1, static_cast<std::int16_t>(p_.lstRight.ItemData(j)));
    }
    ini_.SequenceCount = static_cast<std::int16_t>(entries);
    const IoResult saved = ini_.WriteSequence();
    if (!saved.ok) {
        ShowError("The show order could not be saved to " + ini_.IniPath + ": " + saved.reason +
                  ".");
        return;
    }
    p_.window.EndProgram();
}

void FrmSelect::cmdCancel_Click() {
    p_.window.EndProgram();
}

void FrmSelect::cmdFromLeft_Click() {
    const int left = p_.lstLeft.ListIndex();
    int right = p_.lstRight.ListIndex();
    if (left == -1 || p_.lstRight.ListCount() >= kMaxShowOrderEntries) {
        return;
    }
    if (right == -1) {
        right = 0;
    }
    p_.lstRight.AddItem(p_.lstLeft.List(left), right);
    const int added = p_.lstRight.NewIndex();
    p_.lstRight.SetItemData(added, p_.lstLeft.ItemData(left));
    if (added == p_.lstRight.ListCount() - 2) {
        p_.lstRight.SetListIndex(p_.lstRight.ListCount() - 1);
    } else {
        p_.lstRight.SetListIndex(added);
    }
}

void FrmSelect::cmdFromRight_Click() {
    const int selected = p_.lstRight.ListIndex();
    if (selected == -1 || selected == p_.lstRight.ListCount() - 1) {
        return;
    }
    p_.lstRight.RemoveItem(selected);
    p_.lstRight.SetListIndex(selected);
}

void FrmSelect::cmdReset_Click() {
    p_.lstRight.Clear();
    std::vector<ListEntry> images;
    images.reserve(static_cast<std::size_t>(p_.lstLeft.ListCount()));
    for (int i = 0; i < p_.lstLeft.ListCount(); ++i) {
        images.push_back({p_.lstLeft.List(i), p_.lstLeft.ItemData(i)});
    }
    p_.lstRight.AddItems(images);
    p_.lstRight.AddItem("");
    p_.lstRight.SetListIndex(0);
}

void FrmSelect::MoveEntry(int from, int to) {
    const std::string text = p_.lstRight.List(from);
    const std::int32_t image = p_.lstRight.ItemData(from);
    p_.lstRight.RemoveItem(from);
    p_.lstRight.AddItem(text, to);
    p_.lstRight.SetItemData(p_.lstRight.NewIndex(), image);
    p_.lstRight.SetListIndex(p_.lstRight.NewIndex());
}

void FrmSelect::cmdUp_Click() {
    const int selected = p_.lstRight.ListIndex();
    if (selected < 1 || selected == p_.lstRight.ListCount() - 1) {
        return;
    }
    MoveEntry(selected, selected - 1);
}

void FrmSelect::cmdDown_Click() {
    const int selected = p_.lstRight.ListIndex();
    if (selected == -1 || selected >= p_.lstRight.ListCount() - 2) {
        return;
    }
    MoveEntry(selected, selected + 1);
}

}  // namespace splash
