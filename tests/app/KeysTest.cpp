/*
 * Turns key presses into answers and checks which button, edit, search or toolkit default each one
 * leads to. ButtonForKey, DefaultBorderButton, AnswerKey, AnsweredBeforeControls and AccessKey are
 * tested as free functions, with the focus given as a position in the FrmSelectControls table and
 * the captions through a lookup. The last test asks the form instead, which supplies captions,
 * editing and drag state from its own condition. An empty KeyAnswer means that the toolkit keeps
 * the key.
 */
#include "app/Keys.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "support/FormHarness.h"

namespace splash {
namespace {

// The captions the window shows: the designed ones, with `replaced` (by control name) as
// language texts would put them.
CaptionLookup Captions(const std::map<std::string, std::string>& replaced = {}) {
    // Captures the map by value, so the lookup stays valid after the map passed in, often a
    // temporary, is gone.
    return [replaced](int position) {
        // The position must lie inside the table: -1 would turn into a huge index here.
        const auto& control = FrmSelectControls()[static_cast<std::size_t>(position)];
        const auto it = replaced.find(std::string(control.name));
        return it != replaced.end() ? it->second : std::string(control.text);
    };
}

// Leaves the Windows key up and the typed text empty; tests that need either set the field
// afterwards.
KeyPress Press(Key key, const char* character = "", KeyModifiers modifiers = kNoModifier) {
    return KeyPress{key, character, modifiers, false, "", 0};
}

KeyPress Enter() {
    return Press(Key::Enter);
}

KeyPress Escape() {
    return Press(Key::Escape);
}

// The key itself is Other, because an access key is recognised by its character and not by its Key
// value.
KeyPress Alt(const char* character) {
    return Press(Key::Other, character, kAlt);
}

// Fills the typed text and leaves the character empty. The two are separate inputs: the character
// is matched with access keys, the typed text goes to the search in a list.
KeyPress Typing(const char* text, KeyModifiers modifiers = kNoModifier) {
    KeyPress key = Press(Key::Other, "", modifiers);
    key.typed = text;
    return key;
}

// Replaces the modifiers as a whole, so passing three times false also takes the Alt off a press
// made by Alt(). The parameters run alt, ctrl, shift, while KeyModifiers is built in the order
// ctrl, shift, alt.
KeyPress With(KeyPress key, bool alt, bool ctrl, bool shift) {
    key.modifiers = KeyModifiers{ctrl, shift, alt};
    return key;
}

// One press, where the focus is, which captions differ from the designed ones and the button that
// must be clicked.
struct KeyRow {
    const char* name;
    KeyPress key;
    const char* focus;    // the control with the focus; "" for none of the table's
    const char* clicked;  // the button clicked; nullptr for none
    std::map<std::string, std::string> captions;
};

// Enter clicks the focused push button, or cmdOK when the focus is elsewhere; Escape clicks
// cmdCancel wherever the focus is. Both want no modifier in these rows. An access key wants Alt,
// allows Shift and refuses Ctrl, and it is compared without regard to case, beyond ASCII too. When
// two captions mark the same letter, the button that comes first in the table wins: cmdReset
// before cmdCancel for A.
TEST(ButtonForKey, ClicksTheButtonTheKeyMeans) {
    // The UTF-8 captions are split into two literals because a hex escape takes in every hex digit
    // that follows. Without the split, the c of "ck" or the b of "bernehmen" would become part of
    // the escape.
    const std::vector<KeyRow> rows = {
        {"Enter on a list clicks the default button", Enter(), "lstLeft", "cmdOK", {}},
        {"Enter on the other list too", Enter(), "lstRight", "cmdOK", {}},
        {"Enter with no control focused", Enter(), "", "cmdOK", {}},
        {"Enter on a push button clicks it", Enter(), "cmdReset", "cmdReset", {}},
        {"Enter on the cancel button clicks Cancel", Enter(), "cmdCancel", "cmdCancel", {}},
        {"Enter on a picture button", Enter(), "cmdDown", "cmdDown", {}},
        {"Enter on the default button", Enter(), "cmdOK", "cmdOK", {}},
        {"Shift+Enter clicks nothing", With(Enter(), false, false, true), "lstLeft", nullptr, {}},
        {"Ctrl+Enter clicks nothing", With(Enter(), false, true, false), "cmdUp", nullptr, {}},
        {"Escape on a list clicks Cancel", Escape(), "lstLeft", "cmdCancel", {}},
        {"Escape on a push button clicks Cancel", Escape(), "cmdOK", "cmdCancel", {}},
        {"Escape with no control focused", Escape(), "", "cmdCancel", {}},
        {"Alt+Escape clicks nothing", With(Escape(), true, false, false), "lstLeft", nullptr, {}},
        {"Alt+R clicks Reset to Defaults", Alt("r"), "lstRight", "cmdReset", {}},
        {"Alt+R in upper case", Alt("R"), "cmdOK", "cmdReset", {}},
        {"Alt+Shift+R", With(Alt("R"), true, false, true), "lstLeft", "cmdReset", {}},
        {"Ctrl+Alt+R clicks nothing", With(Alt("r"), true, true, false), "lstLeft", nullptr, {}},
        {"R without Alt clicks nothing, not even on a button",
         With(Alt("r"), false, false, false),
         "cmdOK",
         nullptr,
         {}},
        {"Alt with a letter no caption marks", Alt("o"), "lstLeft", nullptr, {}},
        {"Alt alone", Alt(""), "lstLeft", nullptr, {}},
        {"the access key follows a language text",
         Alt("s"),
         "lstLeft",
         "cmdReset",
         {{"cmdReset",
           "Zur\xC3\xBC"
           "ck&setzen"}}},
        {"the old access key is gone with it",
         Alt("r"),
         "lstLeft",
         nullptr,
         {{"cmdReset",
           "Zur\xC3\xBC"
           "ck&setzen"}}},
        {"an access key beyond ASCII, either case",
         Alt("\xC3\x9C"),
         "lstLeft",
         "cmdOK",
         {{"cmdOK",
           "&\xC3\xBC"
           "bernehmen"}}},
        {"the first button in table order wins",
         Alt("a"),
         "lstLeft",
         "cmdReset",
         {{"cmdReset", "&Alles"}, {"cmdCancel", "&Abbrechen"}}},
        {"a label's access key clicks nothing",
         Alt("v"),
         "lstLeft",
         nullptr,
         {{"lblLeft",
           "&Verf\xC3\xBC"
           "gbare Bilder:"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int focused = ControlPosition(row.focus);
        // Keeps "no button" apart from any position. The explicit optional is needed, since a
        // plain int and nullopt have no common type for the conditional.
        const std::optional<int> expected =
            row.clicked ? std::optional<int>(ControlPosition(row.clicked)) : std::nullopt;
        EXPECT_EQ(ButtonForKey(row.key, focused, Captions(row.captions)), expected);
    }
}

// The border belongs to the focused push button and goes back to cmdOK when the focus is on
// anything else, including labels, the frame and the picture.
TEST(DefaultBorderButton, FollowsTheFocusAsWindowsDialogsDo) {
    struct Row {
        const char* focus;     // "" for none of the table's
        const char* bordered;  // the one button drawn as the default
    };
    const std::vector<Row> rows = {
        // A list, the window itself, or a control that never takes the focus: the default button.
        {"lstLeft", "cmdOK"},
        {"lstRight", "cmdOK"},
        {"", "cmdOK"},
        {"lblLeft", "cmdOK"},
        {"Frame1", "cmdOK"},
        {"imgPreview", "cmdOK"},
        // A focused push button takes the border: a text, picture or cancel button alike.
        {"cmdFromLeft", "cmdFromLeft"},
        {"cmdFromRight", "cmdFromRight"},
        {"cmdUp", "cmdUp"},
        {"cmdDown", "cmdDown"},
        {"cmdReset", "cmdReset"},
        {"cmdCancel", "cmdCancel"},
        {"cmdOK", "cmdOK"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.focus);
        EXPECT_EQ(DefaultBorderButton(ControlPosition(row.focus)), ControlPosition(row.bordered));
    }
    // The count is one past the last valid position, so this covers the upper end; the table above
    // stays inside it.
    EXPECT_EQ(DefaultBorderButton(kFrmSelectControlCount), ControlPosition("cmdOK"))
        << "a position outside the table is no push button";
}

// Ties the drawing to the behaviour: if one of the two functions changed alone, the window would
// highlight one button while Enter clicked another. Starting at -1 includes the case in which no
// control of the table has the focus. A press that clicked nothing would also fail here, because
// an empty optional equals no position.
TEST(DefaultBorderButton, IsTheButtonEnterClicksWhereverTheFocusIs) {
    for (int focused = -1; focused < kFrmSelectControlCount; ++focused) {
        SCOPED_TRACE(focused);
        EXPECT_EQ(DefaultBorderButton(focused), ButtonForKey(Enter(), focused, Captions()));
    }
}

// The order of the rules matters. Editing comes first, so Escape during a drag cancels the drag
// and does not close the window. Buttons come next. An Enter or Escape that is left over, such as
// Shift+Enter, is Taken, which keeps the toolkit from acting on it, whereas other leftovers such
// as Alt+Z go back to the toolkit.
TEST(AnswerKey, EditingKeysFirstThenButtonsThenEnterAndEscapeDoNothing) {
    using A = KeyAnswer::Kind;
    // The control with the focus, whether an editing input is attached and whether a drag is under
    // way are the state that the answer depends on besides the key.
    struct Row {
        const char* name;
        KeyPress key;
        const char* at;
        bool editing;
        bool dragging;
        KeyAnswer expected;
    };
    // Looked up by name, so the rows hold if the table is rearranged.
    const int ok = ControlPosition("cmdOK");
    const int cancel = ControlPosition("cmdCancel");
    const int reset = ControlPosition("cmdReset");
    // Built in full because Press() leaves the Windows key up. The flag takes Delete away from
    // editing but does not stop Enter from clicking cmdOK.
    KeyPress windowsDelete{Key::Delete, "", kNoModifier, true, "", 0};
    KeyPress windowsEnter = Enter();
    windowsEnter.windowsKey = true;
    // The third field of an answer is the position of the clicked button, and -1 where no button
    // is involved.
    const std::vector<Row> rows = {
        {"Delete in lstRight edits", Press(Key::Delete), "lstRight", true, false,
         KeyAnswer{A::Edit, EditCommand::Remove, -1}},
        {"Ctrl+Z on a button edits", Press(Key::Z, "Z", kCtrl), "cmdOK", true, false,
         KeyAnswer{A::Edit, EditCommand::Undo, -1}},
        {"Delete in lstRight without a show order is the list's", Press(Key::Delete), "lstRight",
         false, false, KeyAnswer{}},
        {"the Windows key makes Delete the system's", windowsDelete, "lstRight", true, false,
         KeyAnswer{}},
        {"the Windows key leaves Enter OK", windowsEnter, "lstLeft", true, false,
         KeyAnswer{A::Click, EditCommand::None, ok}},
        {"Escape without a drag is Cancel", Escape(), "lstRight", true, false,
         KeyAnswer{A::Click, EditCommand::None, cancel}},
        {"Escape during a drag ends the drag, not the program", Escape(), "lstRight", true, true,
         KeyAnswer{A::Edit, EditCommand::CancelDrag, -1}},
        {"Enter during a drag is still OK", Enter(), "lstRight", true, true,
         KeyAnswer{A::Click, EditCommand::None, ok}},
        {"Alt+R clicks Reset", Alt("r"), "lstLeft", true, false,
         KeyAnswer{A::Click, EditCommand::None, reset}},
        {"Alt+Z is no edit but no access key either", Press(Key::Z, "Z", kAlt), "lstLeft", true,
         false, KeyAnswer{}},
        {"Shift+Enter that clicks nothing does nothing", With(Enter(), false, false, true),
         "lstLeft", true, false, KeyAnswer{A::Taken, EditCommand::None, -1}},
        {"Alt+Escape that clicks nothing does nothing", With(Escape(), true, false, false), "cmdOK",
         false, false, KeyAnswer{A::Taken, EditCommand::None, -1}},
        {"the arrows are the list's", Press(Key::Up), "lstRight", true, false, KeyAnswer{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            AnswerKey(row.key, ControlPosition(row.at), row.editing, row.dragging, Captions()),
            row.expected);
    }
}

// Typed text becomes a search only with the focus in one of the two lists, and the answer names
// that list. Ctrl or Alt alone stops it, but both together are AltGr and type a character. An
// attached editing input makes no difference.
TEST(AnswerKey, TextTypedIntoAListFindsAnEntryThereUnlessItIsACommand) {
    using A = KeyAnswer::Kind;
    // Unlike the other answers, a Type answer also says in which list to search.
    const KeyAnswer inLeft{A::Type, EditCommand::None, -1, OrderList::lstLeft};
    const KeyAnswer inRight{A::Type, EditCommand::None, -1, OrderList::lstRight};
    KeyPress windowsS = Typing("s");
    windowsS.windowsKey = true;
    struct Row {
        const char* name;
        KeyPress key;
        const char* at;
        bool editing;
        KeyAnswer expected;
    };
    // The second-to-last field is the editing flag; the drag flag is false for the whole table.
    const std::vector<Row> rows = {
        {"a letter in lstLeft", Typing("s"), "lstLeft", true, inLeft},
        {"a space in lstRight", Typing(" "), "lstRight", true, inRight},
        {"without a show order too", Typing("s"), "lstRight", false, inRight},
        {"AltGr (Ctrl with Alt) types", Typing("@", KeyModifiers{true, false, true}), "lstLeft",
         true, inLeft},
        {"Shift types", Typing("S", KeyModifiers{false, true, false}), "lstLeft", true, inLeft},
        {"on a button it is the button's", Typing("s"), "cmdOK", true, KeyAnswer{}},
        {"Ctrl makes a command of it", Typing("s", kCtrl), "lstLeft", true, KeyAnswer{}},
        {"Alt makes an access key of it", Typing("s", kAlt), "lstLeft", true, KeyAnswer{}},
        {"the Windows key makes it the system's", windowsS, "lstLeft", true, KeyAnswer{}},
        {"a key that types nothing", Press(Key::Other), "lstLeft", true, KeyAnswer{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AnswerKey(row.key, ControlPosition(row.at), row.editing, false, Captions()),
                  row.expected);
    }
    // Enter types a carriage return in some toolkits: it stays OK.
    KeyPress enter = Enter();
    // With text and a list in focus this press would also fit the typing rule, so the check shows
    // that the button rule is asked first.
    enter.typed = "\r";
    EXPECT_EQ(AnswerKey(enter, ControlPosition("lstLeft"), true, false, Captions()),
              (KeyAnswer{A::Click, EditCommand::None, ControlPosition("cmdOK")}));
}

// Decides from the press alone, with neither focus nor captions, so Alt with a character is
// claimed before it is known whether a caption marks it. Escape counts even with Ctrl held. Ctrl+Z
// and plain letters are left for the controls to see first.
TEST(AnswerKey, EnterEscapeAndAltWithACharacterComeBeforeTheControls) {
    EXPECT_TRUE(AnsweredBeforeControls(Enter()));
    EXPECT_TRUE(AnsweredBeforeControls(With(Escape(), false, true, false)));
    EXPECT_TRUE(AnsweredBeforeControls(Alt("q")));
    EXPECT_FALSE(AnsweredBeforeControls(Alt("")));
    EXPECT_FALSE(AnsweredBeforeControls(Press(Key::Other, "q")));
    EXPECT_FALSE(AnsweredBeforeControls(Press(Key::Z, "Z", kCtrl)));
}

// Returns the character as the caption writes it; ignoring case is left to the comparison in
// ButtonForKey.
TEST(AccessKey, IsTheCharacterAfterTheFirstSingleAmpersand) {
    struct Row {
        const char* caption;
        const char* key;
    };
    // A doubled ampersand is skipped as a pair, so "Save && &Close" goes on to C and "&&Close"
    // finds nothing. An ampersand at the end or before a space marks no key, and of two marks the
    // first counts.
    const std::vector<Row> rows = {
        {"&Reset to Defaults", "R"},
        {"Zur\xC3\xBC"
         "ck&setzen",
         "s"},
        {"&\xC3\x9C"
         "bernehmen",
         "\xC3\x9C"},             // a whole UTF-8 character
        {"Save && &Close", "C"},  // "&&" is a literal ampersand
        {"&&Close", ""},
        {"Close&", ""},
        {"& Close", ""},
        {"OK", ""},
        {"", ""},
        {"&A&B", "A"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(AccessKey(row.caption), row.key);
    }
}

// The window answers keys from what it shows and does: the access keys of the captions its
// language texts gave it, whether an editing input is attached, whether a drag is under way.
TEST(FrmSelectAnswerKey, AnswersFromTheWindowsOwnState) {
    using A = KeyAnswer::Kind;
    testing::FormHarness h;
    h.AddImages({"SPLASH1.DAT"});
    // Gives the fake window every control of the table before Load.
    for (const ControlLayout& control : FrmSelectControls()) {
        h.controls.AddControl(control.kind, std::string(control.name));
    }
    // Reset's caption moves its access key to S; Cancel is named by a tooltip alone, so it shows
    // no caption and has no access key.
    h.AddLanguageFile("frmSelect,cmdReset,&Standard\r\nfrmSelect,cmdCancel.ToolTipText,Fermer\r\n");
    h.Load();
    FrmSelect& form = *h.form;
    const int left = ControlPosition("lstLeft");
    const int right = ControlPosition("lstRight");
    // The empty answer: the key stays with the toolkit.
    const KeyAnswer toolkit{};
    const KeyAnswer reset{A::Click, EditCommand::None, ControlPosition("cmdReset")};
    const KeyAnswer cancel{A::Click, EditCommand::None, ControlPosition("cmdCancel")};

    EXPECT_EQ(form.AnswerKey(Alt("s"), left), reset) << "the caption shown, not the designed";
    EXPECT_EQ(form.AnswerKey(Alt("r"), left), toolkit);
    EXPECT_EQ(form.AnswerKey(Alt("c"), left), toolkit) << "Cancel shows no caption";
    EXPECT_EQ(form.AnswerKey(Press(Key::Insert), left), toolkit) << "no editing input yet";

    // Attaching an editing input is what turns Insert from a toolkit key into Add, as the check
    // just before shows.
    form.StartEditing(true);
    EXPECT_EQ(form.AnswerKey(Press(Key::Insert), left), (KeyAnswer{A::Edit, EditCommand::Add, -1}));
    // With no drag yet, Escape is Cancel. The same press is repeated after the next call to show
    // that only the drag state changes the answer.
    EXPECT_EQ(form.AnswerKey(Escape(), right), cancel);
    form.DragUnderWay(true);
    EXPECT_EQ(form.AnswerKey(Escape(), right), (KeyAnswer{A::Edit, EditCommand::CancelDrag, -1}));
    // Both states are switched off again, and Insert must return to the toolkit as it did at the
    // start.
    form.DragUnderWay(false);
    form.StartEditing(false);
    EXPECT_EQ(form.AnswerKey(Press(Key::Insert), left), toolkit);
}

}  // namespace
}  // namespace splash
