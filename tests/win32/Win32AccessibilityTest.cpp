// What a screen reader gets from the Windows program through Active Accessibility (oleacc):
// AccessibleObjectFromWindow on each control, then its name, role, description and, for a list,
// its entries; and the selection events (SetWinEventHook) after each change of the show order.
//
// Under Wine (where these tests run) Windows' standard objects know less than Windows' own:
// every control's role is "client" and a list box has no entries. So the roles checked here are
// the ones the program gives itself (the preview's, the list entries'); the push buttons' and
// lists' roles come from Windows' proxies and are not checked. The labels that name the lists
// for those proxies are checked by their place in the z-order.

#include "win32/Win32Api.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "Win32ProgramFixture.h"
#include "Win32TestSupport.h"
#include "app/FrmSelect.h"
#include "app/Layout.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "support/BitmapWriter.h"
#include "support/ShowOrderAnnouncements.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Screen.h"
#include "win32/Win32Text.h"
#include "win32/Win32Window.h"

namespace splash::testing {
namespace {

VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A control's client-area object as a client gets it; released when the object goes.
class Accessible {
public:
    explicit Accessible(HWND control) {
        result_ = AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object_));
    }
    HRESULT Result() const { return result_; }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;
    ~Accessible() {
        if (object_) {
            object_->Release();
        }
    }
    explicit operator bool() const { return object_ != nullptr; }

    std::string Name(long child = CHILDID_SELF) const {
        return Text(&IAccessible::get_accName, child);
    }
    std::string Description(long child = CHILDID_SELF) const {
        return Text(&IAccessible::get_accDescription, child);
    }
    long Role(long child = CHILDID_SELF) const {
        VARIANT role;
        VariantInit(&role);
        if (FAILED(object_->get_accRole(Child(child), &role)) || role.vt != VT_I4) {
            return -1;
        }
        return role.lVal;
    }
    long State(long child) const {
        VARIANT state;
        VariantInit(&state);
        if (FAILED(object_->get_accState(Child(child), &state)) || state.vt != VT_I4) {
            return -1;
        }
        return state.lVal;
    }
    long ChildCount() const {
        long count = -1;
        object_->get_accChildCount(&count);
        return count;
    }
    std::vector<std::string> EntryNames() const {
        std::vector<std::string> names;
        for (long child = 1; child <= ChildCount(); ++child) {
            EXPECT_EQ(Role(child), ROLE_SYSTEM_LISTITEM) << child;
            names.push_back(Name(child));
        }
        return names;
    }

    // The object reached again through its IOleWindow, as some clients do: its window and, asked
    // back for IAccessible there, its name.
    std::pair<HWND, std::string> ThroughItsWindowInterface() const {
        IOleWindow* window = nullptr;
        if (FAILED(
                object_->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void**>(&window)))) {
            return {};
        }
        HWND handle = nullptr;
        window->GetWindow(&handle);
        IAccessible* again = nullptr;
        const HRESULT asked =
            window->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&again));
        window->Release();
        if (FAILED(asked)) {
            return {handle, {}};
        }
        BSTR text = nullptr;
        std::string name;
        if (SUCCEEDED(again->get_accName(Child(CHILDID_SELF), &text)) && text) {
            name = Narrow(std::wstring_view(text, SysStringLen(text)));
            SysFreeString(text);
        }
        again->Release();
        return {handle, name};
    }

private:
    using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
    std::string Text(Getter getter, long child) const {
        BSTR text = nullptr;
        if (FAILED((object_->*getter)(Child(child), &text)) || !text) {
            return {};
        }
        std::string narrow = Narrow(std::wstring_view(text, SysStringLen(text)));
        SysFreeString(text);
        return narrow;
    }

    IAccessible* object_ = nullptr;
    HRESULT result_ = E_FAIL;
};

// The selection events raised in this process, as a screen reader's hook receives them.
class SelectionEvents {
public:
    SelectionEvents() {
        events_ = &told_;
        hook_ = SetWinEventHook(EVENT_OBJECT_SELECTION, EVENT_OBJECT_SELECTION, nullptr, &OnEvent,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    SelectionEvents(const SelectionEvents&) = delete;
    SelectionEvents& operator=(const SelectionEvents&) = delete;
    ~SelectionEvents() {
        if (hook_) {
            UnhookWinEvent(hook_);
        }
        events_ = nullptr;
    }
    bool Hooked() const { return hook_ != nullptr; }

    struct Told {
        HWND window;
        long child;
    };
    std::vector<Told>& All() { return told_; }

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                 DWORD) {
        if (events_ && object == OBJID_CLIENT) {
            events_->push_back(Told{window, child});
        }
    }

    static inline std::vector<Told>* events_ = nullptr;
    std::vector<Told> told_;
    HWINEVENTHOOK hook_ = nullptr;
};

// The window's logic on the Win32 adapters, as the program puts them together, over three
// bitmaps and a settings file whose show order is SPLASH2, SPLASH3.
class Win32AccessibilityTest : public ::testing::Test, protected Win32ProgramFixture {
protected:
    void SetUp() override {
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(WriteBytes(folder_ / ("SPLASH" + std::to_string(i) + ".DAT"),
                                   BitmapBytes(Bitmap(10 * i, 8))));
        }
        ASSERT_TRUE(WriteWholeFile(folder_ / "Vantory.INI",
                                   "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\n"
                                   "Sequence1=2\r\nSequence2=3\r\nSequence3=0\r\n"));
        form_.Load();
        PumpMessages();
    }
};

TEST_F(Win32AccessibilityTest, EveryControlHasItsName) {
    struct Row {
        const char* control;
        const char* name;
    };
    const Row rows[] = {
        {"cmdFromLeft", "Add to the show order"},
        {"cmdFromRight", "Remove from the show order"},
        {"cmdUp", "Move up"},
        {"cmdDown", "Move down"},
        {"cmdReset", "Reset to Defaults"},
        {"cmdOK", "OK"},
        {"cmdCancel", "Cancel"},
        {"lstLeft", "Available Images:"},
        {"lstRight", "Show images in this order:"},
        {"imgPreview", "Preview"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        Accessible control(dialog_.Control(row.control));
        ASSERT_TRUE(control) << std::hex << control.Result();
        EXPECT_EQ(control.Name(), row.name);
    }
    Accessible window(dialog_.Handle());
    ASSERT_TRUE(window);
    EXPECT_EQ(window.Name(), "Mordavel");
}

TEST_F(Win32AccessibilityTest, EveryInterfaceOfAControlsObjectLeadsBackToItsNames) {
    for (const char* name : {"cmdFromLeft", "lstRight", "imgPreview"}) {
        SCOPED_TRACE(name);
        Accessible control(dialog_.Control(name));
        ASSERT_TRUE(control);
        const auto [window, again] = control.ThroughItsWindowInterface();
        EXPECT_EQ(window, dialog_.Control(name));
        EXPECT_EQ(again, control.Name());
    }
}

TEST_F(Win32AccessibilityTest, ListsGiveTheirEntriesAndThePreviewDescribesItsPicture) {
    Accessible left(dialog_.Control("lstLeft"));
    Accessible right(dialog_.Control("lstRight"));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left.EntryNames(),
              (std::vector<std::string>{"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"}));
    EXPECT_EQ(right.EntryNames(),
              (std::vector<std::string>{"SPLASH2.DAT", "SPLASH3.DAT", "End of the show order"}));
    EXPECT_NE(right.State(1) & STATE_SYSTEM_SELECTED, 0);
    EXPECT_EQ(right.State(2) & STATE_SYSTEM_SELECTED, 0);

    Accessible preview(dialog_.Control("imgPreview"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview.Role(), ROLE_SYSTEM_GRAPHIC);
    // The left list's entry was previewed last at start-up.
    EXPECT_EQ(preview.Description(), "SPLASH1.DAT, 10 by 8 pixels");
    dialog_.lstRight().SetListIndex(2);
    EXPECT_EQ(preview.Description(), "No preview");
    // A button with a tooltip has it as its description.
    EXPECT_EQ(Accessible(dialog_.Control("cmdUp")).Description(),
              "Move the vantory up in the order");
}

TEST_F(Win32AccessibilityTest, EachListHasItsLabelJustBeforeItAndTheTabOrderStays) {
    // Where Windows' own list proxy looks for a list's name.
    EXPECT_EQ(GetWindow(dialog_.Control("lstLeft"), GW_HWNDPREV), dialog_.Control("lblLeft"));
    EXPECT_EQ(GetWindow(dialog_.Control("lstRight"), GW_HWNDPREV), dialog_.Control("lblRight"));

    std::vector<HWND> expected;
    for (const int position : TabOrder()) {
        if (TakesFocus(FrmSelectControls()[static_cast<std::size_t>(position)])) {
            expected.push_back(dialog_.Control(position));
        }
    }
    std::vector<HWND> visited{expected.front()};
    while (visited.size() < expected.size()) {
        visited.push_back(GetNextDlgTabItem(dialog_.Handle(), visited.back(), FALSE));
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(Win32AccessibilityTest, EveryChangeOfTheShowOrderTellsTheSelectedEntry) {
    SelectionEvents events;
    ASSERT_TRUE(events.Hooked());
    HWND list = dialog_.Control("lstRight");
    Accessible right(list);
    ASSERT_TRUE(right);

    for (const ShowOrderAnnouncement& row : kShowOrderAnnouncements) {
        SCOPED_TRACE(row.name);
        if (row.selectFirst >= 0) {
            dialog_.lstRight().SetListIndex(row.selectFirst);
        }
        PumpMessages();
        events.All().clear();

        form_.ClickButton(row.button);
        PumpMessages();

        std::vector<SelectionEvents::Told> told;
        for (const auto& event : events.All()) {
            if (event.window == list) {
                told.push_back(event);
            }
        }
        ASSERT_FALSE(told.empty()) << "no selection was told";
        const long child = told.back().child;
        EXPECT_EQ(right.Name(child) + ", " + std::to_string(child) + " of " +
                      std::to_string(right.ChildCount()),
                  row.told);
    }
}

}  // namespace
}  // namespace splash::testing
