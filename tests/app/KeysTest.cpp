#include "app/Keys.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Layout.h"

namespace splash {
namespace {

// The captions the window shows: the designed ones, with `replaced` (by control name) as
// language texts would put them.
CaptionLookup Captions(const std::map<std::string, std::string>& replaced = {}) {
    return [replaced](int position) {
        const auto& control = FrmSelectControls()[static_cast<std::size_t>(position)];
        const auto it = replaced.find(std::string(control.name));
        return it != replaced.end() ? it->second : std::string(control.text);
    };
}

KeyPress Enter() {
    return KeyPress{KeyName::Enter, "", false, false, false};
}

KeyPress Escape() {
    return KeyPress{KeyName::Escape, "", false, false, false};
}

KeyPress Alt(const char* character) {
    return KeyPress{KeyName::Other, character, true, false, false};
}

KeyPress With(KeyPress key, bool alt, bool ctrl, bool shift) {
    key.alt = alt;
    key.ctrl = ctrl;
    key.shift = shift;
    return key;
}

struct KeyRow {
    const char* name;
    KeyPress key;
    const char* focus;    // the control with the focus; "" for none of the table's
    const char* clicked;  // the button clicked; nullptr for none
    std::map<std::string, std::string> captions;
};

TEST(ButtonForKey, ClicksTheButtonTheKeyMeans) {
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
        const std::optional<int> expected =
            row.clicked ? std::optional<int>(ControlPosition(row.clicked)) : std::nullopt;
        EXPECT_EQ(ButtonForKey(row.key, focused, Captions(row.captions)), expected);
    }
}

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
    EXPECT_EQ(DefaultBorderButton(kFrmSelectControlCount), ControlPosition("cmdOK"))
        << "a position outside the table is no push button";
}

TEST(DefaultBorderButton, IsTheButtonEnterClicksWhereverTheFocusIs) {
    for (int focused = -1; focused < kFrmSelectControlCount; ++focused) {
        SCOPED_TRACE(focused);
        EXPECT_EQ(DefaultBorderButton(focused), ButtonForKey(Enter(), focused, Captions()));
    }
}

TEST(AccessKey, IsTheCharacterAfterTheFirstSingleAmpersand) {
    struct Row {
        const char* caption;
        const char* key;
    };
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

}  // namespace
}  // namespace splash
