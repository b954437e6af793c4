/*
 * Checks the preview from the recorded box to the picture on the control. Tables pin the
 * arithmetic first: FitPreviewSize yields a size in twips, and CentrePreview places it in the box.
 * ShowPreview then runs against fakes that log each read and each load, so the tests can tell
 * which bytes were read and handed over as well as what is shown. Further fakes change the file
 * after a read, script its reported state or keep the last decoded picture, to test when a picture
 * may be shown again without reading the whole file.
 */
#include "catalogue/Preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/BitmapWriter.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeImageControl.h"
#include "tests/fakes/FakeScreen.h"

namespace splash {
namespace {

// Position in twips, size in whole pixels. The designed side of 3624 twips is 241.6 pixels at 15
// twips each, recorded as 242, and exactly 302 at 12. Filling the box at 15 therefore gives 242 *
// 15 = 3630 twips, slightly more than designed.
constexpr PreviewBox kBoxAt15{8280, 900, 242, 242};
constexpr PreviewBox kBoxAt12{8280, 900, 302, 302};

// Where the picture ends up, in twips.
struct Rect {
    double left;
    double top;
    double width;
    double height;
    // Compares the doubles exactly. This works without a tolerance because the expected sizes are
    // whole pixels times whole twips and the positions are whole twips.
    bool operator==(const Rect&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print both rectangles
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{left " << r.left << ", top " << r.top << ", " << r.width << " x " << r.height
               << "}";
}

// The whole fit with a control that keeps every size exactly as assigned.
std::optional<Rect> Fit(const PreviewBox& box, double twips, std::int32_t w, std::int32_t h) {
    const TwipsPerPixel perPixel{twips, twips};
    const auto size = FitPreviewSize(box, perPixel, w, h);
    if (!size) {
        return std::nullopt;
    }
    // Only the side that does not fill the box needs centring, so that side's size is passed: the
    // height when the width fills, otherwise the width.
    const auto pos = CentrePreview(box, perPixel, size->widthFills,
                                   size->widthFills ? size->height : size->width);
    if (!pos) {
        return std::nullopt;
    }
    return Rect{static_cast<double>(pos->left), static_cast<double>(pos->top), size->width,
                size->height};
}

// A negative h stands for a top-down bitmap, and an expected nullopt means that either the size or
// the position could not be given.
struct FitRow {
    const char* name;
    PreviewBox box;
    double twips;
    std::int32_t w;
    std::int32_t h;
    std::optional<Rect> expected;
};

// Take 640 by 480 at 15: the width fills 242 pixels, the height is 242 * 480 / 640 = 181.5,
// rounded to the even 182, or 2730 twips, and the top is 900 + (3630 - 2730) / 2 = 1350. At 12 the
// height of 226.5 goes down to the even 226. In the row for the position beyond 16 bits the same
// offset of 450 gives 32700 + 450 = 33150, above 32767.
const FitRow kFitRows[] = {
    // imgPreview's box from the layout table at 96 dots per inch.
    {"landscape: width fills, 181.5 rounds to 182", kBoxAt15, 15, 640, 480,
     Rect{8280, 1350, 3630, 2730}},
    {"portrait: height fills, 181.5 rounds to 182", kBoxAt15, 15, 300, 400,
     Rect{8730, 900, 2730, 3630}},
    {"square: equal width takes the height branch", kBoxAt15, 15, 100, 100,
     Rect{8280, 900, 3630, 3630}},
    {"offset 442.5 rounds to 442", kBoxAt15, 15, 242, 183, Rect{8280, 1342, 3630, 2745}},
    {"top-down bitmap fitted by its absolute height", kBoxAt15, 15, 640, -480,
     Rect{8280, 1350, 3630, 2730}},
    {"tiny bitmap enlarged; offset 907.5 rounds to 908", kBoxAt15, 15, 1, 2,
     Rect{9188, 900, 1815, 3630}},
    // The same box at 120 dots per inch is 302 pixels.
    {"landscape at 12: 226.5 rounds to 226", kBoxAt12, 12, 640, 480, Rect{8280, 1356, 3624, 2712}},
    {"portrait at 12: 226.5 rounds to 226", kBoxAt12, 12, 300, 400, Rect{8736, 900, 2712, 3624}},
    {"square at 12", kBoxAt12, 12, 100, 100, Rect{8280, 900, 3624, 3624}},
    {"wide at 12", kBoxAt12, 12, 242, 183, Rect{8280, 1344, 3624, 2736}},
    // Nothing to show.
    {"height 0", kBoxAt15, 15, 640, 0, std::nullopt},
    {"width 0", kBoxAt15, 15, 0, 480, std::nullopt},
    {"negative width", kBoxAt15, 15, -640, 480, std::nullopt},
    {"product beyond 32 bits", kBoxAt15, 15, 10'000'000, 10'000'000, std::nullopt},
    {"fitted width beyond 16 bits", kBoxAt15, 15, 40'000, 100, std::nullopt},
    {"position beyond 16 bits", PreviewBox{8280, 32700, 242, 242}, 15, 640, 480, std::nullopt},
};

TEST(PreviewFit, PlacesThePictureAsTheTableSays) {
    for (const auto& row : kFitRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Fit(row.box, row.twips, row.w, row.h), row.expected);
    }
}

// The offset is half of what the box leaves free: (3630 - 2760) / 2 = 435 twips. The flag decides
// the axis, so the same size moves the top when the width fills and the left when it does not.
TEST(PreviewFit, CentresByTheSizeTheControlReports) {
    const TwipsPerPixel perPixel{15, 15};
    // The control took 2760 instead of 2745 (a toolkit rounding to its own grid).
    EXPECT_EQ(CentrePreview(kBoxAt15, perPixel, true, 2760)->top, 900 + 435);
    EXPECT_EQ(CentrePreview(kBoxAt15, perPixel, false, 2760)->left, 8280 + 435);
}

TEST(RecordPreviewBox, RoundsPositionAndPixelSizeHalvesToEven) {
    struct Row {
        const char* name;
        double left, top, width, height, twips;
        PreviewBox expected;
    };
    // In the halves row 8280.5 goes to 8280 and 901.5 to 902, while 3622.5 / 15 = 241.5 becomes
    // 242 and 3607.5 / 15 = 240.5 becomes 240. In the last row 40000 exceeds a 16-bit integer, and
    // with 0 twips per pixel the division has no finite result; both are recorded as 0.
    const Row rows[] = {
        {"designed box at 15", 8280, 900, 3624, 3624, 15, kBoxAt15},
        {"designed box at 12", 8280, 900, 3624, 3624, 12, kBoxAt12},
        {"halves to even", 8280.5, 901.5, 3622.5, 3607.5, 15, {8280, 902, 242, 240}},
        {"out of range recorded as 0", 40000, 900, 3624, 3624, 0, {0, 900, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeImageControl control;
        control.left = row.left, control.top = row.top;
        control.width = row.width, control.height = row.height;
        FakeScreen screen;
        screen.twipsPerPixelX = screen.twipsPerPixelY = row.twips;
        const PreviewBox box = RecordPreviewBox(control, screen);
        // Compared field by field, so that a failure names the value that is off.
        EXPECT_EQ(box.PreviewLeft, row.expected.PreviewLeft);
        EXPECT_EQ(box.PreviewTop, row.expected.PreviewTop);
        EXPECT_EQ(box.PreviewWidthPx, row.expected.PreviewWidthPx);
        EXPECT_EQ(box.PreviewHeightPx, row.expected.PreviewHeightPx);
    }
}

// Remembers how many bytes each read asked for.
class CountingFileSystem : public FakeFileSystem {
public:
    // Mutable because ReadFile is const and still has to log.
    mutable std::vector<std::size_t> asked;
    std::optional<std::string> ReadFile(const std::string& path,
                                        std::size_t maxBytes) const override {
        // Logged before the read, so an attempt that yields nothing counts as well.
        asked.push_back(maxBytes);
        return FakeFileSystem::ReadFile(path, maxBytes);
    }
};

class ShowPreviewTest : public ::testing::Test {
protected:
    const std::string path = "/prog/SPLASH1.DAT";
    CountingFileSystem files;
    FakeImageControl imgPreview;
    FakeScreen screen;

    void Show() { ShowPreview(imgPreview, screen, files, kBoxAt15, path); }
    Rect Placed() const {
        return {imgPreview.left, imgPreview.top, imgPreview.width, imgPreview.height};
    }

    // Shows `path` in a fresh control that held another picture and checks that the control was
    // handed nothing, shows nothing and stays on the designed rectangle.
    void ExpectNothingShownInPlace() {
        FakeImageControl control;
        // The earlier picture makes the check for an empty control mean something: ShowPreview has
        // to clear it.
        control.picture = "/prog/EARLIER.DAT";
        ShowPreview(control, screen, files, kBoxAt15, path);
        EXPECT_TRUE(control.loads.empty());
        EXPECT_EQ(control.picture, std::nullopt);
        // A size of 3624 cannot come from the box, which would give 3630, so this shows that the
        // control was neither resized nor moved.
        EXPECT_EQ((Rect{control.left, control.top, control.width, control.height}),
                  (Rect{8280, 900, 3624, 3624}));
    }
};

TEST_F(ShowPreviewTest, FitsCentresAndLoadsABitmap) {
    files.AddFile(path, testing::BitmapBytes(testing::Bitmap(640, 480)));
    Show();
    EXPECT_EQ(Placed(), (Rect{8280, 1350, 3630, 2730}));
    EXPECT_EQ(imgPreview.picture, files.Contents(path));
    // The order matters too: the small header read comes first and decides whether the large one
    // is made at all.
    EXPECT_EQ(files.asked, (std::vector<std::size_t>{kBitmapHeaderBytes, kMaxBitmapFileBytes}))
        << "the header, then the whole file once";
}

TEST_F(ShowPreviewTest, AFileThatIsNoBitmapIsNeverReadWhole) {
    std::string large(4 * 1024 * 1024, 'x');
    // Overwrites the first six bytes and keeps the length, so the file is large but has the wrong
    // signature.
    large.replace(0, 6, "GIF89a");
    files.AddFile(path, large);
    ExpectNothingShownInPlace();
    EXPECT_EQ(files.asked, std::vector<std::size_t>{kBitmapHeaderBytes});
}

TEST_F(ShowPreviewTest, ShowsATopDownBitmapFittedByItsHeight) {
    files.AddFile(path, testing::BitmapBytes(testing::TopDownBitmap(300, 400)));
    Show();
    // Height fills: 242 * 300 / 400 = 181.5 gives 182 pixels, or 2730 twips, and the left edge
    // moves in by (3630 - 2730) / 2 = 450.
    EXPECT_EQ(Placed(), (Rect{8730, 900, 2730, 3630}));
    EXPECT_EQ(imgPreview.picture, files.Contents(path));
}

TEST_F(ShowPreviewTest, LeavesThePreviewEmptyAndInPlaceWhenThereIsNothingToShow) {
    const std::string bitmap = testing::BitmapBytes(testing::Bitmap(640, 480));
    struct Row {
        const char* name;
        std::optional<std::string> contents;  // nullopt: no file
    };
    // A bitmap's height occupies bytes 22 to 25 counted from 0, so the first 25 bytes stop one
    // short of it. For 100,000 by 1, a picture as high as the box would be 242 * 100,000 pixels
    // wide, far beyond 16 bits.
    const Row rows[] = {
        {"missing file", std::nullopt},
        {"lower-case signature", "bm" + bitmap.substr(2)},
        {"fewer than 2 bytes", "B"},
        {"ends before the height", bitmap.substr(0, 25)},
        {"height 0", testing::BitmapHeaders(testing::Bitmap(640, 0))},
        {"fitted width beyond 16 bits", testing::BitmapHeaders(testing::Bitmap(100'000, 1))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears away the file of the row before; without this the missing-file row would depend
        // on its place in the table.
        files.Remove(path);
        if (row.contents) {
            files.AddFile(path, *row.contents);
        }
        ExpectNothingShownInPlace();
    }
}

TEST_F(ShowPreviewTest, LeavesThePreviewEmptyWhenThePictureCannotBeLoaded) {
    const std::string bitmap = testing::BitmapBytes(testing::Bitmap(640, 480));
    files.AddFile(path, bitmap);
    // The fake refuses by content, so the file passes every check and fails only in the control.
    // The single entry in loads shows that it did get that far and was not tried twice.
    imgPreview.unloadable.insert(bitmap);
    Show();
    EXPECT_EQ(imgPreview.loads, std::vector<std::string>{bitmap});
    EXPECT_EQ(imgPreview.picture, std::nullopt);
}

// The control is handed only a file that can hold the picture its header claims; the rest never
// reaches a loader, whichever toolkit's.
TEST_F(ShowPreviewTest, NeverHandsTheControlABitmapItsFileCannotHold) {
    struct Row {
        const char* name;
        std::string contents;
        bool unreadable = false;
    };
    const std::string whole = testing::BitmapBytes(testing::Bitmap(640, 480));
    // The first two rows claim more pixel data than the file has, the second by a single byte. The
    // oversized claim is made with headers alone, which spares the test 72 million pixels.
    const std::vector<Row> rows = {
        {"headers without their pixels", testing::BitmapHeaders(testing::Bitmap(640, 480))},
        {"last pixel byte missing", whole.substr(0, whole.size() - 1)},
        {"a claim beyond the pixel limit",
         testing::BitmapHeaders(testing::TopDownBitmap(8000, 9000))},
        {"a file that cannot be read", whole, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        files.Remove(path);
        // For this row only the path is registered as unreadable; its contents play no part.
        if (row.unreadable) {
            files.AddUnreadable(path);
        } else {
            files.AddFile(path, row.contents);
        }
        ExpectNothingShownInPlace();
    }
}

// A file that becomes `then` right after it was read whole, as one swapped by whoever can write the
// program's folder.
class SwappingFileSystem : public CountingFileSystem {
public:
    // While this is empty the file stays as it is.
    std::optional<std::string> then;
    std::optional<std::string> ReadFile(const std::string& path,
                                        std::size_t maxBytes) const override {
        // Read before the swap, so the caller gets the old bytes and only a later read would see
        // the new ones.
        auto read = CountingFileSystem::ReadFile(path, maxBytes);
        // The size asked for tells the whole read from the header read, so the header and the
        // whole file both come from the first version.
        if (then && maxBytes == kMaxBitmapFileBytes) {
            // ReadFile is const, but the swap has to change the file system. The cast is valid
            // only while the object itself is not declared const, as in the test below.
            const_cast<SwappingFileSystem*>(this)->AddFile(path, *then);
        }
        return read;
    }
};

// The control decodes the very bytes that were checked; the file is not read again, and what it
// holds by then, or its size, changes nothing.
TEST(ShowPreview, HandsTheControlTheBytesItReadAndCheckedOnly) {
    const std::string path = "/prog/SPLASH1.DAT";
    const std::string checked = testing::BitmapBytes(testing::Bitmap(640, 480));
    struct Row {
        const char* name;
        std::string then;
    };
    const std::vector<Row> rows = {
        {"another bitmap", testing::BitmapBytes(testing::Bitmap(2, 2))},
        {"headers claiming more than the file holds",
         testing::BitmapHeaders(testing::TopDownBitmap(8000, 8000))},
        {"not a bitmap", "GIF89a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SwappingFileSystem files;
        files.AddFile(path, checked);
        files.then = row.then;
        files.sizeUnknown.insert(path);
        FakeImageControl control;
        const FakeScreen screen;
        ShowPreview(control, screen, files, kBoxAt15, path);
        // One load, with the bytes from before the swap. A second read or a load by path would
        // bring in the replacement.
        EXPECT_EQ(control.loads, std::vector<std::string>{checked});
        EXPECT_EQ(control.picture, checked);
        EXPECT_EQ(files.asked, (std::vector<std::size_t>{kBitmapHeaderBytes, kMaxBitmapFileBytes}))
            << "the header, then one whole read";
    }
}

// A file system that tells a file's state: the answers in turn, the last one repeated.
class StatefulFileSystem : public CountingFileSystem {
public:
    // Must never be empty: size() - 1 would wrap round and the index would run past the end. The
    // single default answer describes a file that does not change.
    std::vector<std::string> states = {"1"};
    std::string FileState(const std::string&) const override {
        // With the answers 1, 2, 3 the calls get 1, 2, 3, 3 and so on, because the index stops at
        // the last entry while the counter runs on.
        return states[std::min(next_++, states.size() - 1)];
    }
    void Answer(std::vector<std::string> answers) {
        states = std::move(answers);
        // Without the reset a new list would be entered at the place the old one had reached.
        next_ = 0;
    }

private:
    mutable std::size_t next_ = 0;
};

// A control that keeps the picture it decoded last, by the name it was given.
class KeepingImageControl : public FakeImageControl {
public:
    // Held apart from `picture`, so that the decoded picture outlasts ClearPicture and can be
    // shown again.
    std::optional<std::string> kept;
    std::string name;
    int shownAgain = 0;

    bool LoadPicture(std::string bytes) override {
        // New bytes have no name until NamePicture gives them one. An old name left here would let
        // a later request for the old file show the new picture.
        name.clear();
        const bool loaded = FakeImageControl::LoadPicture(std::move(bytes));
        kept = picture;
        return loaded;
    }
    void NamePicture(const std::string& given) override {
        // When the load left no picture there is nothing to name, so the name stays empty.
        if (kept) {
            name = given;
        }
    }
    bool HasPicture(const std::string& asked) const override {
        // An empty name means unnamed and so never matches, not even another empty one.
        return kept && !asked.empty() && asked == name;
    }
    bool ShowPictureAgain(const std::string& asked) override {
        if (!HasPicture(asked)) {
            return false;
        }
        // Counts only the times the kept picture was really put back; a refused request returns
        // before this.
        ++shownAgain;
        picture = kept;
        return true;
    }
};

class ShowAgainTest : public ::testing::Test {
protected:
    const std::string path = "/prog/SPLASH1.DAT";
    const std::string bitmap = testing::BitmapBytes(testing::Bitmap(640, 480));
    StatefulFileSystem files;
    KeepingImageControl imgPreview;
    FakeScreen screen;

    // The base fixture's file is in place before each test, with the state "1" until a test
    // scripts other answers.
    void SetUp() override { files.AddFile(path, bitmap); }
    void Show() { ShowPreview(imgPreview, screen, files, kBoxAt15, path); }
};

TEST_F(ShowAgainTest, AnUnchangedFileIsShownAgainWithOnlyItsHeaderRead) {
    Show();
    ASSERT_EQ(imgPreview.loads, std::vector<std::string>{bitmap});
    // Empties what is shown, so that the picture found after the next Show must have been put back
    // by it.
    imgPreview.ClearPicture();
    Show();
    EXPECT_EQ(imgPreview.loads.size(), 1u) << "not decoded again";
    EXPECT_EQ(imgPreview.shownAgain, 1);
    EXPECT_EQ(imgPreview.picture, bitmap);
    EXPECT_EQ(files.asked, (std::vector<std::size_t>{kBitmapHeaderBytes, kMaxBitmapFileBytes,
                                                     kBitmapHeaderBytes}))
        << "the header only, for the fit";
    EXPECT_EQ((Rect{imgPreview.left, imgPreview.top, imgPreview.width, imgPreview.height}),
              (Rect{8280, 1350, 3630, 2730}));

    const std::string other = testing::BitmapBytes(testing::Bitmap(300, 400));
    files.AddFile(path, other);
    // The state is scripted, so replacing the contents does not change it; the new answer is what
    // tells ShowPreview that the kept picture is out of date.
    files.Answer({"2"});
    Show();
    EXPECT_EQ(imgPreview.loads, (std::vector<std::string>{bitmap, other})) << "changed: read whole";
    EXPECT_EQ(imgPreview.shownAgain, 1);
}

// Bytes are named by the file's state only when it was the same before and after they were read;
// a file that changes while its header is read is read whole after all.
TEST_F(ShowAgainTest, AFileThatChangesWhileItIsReadIsReadWholeAgain) {
    // The answers differ from one question to the next, so the states before and after the whole
    // read cannot agree.
    files.Answer({"1", "2", "3"});
    Show();
    EXPECT_EQ(imgPreview.name, "") << "changed during the read: not named";
    // Now the state holds still. The picture from the first Show has no name and cannot be used
    // again, so the file is decoded a second time, and this time it is named.
    files.Answer({"3"});
    Show();
    EXPECT_EQ(imgPreview.loads.size(), 2u);
    // The next step needs a named picture; without one its whole read would happen anyway and
    // prove nothing.
    ASSERT_NE(imgPreview.name, "");

    // The first answer still fits the kept picture, the next no longer does. The picture must not
    // be shown again on the strength of the first answer alone, so a third whole read follows.
    files.Answer({"3", "4"});
    Show();
    EXPECT_EQ(imgPreview.loads.size(), 3u) << "changed while the header was read";
    EXPECT_EQ(imgPreview.shownAgain, 0);
    EXPECT_EQ(files.asked, (std::vector<std::size_t>{kBitmapHeaderBytes, kMaxBitmapFileBytes,
                                                     kBitmapHeaderBytes, kMaxBitmapFileBytes,
                                                     kBitmapHeaderBytes, kMaxBitmapFileBytes}));
}

}  // namespace
}  // namespace splash
