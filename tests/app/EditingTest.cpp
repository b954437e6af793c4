/*
 * Runs the handlers of the editing buttons on windows with a known order and selection, then
 * checks the resulting order, the selection, the Clicks raised and the preview. A table covers
 * Add, Remove, Reset, Up and Down together with the cases in which they must do nothing; the later
 * tests cover runs of Adds, the limit on entries, double-clicks and the preview. In lstRight an
 * entry's data is its image number counted from 1, and the placeholder, always last, has 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FormHarness.h"
#include "support/ListBoxContents.h"

namespace splash {
namespace {

using testing::FormHarness;
using testing::ListData;
using testing::ListTexts;

const std::vector<std::string> kImages = {"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"};

// The window over three images with lstRight holding `order` and the placeholder entry.
void Arrange(FormHarness& h, const std::vector<std::int32_t>& order, int rightSelected,
             int leftSelected) {
    h.LoadWithOrder(kImages, order, rightSelected, leftSelected);
}

// lstRight's texts must always agree with its ItemData: image entries and the placeholder last.
void ExpectConsistent(const FakeListBox& list) {
    const auto data = ListData(list);
    const auto texts = ListTexts(list);
    // back() on an empty vector is undefined, so the check stops here. ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.back(), 0);
    EXPECT_EQ(texts.back(), "");
    // Stops before the placeholder, whose 0 would index kImages at -1.
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        // Image 3 is kImages[2] and is listed as " SPLASH3.DAT", with a leading space.
        EXPECT_EQ(texts[i], " " + kImages[static_cast<std::size_t>(data[i] - 1)]);
    }
}

struct EditCase {
    const char* name;
    std::vector<std::int32_t> order;
    // An index, not an image number, and -1 selects nothing. An index equal to the length of
    // `order` selects the placeholder, as 1 does for {1}.
    int rightSelected;
    int leftSelected;
    std::function<void(FrmSelect&)> operation;
    std::vector<std::int32_t> expectedOrder;  // without the placeholder entry
    int expectedSelected;
    // Clicks raised on lstRight: 1 for an operation that took effect, 0 for one that did nothing.
    // A refused operation must not even select its entry again.
    int expectedClicks;
};

void Add(FrmSelect& f) {
    f.cmdFromLeft_Click();
}
void Remove(FrmSelect& f) {
    f.cmdFromRight_Click();
}
void Reset(FrmSelect& f) {
    f.cmdReset_Click();
}
void Up(FrmSelect& f) {
    f.cmdUp_Click();
}
void Down(FrmSelect& f) {
    f.cmdDown_Click();
}

// Add inserts at the selected index, or at 0 when nothing is selected. A new entry takes the
// selection unless it went in above the placeholder, which then stays selected one row lower.
// Remove keeps the index, so the entry below moves into the selection: removing row 1 of {1, 2}
// leaves row 1, now the placeholder. Up and Down carry the selection along with the moved image
// and never move it past the placeholder.
TEST(Editing, EachOperationAndItsGuards) {
    const EditCase cases[] = {
        {"add with the placeholder selected appends and keeps it selected",
         {1},
         1,
         2,
         Add,
         {1, 3},
         2,
         1},
        {"add to an empty order goes above the placeholder", {}, 0, 1, Add, {2}, 1, 1},
        {"add with an image selected goes above it and takes the selection",
         {1, 2},
         1,
         0,
         Add,
         {1, 1, 2},
         1,
         1},
        {"add with nothing selected on the right goes to the top",
         {1, 2},
         -1,
         2,
         Add,
         {3, 1, 2},
         0,
         1},
        {"add with nothing selected on the left does nothing", {1, 2}, 0, -1, Add, {1, 2}, 0, 0},
        {"add of an image already in the order adds it again", {2}, 0, 1, Add, {2, 2}, 0, 1},
        {"remove the top entry selects the one below", {1, 2, 3}, 0, 0, Remove, {2, 3}, 0, 1},
        {"remove the last image selects the placeholder", {1, 2}, 1, 0, Remove, {1}, 1, 1},
        {"remove on the placeholder does nothing", {1, 2}, 2, 0, Remove, {1, 2}, 2, 0},
        {"remove with nothing selected does nothing", {1, 2}, -1, 0, Remove, {1, 2}, -1, 0},
        {"remove with only the placeholder does nothing", {}, 0, 0, Remove, {}, 0, 0},
        {"reset puts every image once in catalogue order", {3, 3, 1}, 1, 2, Reset, {1, 2, 3}, 0, 1},
        {"reset of an empty order", {}, 0, 1, Reset, {1, 2, 3}, 0, 1},
        {"up on position 1 swaps the top two", {1, 2, 3}, 1, 0, Up, {2, 1, 3}, 0, 1},
        {"up on the last image", {1, 2, 3}, 2, 0, Up, {1, 3, 2}, 1, 1},
        {"up on the top entry does nothing", {1, 2, 3}, 0, 0, Up, {1, 2, 3}, 0, 0},
        {"up on the placeholder does nothing", {1, 2, 3}, 3, 0, Up, {1, 2, 3}, 3, 0},
        {"up with nothing selected does nothing", {1, 2, 3}, -1, 0, Up, {1, 2, 3}, -1, 0},
        {"down on the second-to-last image", {1, 2, 3}, 1, 0, Down, {1, 3, 2}, 2, 1},
        {"down on the top entry", {1, 2, 3}, 0, 0, Down, {2, 1, 3}, 1, 1},
        {"down on the last image does nothing", {1, 2, 3}, 2, 0, Down, {1, 2, 3}, 2, 0},
        {"down on the placeholder does nothing", {1, 2, 3}, 3, 0, Down, {1, 2, 3}, 3, 0},
        {"down with nothing selected does nothing", {1, 2, 3}, -1, 0, Down, {1, 2, 3}, -1, 0},
        {"down with only the placeholder does nothing", {}, 0, 0, Down, {}, 0, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        Arrange(h, c.order, c.rightSelected, c.leftSelected);
        c.operation(*h.form);

        // The table leaves out the placeholder, which ListData reports as a final 0.
        std::vector<std::int32_t> expected = c.expectedOrder;
        expected.push_back(0);
        EXPECT_EQ(ListData(h.lstRight), expected);
        ExpectConsistent(h.lstRight);
        EXPECT_EQ(h.lstRight.ListIndex(), c.expectedSelected);
        EXPECT_EQ(h.lstRight.clickCount, c.expectedClicks);
        // Editing the show order must raise no Click on lstLeft, nor change its selection or
        // contents.
        EXPECT_EQ(h.lstLeft.clickCount, 0);
        EXPECT_EQ(h.lstLeft.ListIndex(), c.leftSelected) << "lstLeft's selection never moves";
        EXPECT_EQ(ListData(h.lstLeft), (std::vector<std::int32_t>{1, 2, 3}));
    }
}

TEST(Editing, SuccessiveAddsWithThePlaceholderSelectedAppendInOrder) {
    FormHarness h;
    Arrange(h, {}, 0, 0);
    // Rows 2, 0 and 1 are images 3, 1 and 2. The placeholder stays selected and moves down from 0
    // to 3, so each image lands after the one before.
    for (int left : {2, 0, 1}) {
        h.lstLeft.SetListIndex(left);
        h.form->cmdFromLeft_Click();
    }
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{3, 1, 2, 0}));
    EXPECT_EQ(h.lstRight.ListIndex(), 3);
    // Selecting the placeholder empties the preview after every Add.
    EXPECT_FALSE(h.imgPreview.picture.has_value());
}

// Unlike with the placeholder, each new entry takes the selection, so the next Add goes above it:
// {1} becomes {2, 1} and then {3, 2, 1}.
TEST(Editing, SuccessiveAddsAboveAnImageStackUpward) {
    FormHarness h;
    Arrange(h, {1}, 0, 1);
    h.form->cmdFromLeft_Click();
    h.lstLeft.SetListIndex(2);
    h.form->cmdFromLeft_Click();
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(h.lstRight.ListIndex(), 0);
    EXPECT_EQ(h.imgPreview.picture, h.ImageBytes("SPLASH3.DAT"));
}

TEST(Editing, AddStopsAt256EntriesWhileResetIsNotCapped) {
    FormHarness h;
    std::vector<std::string> names;
    // 300 images let Reset go past the limit of 256. The numbers 1001 to 1300 all have four
    // digits, so order by name and order by number agree.
    for (int i = 1; i <= 300; ++i) {
        names.push_back("SPLASH" + std::to_string(1000 + i) + ".DAT");
    }
    h.AddImages(names);
    h.Load();
    h.form->cmdReset_Click();
    // The 300 images and the placeholder.
    EXPECT_EQ(h.lstRight.ListCount(), 301);

    h.ResetCounters();
    h.form->cmdFromLeft_Click();
    EXPECT_EQ(h.lstRight.ListCount(), 301) << "Add is refused";
    EXPECT_EQ(h.lstRight.clickCount, 0);

    // Bring it down to 255 entries: one Add is accepted, the next refused.
    h.lstRight.SetListIndex(0);
    // Row 0 stays selected after each Remove, so every click takes out one more image.
    while (h.lstRight.ListCount() > 255) {
        h.form->cmdFromRight_Click();
    }
    // The limit counts the placeholder: 255 entries are 254 images, and this Add makes the list
    // full at 256.
    h.form->cmdFromLeft_Click();
    EXPECT_EQ(h.lstRight.ListCount(), 256);
    h.form->cmdFromLeft_Click();
    EXPECT_EQ(h.lstRight.ListCount(), 256);
    // The accepted Add left its new entry selected at row 0, so Down takes the selection to 1.
    h.form->cmdDown_Click();
    EXPECT_EQ(h.lstRight.ListIndex(), 1) << "Down still works at the cap";
}

TEST(Editing, DoubleClicksAddAndRemove) {
    FormHarness h;
    Arrange(h, {1, 2}, 2, 0);
    // The placeholder at row 2 is selected in lstRight, so image 3 is appended.
    h.lstLeft.UserDblClick(2);
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{1, 2, 3, 0}));

    h.lstRight.UserDblClick(0);
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{2, 3, 0}));
    EXPECT_EQ(h.lstRight.ListIndex(), 0);

    // The list is down to 2, 3 and the placeholder, which makes row 2 the placeholder.
    h.lstRight.UserDblClick(2);
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{2, 3, 0}))
        << "a double-click on the placeholder does nothing";
}

TEST(Editing, SelectingAnEntryShowsItsImageAndThePlaceholderShowsNothing) {
    FormHarness h;
    Arrange(h, {2, 3}, 0, 0);
    h.lstRight.UserClick(1);
    EXPECT_EQ(h.imgPreview.picture, h.ImageBytes("SPLASH3.DAT"));
    h.lstRight.UserClick(2);
    EXPECT_FALSE(h.imgPreview.picture.has_value());
    h.lstLeft.UserClick(1);
    EXPECT_EQ(h.imgPreview.picture, h.ImageBytes("SPLASH2.DAT"));

    // The file goes after loading, so lstLeft still lists the image. Selecting it must clear the
    // picture of SPLASH2.DAT left by the previous click.
    h.files.Remove(h.files.InProgramFolder("SPLASH1.DAT"));
    h.lstLeft.UserClick(0);
    EXPECT_FALSE(h.imgPreview.picture.has_value()) << "a deleted image empties the preview";
}

}  // namespace
}  // namespace splash
