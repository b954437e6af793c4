// What a screen reader gets from the Linux program: Qt's accessibility bridge on a real
// accessibility bus, read back through the AT-SPI client library. The program runs in a child
// process on an X display (Xvfb) and a D-Bus session that the test starts for itself; the
// session starts the accessibility bus (at-spi2-core) when the test first asks for it. Buttons
// are pressed through AT-SPI's own actions, as an assistive tool would.

#include <atspi/atspi.h>
#include <dbus/dbus.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qpro/QPro.h"
#include "splash/BuildSettings.h"
#include "support/BitmapWriter.h"
#include "support/ShowOrderAnnouncements.h"
#include "support/TempDir.h"
#include "tests/fakes/FakeFileSystem.h"

// The AT-SPI client library and GLib keep allocations of their own for the life of the process
// (type registrations, the bus connections); the leak check of the sanitizer build leaves theirs
// alone and still sees every allocation of this test's own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libatspi.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libdbus-1.so\n";
}

namespace splash::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A program started with its standard output and error as the test's (or /dev/null), and, when
// asked, a pipe on its descriptor 3 that the program writes a line to when it is ready (Xvfb's
// -displayfd, dbus-daemon's --print-address). Ended and reaped when the object goes.
class Child {
public:
    // `environment`: settings NAME=value that replace or add to the test's own.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          bool quiet, bool readyPipe) {
        int pipeFds[2] = {-1, -1};
        if (readyPipe && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        // Everything the child needs is made here: after a fork only the calls that cannot wait
        // on another thread's lock are safe.
        const std::vector<std::string> settings = Environment(environment);
        std::vector<char*> envp;
        for (const std::string& setting : settings) {
            envp.push_back(const_cast<char*>(setting.c_str()));
        }
        envp.push_back(nullptr);
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            RunChild(args.data(), envp.data(), quiet, pipeFds[1]);
        }
        if (readyPipe) {
            ::close(pipeFds[1]);
            ready_ = pipeFds[0];
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (ready_ >= 0) {
            ::close(ready_);
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            if (!Reaped(milliseconds(2000))) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
    }

    pid_t Pid() const { return pid_; }
    bool Running() { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

    // The first line the program writes to its descriptor 3; nullopt when none came in time.
    std::optional<std::string> ReadyLine(milliseconds timeout) {
        std::string line;
        const auto end = Clock::now() + timeout;
        while (ready_ >= 0 && Clock::now() < end) {
            pollfd poll{ready_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now());
            if (::poll(&poll, 1, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            char c = 0;
            if (::read(ready_, &c, 1) != 1) {
                return std::nullopt;
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
        return std::nullopt;
    }

private:
    static std::vector<std::string> Environment(const std::vector<std::string>& changes) {
        std::vector<std::string> settings;
        for (char** setting = environ; *setting; ++setting) {
            const std::string text = *setting;
            const std::string name = text.substr(0, text.find('=') + 1);
            bool replaced = false;
            for (const std::string& change : changes) {
                replaced = replaced || change.starts_with(name);
            }
            if (!replaced) {
                settings.push_back(text);
            }
        }
        settings.insert(settings.end(), changes.begin(), changes.end());
        return settings;
    }

    [[noreturn]] static void RunChild(char* const* argv, char* const* envp, bool quiet,
                                      int readyFd) {
        if (readyFd >= 0) {
            ::dup2(readyFd, 3);  // dup2 clears close-on-exec on the copy
        }
        if (quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execvpe(argv[0], argv, envp);
        ::_exit(127);
    }

    bool Reaped(milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            if (::waitpid(pid_, nullptr, WNOHANG) != 0) {
                return true;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return false;
    }

    pid_t pid_ = -1;
    int ready_ = -1;
};

// Asks the session bus for the accessibility bus, which starts it (org.a11y.Bus is a service the
// session starts on demand); an empty text when it answered, else why not.
std::string StartAccessibilityBus(const std::string& sessionAddress) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* session = dbus_connection_open_private(sessionAddress.c_str(), &error);
    std::string failure;
    if (session && dbus_bus_register(session, &error)) {
        DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                         "org.a11y.Bus", "GetAddress");
        DBusMessage* reply =
            dbus_connection_send_with_reply_and_block(session, call, 10000, &error);
        dbus_message_unref(call);
        if (reply) {
            dbus_message_unref(reply);
        }
    }
    if (dbus_error_is_set(&error)) {
        failure = std::string(error.name) + ": " + error.message;
        dbus_error_free(&error);
    }
    if (session) {
        dbus_connection_close(session);
        dbus_connection_unref(session);
    }
    return failure;
}

// Runs GLib's main context (which delivers AT-SPI's events) until `done` holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= end) {
            return false;
        }
        if (!g_main_context_iteration(nullptr, FALSE)) {
            std::this_thread::sleep_for(milliseconds(5));
        }
    }
    return true;
}

void Pump(milliseconds time) {
    PumpUntil([] { return false; }, time);
}

// An AT-SPI object, released when the object goes.
using Object = std::unique_ptr<AtspiAccessible, decltype(&g_object_unref)>;
Object Own(AtspiAccessible* accessible) {
    return Object(accessible, &g_object_unref);
}

std::string Text(gchar* text) {
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

std::string NameOf(AtspiAccessible* accessible) {
    return Text(atspi_accessible_get_name(accessible, nullptr));
}

std::string DescriptionOf(AtspiAccessible* accessible) {
    return Text(atspi_accessible_get_description(accessible, nullptr));
}

AtspiRole RoleOf(AtspiAccessible* accessible) {
    return atspi_accessible_get_role(accessible, nullptr);
}

std::vector<Object> ChildrenOf(AtspiAccessible* accessible) {
    std::vector<Object> children;
    const gint count = atspi_accessible_get_child_count(accessible, nullptr);
    for (gint i = 0; i < count; ++i) {
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr)) {
            children.push_back(Own(child));
        }
    }
    return children;
}

// The first object below `root` (itself included) with this role and name; null when none.
Object Find(AtspiAccessible* root, AtspiRole role, const std::string& name) {
    if (RoleOf(root) == role && NameOf(root) == name) {
        return Own(static_cast<AtspiAccessible*>(g_object_ref(root)));
    }
    for (Object& child : ChildrenOf(root)) {
        if (Object found = Find(child.get(), role, name)) {
            return found;
        }
    }
    return Own(nullptr);
}

std::vector<std::string> EntryNames(AtspiAccessible* list) {
    std::vector<std::string> names;
    for (Object& entry : ChildrenOf(list)) {
        EXPECT_EQ(RoleOf(entry.get()), ATSPI_ROLE_LIST_ITEM) << NameOf(entry.get());
        names.push_back(NameOf(entry.get()));
    }
    return names;
}

// What a screen reader says of a selected entry: its name and its position in its list.
std::string Told(AtspiAccessible* entry) {
    const gint index = atspi_accessible_get_index_in_parent(entry, nullptr);
    Object list = Own(atspi_accessible_get_parent(entry, nullptr));
    const gint count = list ? atspi_accessible_get_child_count(list.get(), nullptr) : 0;
    return NameOf(entry) + ", " + std::to_string(index + 1) + " of " + std::to_string(count);
}

// The selection events of every program on the bus, in the order they came.
class SelectionEvents {
public:
    SelectionEvents() {
        listener_ = atspi_event_listener_new(&SelectionEvents::OnEvent, this, nullptr);
        atspi_event_listener_register(listener_, "object:state-changed:selected", nullptr);
    }
    SelectionEvents(const SelectionEvents&) = delete;
    SelectionEvents& operator=(const SelectionEvents&) = delete;
    ~SelectionEvents() {
        atspi_event_listener_deregister(listener_, "object:state-changed:selected", nullptr);
        g_object_unref(listener_);
    }

    // Forgets what came so far, once the bus has been quiet for a while.
    void Drain() {
        std::size_t seen = 0;
        do {
            seen = selected_.size();
            Pump(milliseconds(150));
        } while (selected_.size() != seen);
        selected_.clear();
    }

    // Waits for the first entry told as selected, then for any that follow it; the last one.
    Object LastSelected(milliseconds timeout) {
        if (!PumpUntil([this] { return !selected_.empty(); }, timeout)) {
            return Own(nullptr);
        }
        Pump(milliseconds(200));
        return Own(static_cast<AtspiAccessible*>(g_object_ref(selected_.back().get())));
    }

private:
    static void OnEvent(AtspiEvent* event, void* self) {
        if (event->source && event->detail1 == 1) {
            static_cast<SelectionEvents*>(self)->selected_.push_back(
                Own(static_cast<AtspiAccessible*>(g_object_ref(event->source))));
        }
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }

    AtspiEventListener* listener_ = nullptr;
    std::vector<Object> selected_;
};

void Press(AtspiAccessible* button) {
    AtspiAction* action = atspi_accessible_get_action_iface(button);
    ASSERT_NE(action, nullptr) << NameOf(button);
    GError* error = nullptr;
    atspi_action_do_action(action, 0, &error);
    g_object_unref(action);
    ASSERT_EQ(error, nullptr) << error->message;
}

// A language file as splash-lang makes it with this build's settings.
std::string LanguageFile(std::string plain) {
    FakeFileSystem none;
    QPro qpro(none);
    std::string header = build::kHeaderSignature;
    qpro.Encrypt2(header, build::kPassPhrase);
    qpro.Encrypt2(plain, build::kPassPhrase);
    return header + plain;
}

class AtSpi : public ::testing::Test {
protected:
    // One X display and one D-Bus session with its accessibility bus for the whole suite.
    static void SetUpTestSuite() {
        runtime_ = new TempDir();
        // -noreset: by default the server starts afresh whenever its last client leaves, and
        // refuses connections meanwhile; the accessibility bus launcher is such a client, and the
        // program, coming just after it, then found no display.
        display_ = new Child({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                              "tcp", "-noreset"},
                             {}, true, true);
        const auto display = display_->ReadyLine(milliseconds(10000));
        if (!display) {
            skipReason_ = "Xvfb did not start (package xvfb)";
            return;
        }
        environment_ = {"DISPLAY=:" + *display, "XDG_RUNTIME_DIR=" + runtime_->Path()};
        session_ = new Child({"dbus-daemon", "--session", "--nofork", "--print-address=3"},
                             environment_, true, true);
        const auto address = session_->ReadyLine(milliseconds(10000));
        if (!address) {
            skipReason_ = "no D-Bus session: dbus-daemon did not start (package dbus-daemon)";
            return;
        }
        environment_.push_back("DBUS_SESSION_BUS_ADDRESS=" + *address);
        // The AT-SPI client library of this process finds the bus the same way as the program.
        ::setenv("DISPLAY", (":" + *display).c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime_->Path().c_str(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
        ::unsetenv("AT_SPI_BUS_ADDRESS");
        if (const std::string failure = StartAccessibilityBus(*address); !failure.empty()) {
            skipReason_ = "the accessibility bus did not start (package at-spi2-core): " + failure;
            return;
        }
        atspi_init();
        clientStarted_ = true;
    }

    static void TearDownTestSuite() {
        if (clientStarted_) {
            atspi_exit();
            clientStarted_ = false;
        }
        delete session_;
        delete display_;
        delete runtime_;
        session_ = display_ = nullptr;
        runtime_ = nullptr;
    }

    void SetUp() override {
        if (!skipReason_.empty()) {
            if (std::getenv("SPLASH_REQUIRE_ACCESSIBILITY_TESTS") != nullptr) {
                FAIL() << skipReason_;
            }
            GTEST_SKIP() << skipReason_;
        }
        WriteBytes(folder_ / "SPLASH1.DAT", BitmapBytes(Bitmap(8, 6)));
        WriteBytes(folder_ / "SPLASH2.DAT", BitmapBytes(Bitmap(6, 4)));
        WriteBytes(folder_ / "SPLASH3.DAT", BitmapBytes(Bitmap(4, 3)));
        // The show order starts as SPLASH2, SPLASH3.
        settings_.Write("Vantory.INI",
                        "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\n"
                        "Sequence2=3\r\nSequence3=0\r\n");
    }

    // Starts the program and waits until the bridge shows its window named `title` with its
    // entries named; the window, or null when it never came.
    Object StartProgram(const std::string& title) {
        std::vector<std::string> environment = environment_;
        environment.push_back("QT_QPA_PLATFORM=xcb");
        // Qt's bridge otherwise waits for a screen reader to switch accessibility on.
        environment.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
        program_ = std::make_unique<Child>(
            std::vector<std::string>{SPLASH_ACCESSIBLE_PROGRAM, folder_.Path(), settings_.Path()},
            environment, false, false);
        Object window = Own(nullptr);
        PumpUntil(
            [&] {
                window = ProgramWindow(title);
                return window && Find(window.get(), ATSPI_ROLE_LIST_ITEM, "SPLASH3.DAT");
            },
            milliseconds(20000));
        return window;
    }

    Object ProgramWindow(const std::string& title) {
        Object desktop = Own(atspi_get_desktop(0));
        for (Object& application : ChildrenOf(desktop.get())) {
            if (atspi_accessible_get_process_id(application.get(), nullptr) !=
                static_cast<guint>(program_->Pid())) {
                continue;
            }
            for (Object& window : ChildrenOf(application.get())) {
                if (NameOf(window.get()) == title) {
                    return std::move(window);
                }
            }
        }
        return Own(nullptr);
    }

    static TempDir* runtime_;
    static Child* display_;
    static Child* session_;
    static std::vector<std::string> environment_;
    static std::string skipReason_;
    static bool clientStarted_;

    TempDir folder_;
    TempDir settings_;
    std::unique_ptr<Child> program_;
};

TempDir* AtSpi::runtime_ = nullptr;
Child* AtSpi::display_ = nullptr;
Child* AtSpi::session_ = nullptr;
std::vector<std::string> AtSpi::environment_;
std::string AtSpi::skipReason_;
bool AtSpi::clientStarted_ = false;

TEST_F(AtSpi, EveryControlHasItsNameAndRole) {
    Object window = StartProgram("Mordavel");
    ASSERT_TRUE(window) << "the program's window never reached the accessibility bus";
    EXPECT_EQ(RoleOf(window.get()), ATSPI_ROLE_DIALOG);

    struct Row {
        AtspiRole role;
        const char* name;
    };
    const Row rows[] = {
        {ATSPI_ROLE_PUSH_BUTTON, "Add to the show order"},
        {ATSPI_ROLE_PUSH_BUTTON, "Remove from the show order"},
        {ATSPI_ROLE_PUSH_BUTTON, "Move up"},
        {ATSPI_ROLE_PUSH_BUTTON, "Move down"},
        {ATSPI_ROLE_PUSH_BUTTON, "Reset to Defaults"},
        {ATSPI_ROLE_PUSH_BUTTON, "OK"},
        {ATSPI_ROLE_PUSH_BUTTON, "Cancel"},
        {ATSPI_ROLE_LIST, "Available Images:"},
        {ATSPI_ROLE_LIST, "Show images in this order:"},
        {ATSPI_ROLE_LABEL, "Available Images:"},
        {ATSPI_ROLE_IMAGE, "Preview"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Find(window.get(), row.role, row.name));
    }

    Object left = Find(window.get(), ATSPI_ROLE_LIST, "Available Images:");
    Object right = Find(window.get(), ATSPI_ROLE_LIST, "Show images in this order:");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(EntryNames(left.get()),
              (std::vector<std::string>{"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"}));
    EXPECT_EQ(EntryNames(right.get()),
              (std::vector<std::string>{"SPLASH2.DAT", "SPLASH3.DAT", "End of the show order"}));

    // The left list's entry was previewed last at start-up.
    Object preview = Find(window.get(), ATSPI_ROLE_IMAGE, "Preview");
    ASSERT_TRUE(preview);
    EXPECT_EQ(DescriptionOf(preview.get()), "SPLASH1.DAT, 8 by 6 pixels");
    EXPECT_EQ(DescriptionOf(Find(window.get(), ATSPI_ROLE_PUSH_BUTTON, "Move up").get()),
              "Move the vantory up in the order");
}

TEST_F(AtSpi, EveryChangeOfTheShowOrderTellsTheSelectedEntryAndItsPosition) {
    Object window = StartProgram("Mordavel");
    ASSERT_TRUE(window) << "the program's window never reached the accessibility bus";
    Object right = Find(window.get(), ATSPI_ROLE_LIST, "Show images in this order:");
    ASSERT_TRUE(right);
    SelectionEvents events;

    for (const ShowOrderAnnouncement& row : kShowOrderAnnouncements) {
        SCOPED_TRACE(row.name);
        if (row.selectFirst >= 0) {
            // As a user's choice of an entry: Qt's lists offer their rows through AT-SPI's
            // table.
            AtspiTable* table = atspi_accessible_get_table_iface(right.get());
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(atspi_table_add_row_selection(table, row.selectFirst, nullptr));
            g_object_unref(table);
        }
        events.Drain();
        Object button = Find(window.get(), ATSPI_ROLE_PUSH_BUTTON, row.heard);
        ASSERT_TRUE(button);
        Press(button.get());

        Object selected = events.LastSelected(milliseconds(5000));
        ASSERT_TRUE(selected) << "no selection was told";
        EXPECT_EQ(Told(selected.get()), row.told);
    }
    Object preview = Find(window.get(), ATSPI_ROLE_IMAGE, "Preview");
    ASSERT_TRUE(preview);
    EXPECT_EQ(DescriptionOf(preview.get()), "No preview");
}

TEST_F(AtSpi, LanguageTextsReachTheScreenReader) {
    WriteBytes(
        folder_ / "TAMBRELLO.LNG",
        LanguageFile("frmSelect,frmSelect,Auswahl\r\n"
                     "frmSelect,lblLeft,&Bilder:\r\n"
                     "frmSelect,cmdOK,&Speichern\r\n"
                     "frmSelect,cmdFromLeft.AccessibleName,Hinzuf\xFCgen\r\n"
                     "frmSelect,lstRight.EndEntryName,Ende\r\n"
                     "frmSelect,imgPreview.PictureDescription,{name}: {width} x {height}\r\n"));
    Object window = StartProgram("Auswahl");
    ASSERT_TRUE(window) << "the program's window never reached the accessibility bus";

    EXPECT_TRUE(Find(window.get(), ATSPI_ROLE_LIST, "Bilder:"));
    EXPECT_TRUE(Find(window.get(), ATSPI_ROLE_PUSH_BUTTON, "Speichern"));
    EXPECT_TRUE(Find(window.get(), ATSPI_ROLE_PUSH_BUTTON, "Hinzuf\xC3\xBCgen"));
    EXPECT_TRUE(Find(window.get(), ATSPI_ROLE_LIST_ITEM, "Ende"));
    Object preview = Find(window.get(), ATSPI_ROLE_IMAGE, "Preview");
    ASSERT_TRUE(preview);
    EXPECT_EQ(DescriptionOf(preview.get()), "SPLASH1.DAT: 8 x 6");
}

}  // namespace
}  // namespace splash::testing
