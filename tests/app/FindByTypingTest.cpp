#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Layout.h"
#include "support/BitmapWriter.h"
#include "support/FormHarness.h"
#include "support/ListBoxContents.h"

namespace splash {
namespace {

using testing::Bitmap;
using testing::BitmapBytes;
using testing::FormHarness;
using testing::ListData;
using Operation = FakeFormControls::Operation;

const std::vector<std::string> kImages = {"SPLASH1.DAT", "SPLASH2.DAT", "SPLASHX.DAT"};

// The bitmap of image `number` (from 1): each image is as many times 4 pixels wide.
std::string ImageBytes(int number) {
    return BitmapBytes(Bitmap(4 * number, 3));
}

// The window with every control of the layout over kImages, lstRight holding `order` and the
// placeholder entry; the first entry of each list selected.
void Start(FormHarness& h, const std::vector<std::int32_t>& order) {
    for (const ControlLayout& control : FrmSelectControls()) {
        h.controls.AddControl(control.kind, std::string(control.name));
    }
    h.LoadWithOrder(kImages, order, 0, 0);
    for (std::size_t i = 0; i < kImages.size(); ++i) {
        h.Write(h.InProgramFolder(kImages[i]), ImageBytes(static_cast<int>(i) + 1));
    }
}

FakeListBox& ListOf(FormHarness& h, OrderList list) {
    return list == OrderList::lstLeft ? h.lstLeft : h.lstRight;
}

// What the user types into which list, over the show order `order`.
struct Typing {
    OrderList list;
    std::vector<std::int32_t> order;
    std::string typed;
};

// A found entry is selected as a click on it would select it: one Click, the preview shows it, a
// screen reader is told; the show order and its history stay as they were.
TEST(FindByTyping, SelectsTheEntryFoundAsTheUsersOwnSelection) {
    struct Row {
        const char* name;
        Typing typing;
        int selected;
        int previewed;  // the image number
    };
    using enum OrderList;
    const Row rows[] = {
        {"available images", {lstLeft, {1, 2}, "splashx"}, 2, 3},
        {"the show order", {lstRight, {3, 2, 1}, "splash1"}, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormHarness h;
        Start(h, row.typing.order);
        const auto orderBefore = ListData(h.lstRight);
        FakeListBox& list = ListOf(h, row.typing.list);

        EXPECT_TRUE(h.form->TypeInList(row.typing.list, row.typing.typed, 1000));

        EXPECT_EQ(list.ListIndex(), row.selected);
        EXPECT_EQ(list.clickCount, 1);
        EXPECT_EQ(h.imgPreview.picture, ImageBytes(row.previewed));
        const auto told = h.controls.CallsOf(Operation::TellSelection);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back().position,
                  ControlPosition(row.typing.list == lstLeft ? "lstLeft" : "lstRight"));
        EXPECT_EQ(ListData(h.lstRight), orderBefore);
        h.form->Undo();
        EXPECT_EQ(ListData(h.lstRight), orderBefore) << "finding is no step to undo";
    }
}

TEST(FindByTyping, LeavesTheSelectionWhereNothingElseIsFound) {
    struct Row {
        const char* name;
        Typing typing;
        bool taken;
    };
    using enum OrderList;
    const Row rows[] = {
        {"no name begins with it", {lstLeft, {1}, "x"}, true},
        {"the selected entry is the only one that begins with it",
         {lstRight, {3, 1}, "splashx"},
         true},
        {"only the placeholder entry is left, and it is never found", {lstRight, {}, " "}, true},
        {"Enter is no search text: the toolkit keeps it", {lstLeft, {1}, "\r"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormHarness h;
        Start(h, row.typing.order);
        const auto told = h.controls.CallsOf(Operation::TellSelection).size();

        EXPECT_EQ(h.form->TypeInList(row.typing.list, row.typing.typed, 1000), row.taken);

        EXPECT_EQ(ListOf(h, row.typing.list).ListIndex(), 0);
        EXPECT_EQ(ListOf(h, row.typing.list).clickCount, 0);
        EXPECT_TRUE(h.imgPreview.loads.empty());
        EXPECT_EQ(h.controls.CallsOf(Operation::TellSelection).size(), told);
    }
}

// Each list has a search of its own: typing into one does not extend the other's.
TEST(FindByTyping, EachListSearchesOnItsOwn) {
    FormHarness h;
    Start(h, {1, 2, 3});
    h.form->TypeInList(OrderList::lstLeft, "splash", 0);
    EXPECT_EQ(h.lstLeft.ListIndex(), 1);
    h.form->TypeInList(OrderList::lstRight, "s", 100);
    EXPECT_EQ(h.lstRight.ListIndex(), 1) << "a new search, from after the selection";
    h.form->TypeInList(OrderList::lstLeft, "x", 200);
    EXPECT_EQ(h.lstLeft.ListIndex(), 2) << "\"splashx\" finds SPLASHX.DAT";
}

}  // namespace
}  // namespace splash
