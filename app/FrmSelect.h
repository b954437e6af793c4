#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Accessibility.h"
#include "app/Drops.h"
#include "app/Keys.h"
#include "app/ShowOrder.h"
#include "app/StartupReads.h"
#include "app/TypedSearch.h"
#include "catalogue/Preview.h"
#include "lang/Language.h"
#include "platform/FileSystem.h"
#include "platform/FormControls.h"
#include "platform/ImageControl.h"
#include "platform/ListBox.h"
#include "platform/Profile.h"
#include "platform/Screen.h"
#include "platform/SupportLibrary.h"
#include "platform/Window.h"
#include "settings/Ini.h"
#include "settings/StoredOrder.h"

namespace splash {

// Everything the window's logic reaches the world through. The front end owns these objects;
// they outlive the FrmSelect that uses them.
struct FrmSelectPlatform {
    ListBox& lstLeft;
    ListBox& lstRight;
    ImageControl& imgPreview;
    Screen& screen;
    Window& window;
    FormControls& controls;
    FileSystem& files;
    Profile& profile;
    SupportLibrary& qpro;
};

// The window frmSelect: its start-up sequence, its event handlers and the state it owns.
// Construction wires the lists' Click and DblClick events to the handlers below.
class FrmSelect {
public:
    explicit FrmSelect(const FrmSelectPlatform& platform,
                       LanguageSettings language = LanguageSettings::FromBuild());
    // With start-up reads that the program may have run ahead (StartupReads), on `platform`'s
    // file system and support library; they outlive the window.
    FrmSelect(const FrmSelectPlatform& platform, StartupReads& reads);
    FrmSelect(const FrmSelect&) = delete;
    FrmSelect& operator=(const FrmSelect&) = delete;

    // The start-up sequence; the start-up reads are finished (StartupReads::Finish) where it reads
    // the language file. Ends the program (Window::EndProgram) when there is no image; otherwise
    // the window is ready to be shown.
    void Load();

    void cmdOK_Click();
    void cmdCancel_Click();
    // The user closes the window with its close box (or the window manager's close): the program
    // ends without writing anything, as Cancel does.
    void CloseBox();
    void cmdFromLeft_Click();
    void cmdFromRight_Click();
    void cmdReset_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void lstLeft_Click();
    void lstRight_Click();
    void lstLeft_DblClick();
    void lstRight_DblClick();
    // The window has moved to a screen of another density and its front end has laid it out
    // again there: the preview box is recorded again from imgPreview, and the entry last
    // previewed is fitted into it again at the screen's new twips per pixel.
    void DensityChanged();
    // Runs the Click handler of the push button named `name` (kButtonClicks); false, and nothing
    // run, when no button of the window has that name. Every front end sends its buttons here.
    bool ClickButton(std::string_view name);

    // Beyond the buttons: every change of the show order is a step that Undo takes back and
    // Redo makes again, the selection and the preview with it (ShowOrder). Nothing to undo or
    // redo: nothing happens.
    void Undo();
    void Redo();
    // Runs what an editing key asks for (EditCommandForKey); None and CancelDrag change nothing
    // here.
    void RunEditCommand(EditCommand command);

    // What a key pressed at the control at `at` (its position in the layout; -1 for none) does,
    // as AnswerKey decides it from this window's state: whether it edits (StartEditing), whether
    // a drag is under way, and the captions it shows, whose access keys are the buttons'.
    KeyAnswer AnswerKey(const KeyPress& key, int at) const;
    // The show order can be edited from now on (an editing input is attached), or no longer.
    void StartEditing(bool editing) { editing_ = editing; }
    // A drag of an entry began, or ended (dropped or cancelled).
    void DragUnderWay(bool underWay) { dragging_ = underWay; }
    bool Dragging() const { return dragging_; }

    // Find by typing (TypedSearch): `typed` typed into `list` at `time` (milliseconds on the
    // clock of the toolkit's input events). The entry found is selected as the user's own
    // selection would be: the preview follows and a screen reader is told the entry; the show
    // order stays as it is. False when `typed` is no search text: the toolkit keeps that key.
    bool TypeInList(OrderList list, std::string_view typed, std::uint32_t time);

    // Whether entry `row` of `list` may be dragged: every entry of lstLeft, and every image
    // entry of lstRight (never the placeholder entry).
    bool CanDrag(OrderList list, int row) const;
    // What dropping entry `row` of `source` would do: onto lstRight at `mark` (DropMark), or
    // onto lstLeft (mark unused).
    DropEffect DropEffectOf(OrderList source, int row, OrderList target, int mark) const;
    // Drops it: one operation and one step, or nothing when DropEffectOf says None.
    void Drop(OrderList source, int row, OrderList target, int mark);
    // The same questions as a program asks them, one call for each event: entry `row` of
    // `source` is dragged over `point` (DragOver: the mark, the effect and what to show), or
    // dropped there (DropAt).
    DragAnswer DragOver(OrderList source, int row, const DragPoint& point) const;
    void DropAt(OrderList source, int row, const DragPoint& point);

    // The image files' names as the system gave them (on Linux any bytes, not always UTF-8): the
    // files are opened by these; the lists show them through DisplayText.
    const std::vector<std::string>& ImageFiles() const { return images_->Files(); }
    std::int16_t ImageCount() const { return imageCount_; }
    const PreviewBox& Preview() const { return previewBox_; }
    const Ini& Settings() const { return ini_; }
    const Language& Lang() const { return language_; }
    // What a screen reader gets from the window; decided during Load, after the language texts.
    const AccessibleTexts& Accessible() const { return accessible_; }
    // The show order, which lstRight shows.
    const ShowOrder& Order() const { return order_; }

private:
    // Every list's Click and DblClick to its handler.
    void WireLists();
    std::string ImagePath(std::int32_t imageNumber) const;
    // The order the settings file holds, shown in lstRight with the placeholder entry.
    void ShowStoredOrder();
    // lstRight's entries for the show order as it is now.
    std::vector<ListEntry> OrderEntries() const;
    // An image's name as the lists show it (DisplayText); nullopt for the placeholder entry (0)
    // and any number that is no image.
    std::optional<std::string_view> ImageName(std::int32_t image) const;
    // The text a list shows for an image: its name after a space; the placeholder entry shows
    // none.
    std::string EntryText(std::int32_t image) const;
    // Previews an image (0: none) and hands the preview's description on.
    void ShowEntry(std::int32_t image);
    // The picture shown for an image; nullopt when the preview stays empty.
    std::optional<ShownPicture> PreviewImage(std::int32_t image);
    // The image of lstRight's selected entry; 0 for the placeholder entry or none.
    std::int32_t SelectedImage() const;
    // The user selected an entry of lstRight (its Click): the show order's selection follows.
    void ReadUserSelection();
    // Shows a change of the show order in lstRight and selects its entry there (one Click),
    // previews that entry, and tells a screen reader the selected entry and its position.
    void ShowChange(const OrderChange& change);
    void ShowChange(const std::optional<OrderChange>& change);
    // Every change of the show order ends here, once its selection is set: a screen reader is
    // told the selected entry and its position.
    void TellShowOrder();
    void CentreWindow();
    void FillLists();
    // The title of every message box: the language text MessageBox, else the window's caption.
    std::string MessageTitle() const;
    // The no-images message: the language text NoImages, else our own, which names what was
    // looked for and where.
    std::string NoImagesText() const;
    void ShowError(const std::string& prompt);

    // The image files' names as found, and as the lists show them (DisplayText): what finding by
    // typing compares, and lstLeft's entries, which it reads from here (entry r is image r + 1).
    class ImageNames : public ListEntrySource {
    public:
        explicit ImageNames(std::vector<std::string> files);
        int Count() const override { return static_cast<int>(files_.size()); }
        ListEntry Entry(int position) const override;
        // The shown name of image `image`; nullopt for any number that is no image.
        std::optional<std::string_view> Name(std::int32_t image) const;
        const std::vector<std::string>& Files() const { return files_; }

    private:
        std::vector<std::string> files_;
        // The shown names that differ from their files' (those that are no UTF-8), by image
        // number, in order: mostly none, so that a name is not kept twice.
        std::vector<std::pair<std::int32_t, std::string>> otherNames_;
    };

    FrmSelectPlatform p_;
    Ini ini_;
    std::unique_ptr<StartupReads> ownReads_;
    StartupReads& reads_;
    Language& language_;
    // What the window shows after the language texts: its captions carry the access keys.
    ShownTexts shown_;
    AccessibleTexts accessible_;
    bool editing_ = false;
    bool dragging_ = false;
    // lstLeft's selected entry, as its last Click told it (-1: none).
    int leftSelected_ = -1;
    std::shared_ptr<const ImageNames> images_ =
        std::make_shared<const ImageNames>(std::vector<std::string>());
    std::int16_t imageCount_ = 0;
    PreviewBox previewBox_;
    // The image the preview was last asked to show (0: none); nullopt before the first preview.
    std::optional<std::int32_t> previewed_;
    ShowOrder order_;
    // While ShowChange selects the changed entry: the Click that raises is the window's own.
    bool showingChange_ = false;
    TypedSearch leftSearch_;
    TypedSearch rightSearch_;
};

// Which handler the Click of each push button runs, by the button's name in the layout. Every
// front end wires its buttons from this table.
struct ButtonClick {
    std::string_view button;
    void (FrmSelect::*handler)();
};
inline constexpr std::array<ButtonClick, 7> kButtonClicks = {{
    {"cmdOK", &FrmSelect::cmdOK_Click},
    {"cmdCancel", &FrmSelect::cmdCancel_Click},
    {"cmdFromLeft", &FrmSelect::cmdFromLeft_Click},
    {"cmdFromRight", &FrmSelect::cmdFromRight_Click},
    {"cmdReset", &FrmSelect::cmdReset_Click},
    {"cmdUp", &FrmSelect::cmdUp_Click},
    {"cmdDown", &FrmSelect::cmdDown_Click},
}};

}  // namespace splash
