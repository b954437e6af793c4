// The program as main runs it (QtProgram), on real files: a program folder of generated bitmaps
// and a settings folder beside it, in a temporary folder.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "qt/QtProgram.h"
#include "support/BitmapWriter.h"
#include "support/ListBoxContents.h"
#include "support/TempDir.h"

namespace splash::testing {
namespace {

namespace fs = std::filesystem;

// Where the unprivileged run of the read-only case finds the folders its parent made.
constexpr const char* kReadOnlyRootVariable = "SPLASH_E2E_READ_ONLY_ROOT";

std::optional<std::string> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The settings file a save writes for `order` (image numbers) into a file without one.
std::string SavedFile(const std::vector<std::int32_t>& order, std::size_t imagesOnDisk) {
    std::string out =
        "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=" + std::to_string(imagesOnDisk) + "\r\n";
    for (std::size_t i = 0; i <= order.size(); ++i) {
        const std::int32_t image = i < order.size() ? order[i] : 0;
        out += "Sequence" + std::to_string(i + 1) + "=" + std::to_string(image) + "\r\n";
    }
    return out;
}

// A hand-kept settings file: a comment, other sections, blank lines, and a stored order of one.
const std::string kKeptFile =
    "; kept by hand\r\n[Display]\r\nMode=2\r\n\r\n[Splash]\r\nInitialized=1\r\n"
    "NumImagesOnDisk=3\r\nSequence1=3\r\nSequence2=0\r\n\r\n[Sounds]\r\n;Volume=9\r\nVolume=7\r\n";

// The folders of one run: `root`/program with the images, `root`/settings for Vantory.INI.
struct Folders {
    explicit Folders(std::string rootPath)
        : root(std::move(rootPath)), program(root + "/program"), settings(root + "/settings") {}

    std::string Ini() const { return settings + "/Vantory.INI"; }
    // SPLASH1.DAT .. SPLASHn.DAT, small valid bitmaps of different sizes.
    void AddImages(int count) const {
        for (int i = 1; i <= count; ++i) {
            AddImage("SPLASH" + std::to_string(i) + ".DAT", BitmapBytes(Bitmap(8 * i, 6)));
        }
    }
    void AddImage(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(WriteBytes(program + "/" + name, bytes)) << name;
    }

    std::string root;
    std::string program;
    std::string settings;
};

// Answers every modal message box with OK as soon as it shows, and keeps its text: the box runs
// its own event loop, which runs this timer too.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts_.push_back(box->text().toStdString());
                box->accept();
            }
        });
        timer_.start(10);
    }
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    QTimer timer_;
    std::vector<std::string> texts_;
};

// Runs the event loop as main does, with `action` played inside it. The loop's exit code once
// the program ends; nullopt when it had not ended after a few seconds.
std::optional<int> RunUntilEnd(QtProgram& program, const std::function<void()>& action) {
    bool gaveUp = false;
    QTimer::singleShot(0, &program.Dialog(), action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&gaveUp] {
        gaveUp = true;
        QCoreApplication::exit(99);
    });
    watchdog.start(5000);
    const int code = QApplication::exec();
    return gaveUp ? std::nullopt : std::optional<int>(code);
}

std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string();
}

// Presses Tab until `name` has the focus; false when a whole cycle never reached it.
bool TabTo(const std::string& name) {
    for (int i = 0; i < 16 && FocusName() != name; ++i) {
        PressKey(Qt::Key_Tab);
    }
    return FocusName() == name;
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        fs::create_directory(folders_.program);
        fs::create_directory(folders_.settings);
    }

    // Creates the program as main does, its start-up reads run ahead on their threads; runs its
    // start-up and shows the window, active.
    QtProgram& Start() {
        program_ = std::make_unique<ProgramOnFolders>(folders_.program, folders_.settings);
        EXPECT_TRUE(program_->Start());
        EXPECT_TRUE(ShowActive(program_->Dialog())) << "the window never became active";
        return *program_;
    }

    QPushButton& Button(const char* name) { return *program_->Dialog().Button(name); }
    std::vector<std::int32_t> ShownOrder() {
        std::vector<std::int32_t> order = ListData(program_->Dialog().lstRight());
        order.pop_back();  // the placeholder entry
        return order;
    }

    QApplication& app_ = TestApp();  // before any widget
    TempDir temp_;
    Folders folders_{temp_.Path()};
    MessageBoxAnswerer answerer_;
    std::unique_ptr<ProgramOnFolders> program_;
};

TEST_F(EndToEndTest, OkWithoutASettingsFileWritesTheWholeOrderAndEnds) {
    folders_.AddImages(5);
    QtProgram& program = Start();
    EXPECT_EQ(RunUntilEnd(program, [this] { Button("cmdOK").click(); }), 0);
    EXPECT_EQ(ReadAll(folders_.Ini()), SavedFile({1, 2, 3, 4, 5}, 5));
    EXPECT_TRUE(program.Window().Ended());
    EXPECT_FALSE(program.Dialog().isVisible());
    EXPECT_TRUE(answerer_.Texts().empty());
}

TEST_F(EndToEndTest, OkKeepsEveryOtherByteOfTheSettingsFile) {
    folders_.AddImages(3);
    ASSERT_TRUE(WriteBytes(folders_.Ini(), kKeptFile));
    QtProgram& program = Start();
    EXPECT_EQ(ShownOrder(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(RunUntilEnd(program,
                          [this] {
                              Button("cmdReset").click();
                              Button("cmdOK").click();
                          }),
              0);
    EXPECT_EQ(ReadAll(folders_.Ini()),
              "; kept by hand\r\n[Display]\r\nMode=2\r\n\r\n[Splash]\r\nInitialized=1\r\n"
              "NumImagesOnDisk=3\r\nSequence1=1\r\nSequence2=2\r\nSequence3=3\r\nSequence4=0\r\n"
              "\r\n[Sounds]\r\n;Volume=9\r\nVolume=7\r\n");
}

TEST_F(EndToEndTest, LeavingWithoutOkWritesNothing) {
    struct Row {
        const char* name;
        std::function<void(QtFrmSelectDialog&)> leave;
    };
    const std::vector<Row> rows = {
        {"Cancel", [](QtFrmSelectDialog& d) { d.Button("cmdCancel")->click(); }},
        {"Escape", [](QtFrmSelectDialog&) { PressKey(Qt::Key_Escape); }},
        {"close box", [](QtFrmSelectDialog& d) { d.close(); }},
    };
    folders_.AddImages(3);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(WriteBytes(folders_.Ini(), kKeptFile));
        QtProgram& program = Start();
        const auto edit = [this, &program, &row] {
            Button("cmdReset").click();
            Button("cmdFromRight").click();
            ASSERT_EQ(ShownOrder(), (std::vector<std::int32_t>{2, 3}));
            row.leave(program.Dialog());
        };
        EXPECT_EQ(RunUntilEnd(program, edit), 0);
        EXPECT_TRUE(program.Window().Ended());
        EXPECT_EQ(ReadAll(folders_.Ini()), kKeptFile);
        // Not even a temporary file was left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folders_.settings), {}), 1);
    }
}

// The failed save, run by a user the folder's permissions bind: the message names the file, the
// window stays open with its order, the old file keeps its bytes.
void SaveIntoReadOnlyFolder(const Folders& folders) {
    MessageBoxAnswerer answerer;
    ProgramOnFolders program(folders.program, folders.settings);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(ShowActive(program.Dialog()));
    program.Dialog().Button("cmdReset")->click();
    const std::vector<std::int32_t> before = ListData(program.Dialog().lstRight());

    program.Dialog().Button("cmdOK")->click();

    ASSERT_EQ(answerer.Texts().size(), 1u);
    EXPECT_EQ(answerer.Texts()[0].rfind(
                  "The show order could not be saved to " + folders.Ini() + ": ", 0),
              0u)
        << answerer.Texts()[0];
    EXPECT_FALSE(program.Window().Ended());
    EXPECT_TRUE(program.Dialog().isVisible());
    EXPECT_EQ(ListData(program.Dialog().lstRight()), before);
    EXPECT_EQ(ReadAll(folders.Ini()), kKeptFile);
}

// Starts this test executable again as "nobody", running only the unprivileged half below.
int RunAsNobody(const std::string& root) {
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0) {
        return -1;
    }
    self.resize(static_cast<std::size_t>(length));
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        ::setenv(kReadOnlyRootVariable, root.c_str(), 1);
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            ::execl(self.c_str(), self.c_str(), "--gtest_filter=EndToEndAsUser.*", nullptr);
        }
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST_F(EndToEndTest, AFailedSaveKeepsTheWindowTheOrderAndTheOldFile) {
    folders_.AddImages(3);
    ASSERT_TRUE(WriteBytes(folders_.Ini(), kKeptFile));
    ASSERT_EQ(::chmod(folders_.settings.c_str(), 0555), 0);
    if (::geteuid() != 0) {
        SaveIntoReadOnlyFolder(folders_);
        return;
    }
    // Root writes anywhere: the program runs as a user without that right.
    for (const std::string& folder : {folders_.root, folders_.program}) {
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    }
    EXPECT_EQ(RunAsNobody(folders_.root), 0) << "the unprivileged run failed (its output is above)";
    EXPECT_EQ(ReadAll(folders_.Ini()), kKeptFile);
}

TEST(EndToEndAsUser, ReadOnlySettingsFolder) {
    const char* root = std::getenv(kReadOnlyRootVariable);
    if (root == nullptr) {
        GTEST_SKIP()
            << "runs only inside EndToEndTest.AFailedSaveKeepsTheWindowTheOrderAndTheOldFile";
    }
    TestApp();
    SaveIntoReadOnlyFolder(Folders(root));
}

TEST_F(EndToEndTest, AnOrderComposedWithTheKeyboardAloneIsSavedAsShown) {
    folders_.AddImages(3);
    QtProgram& program = Start();
    ASSERT_EQ(FocusName(), "lstLeft");
    ASSERT_EQ(ShownOrder(), (std::vector<std::int32_t>{1, 2, 3}));

    // Take out images 1 and 2: lstRight keeps its first entry selected after each removal.
    ASSERT_TRUE(TabTo("cmdFromRight"));
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Space);
    ASSERT_EQ(ShownOrder(), (std::vector<std::int32_t>{3}));

    // Image 1 twice at the end: select the placeholder entry, then Add with Enter.
    ASSERT_TRUE(TabTo("lstLeft"));
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Up);
    ASSERT_TRUE(TabTo("lstRight"));
    PressKey(Qt::Key_Down);
    ASSERT_TRUE(TabTo("cmdFromLeft"));
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    ASSERT_EQ(ShownOrder(), (std::vector<std::int32_t>{3, 1, 1}));

    // Image 3 one place down.
    ASSERT_TRUE(TabTo("lstRight"));
    PressKey(Qt::Key_Home);
    ASSERT_TRUE(TabTo("cmdDown"));
    PressKey(Qt::Key_Space);
    const std::vector<std::int32_t> shown = ShownOrder();
    ASSERT_EQ(shown, (std::vector<std::int32_t>{1, 3, 1}));

    // Enter on a list is OK.
    ASSERT_TRUE(TabTo("lstLeft"));
    EXPECT_EQ(RunUntilEnd(program, [] { PressKey(Qt::Key_Return); }), 0);
    EXPECT_EQ(ReadAll(folders_.Ini()), SavedFile(shown, 3));
}

// The preview's pixel rectangle inside the window.
QRect PreviewRect(QtProgram& program) {
    return program.Dialog().imgPreview().geometry();
}

bool Shows(QtProgram& program) {
    return !program.Dialog().imgPreview().Picture().isNull();
}

TEST_F(EndToEndTest, SelectingInEitherListPreviewsTheFittedPicture) {
    folders_.AddImage("SPLASH1.DAT", BitmapBytes(Bitmap(640, 480)));
    folders_.AddImage("SPLASH2.DAT", BitmapBytes(Bitmap(300, 400)));
    QtProgram& program = Start();
    QtListBox& left = program.Dialog().lstLeft();
    QtListBox& right = program.Dialog().lstRight();

    ClickEntry(left, 0);
    EXPECT_TRUE(Shows(program));
    EXPECT_EQ(PreviewRect(program), QRect(552, 90, 242, 182));
    ClickEntry(right, 1);
    EXPECT_TRUE(Shows(program));
    EXPECT_EQ(PreviewRect(program), QRect(582, 60, 182, 242));
    ClickEntry(right, 2);
    EXPECT_FALSE(Shows(program)) << "the placeholder entry";

    ClickEntry(left, 1);
    ASSERT_TRUE(Shows(program));
    fs::remove(folders_.program + "/SPLASH1.DAT");
    ClickEntry(left, 0);
    EXPECT_FALSE(Shows(program)) << "a deleted file";
}

// A Latin-1 name on a UTF-8 system: listed with a replacement character, previewed all the same.
TEST_F(EndToEndTest, AFileNameThatIsNotUtf8IsListedAndPreviewed) {
    folders_.AddImage("SPLASH1.DAT", BitmapBytes(Bitmap(640, 480)));
    folders_.AddImage("SPLASH\xE9.DAT", BitmapBytes(Bitmap(300, 400)));
    QtProgram& program = Start();
    QtListBox& left = program.Dialog().lstLeft();

    ASSERT_EQ(left.ListCount(), 2);
    EXPECT_EQ(left.item(1).data().toString(), QString::fromUtf16(u" SPLASH\uFFFD.DAT"));
    ClickEntry(left, 1);
    EXPECT_TRUE(Shows(program));
    EXPECT_EQ(PreviewRect(program), QRect(582, 60, 182, 242));
}

TEST_F(EndToEndTest, ATopDownPictureIsShownUpright) {
    folders_.AddImage("SPLASH1.DAT", BitmapBytes(TopDownBitmap(300, 400)));
    QtProgram& program = Start();
    ClickEntry(program.Dialog().lstLeft(), 0);
    ASSERT_TRUE(Shows(program));
    const QImage shown = program.Dialog().imgPreview().grab().toImage();
    ASSERT_EQ(shown.size(), QSize(182, 242));
    // BitmapWriter's picture: the top half red, the bottom half blue.
    const QColor top = shown.pixelColor(91, 60);
    const QColor bottom = shown.pixelColor(91, 181);
    EXPECT_GT(top.red(), 150);
    EXPECT_LT(top.blue(), 100);
    EXPECT_GT(bottom.blue(), 150);
    EXPECT_LT(bottom.red(), 100);
}

TEST_F(EndToEndTest, APictureLargerThanItsFileIsRefusedAndTheWindowStaysUsable) {
    // 100 bytes claiming 8000 x 8000: Qt's own loader would take the few pixel bytes there are
    // and show the rest of a 244 MiB picture as whatever memory it was given.
    const std::string headers = BitmapHeaders(TopDownBitmap(8000, 8000));
    folders_.AddImage("SPLASH1.DAT", headers + std::string(100 - headers.size(), '\x7f'));
    folders_.AddImage("SPLASH2.DAT", BitmapBytes(Bitmap(640, 480)));
    QtProgram& program = Start();
    QtListBox& left = program.Dialog().lstLeft();

    ClickEntry(left, 1);
    ASSERT_TRUE(Shows(program));
    ClickEntry(left, 0);
    EXPECT_FALSE(Shows(program));
    ClickEntry(left, 1);
    EXPECT_TRUE(Shows(program));
    EXPECT_TRUE(answerer_.Texts().empty());
}

}  // namespace
}  // namespace splash::testing
