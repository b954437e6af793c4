/*
 * Drives the form through its buttons, Undo, Redo and drops, and checks that the order in
 * lstRight, its selection and the preview go back and forth with the history. A table-driven test
 * plays short text actions through Play on one form per case, so a step starts from whatever the
 * earlier ones left. Expected orders leave out the placeholder entry, which the test appends as
 * image number 0 before comparing. A longer test then undoes and redoes a large history, and the
 * last one checks what OK writes after an undo.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/FormHarness.h"
#include "support/ListBoxContents.h"

namespace splash {
namespace {

using testing::FormHarness;
using testing::ListData;

// Image numbers in the orders are 1-based positions in this list: 3 means SPLASH3.DAT, and 0 is
// kept for the placeholder entry.
const std::vector<std::string> kImages = {"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"};

// The window over three images with lstRight holding `order` and the placeholder entry.
void Arrange(FormHarness& h, const std::vector<std::int32_t>& order, int rightSelected,
             int leftSelected) {
    h.LoadWithOrder(kImages, order, rightSelected, leftSelected);
}

// One action of a sequence, and lstRight after it: its images (without the placeholder entry),
// its selection, and the Clicks the action raised on it.
//   add, remove, up, down, reset, undo, redo: the buttons and keys
//   left N / right N: the user selects entry N of that list
//   drop-left L M: lstLeft entry L dropped on lstRight at mark M
//   drop-move R M: lstRight entry R dropped within lstRight at mark M
//   drop-out R: lstRight entry R dropped on lstLeft
struct Action {
    const char* action;
    std::vector<std::int32_t> order;
    int selected;
    // Counted for this action alone; 0 also means that the preview isn't compared after it.
    int clicks;
};

struct HistoryCase {
    const char* name;
    std::vector<std::int32_t> order;
    // An index into lstRight: -1 selects nothing, and the size of `order` selects the placeholder,
    // as 2 does with {1, 2}.
    int rightSelected;
    int leftSelected;
    std::vector<Action> actions;
};

// Splits the text into a verb and up to two numbers. Numbers that are absent stay 0, so "undo" and
// "drop-out 1" parse without special handling.
void Play(FormHarness& h, const std::string& action) {
    std::istringstream in(action);
    std::string verb;
    int a = 0;
    int b = 0;
    in >> verb >> a >> b;
    FrmSelect& f = *h.form;
    if (verb == "add") {
        f.cmdFromLeft_Click();
    } else if (verb == "remove") {
        f.cmdFromRight_Click();
    } else if (verb == "up") {
        f.cmdUp_Click();
    } else if (verb == "down") {
        f.cmdDown_Click();
    } else if (verb == "reset") {
        f.cmdReset_Click();
    } else if (verb == "undo") {
        f.Undo();
    } else if (verb == "redo") {
        f.Redo();
    } else if (verb == "left") {
        h.lstLeft.UserClick(a);
    } else if (verb == "right") {
        h.lstRight.UserClick(a);
    } else if (verb == "drop-left") {
        f.Drop(OrderList::lstLeft, a, OrderList::lstRight, b);
    } else if (verb == "drop-move") {
        // The mark counts positions before the entry is taken out: "drop-move 0 4" on {1, 3, 2, 1}
        // drops in front of the placeholder, giving {3, 2, 1, 1} with the moved entry at index 3.
        f.Drop(OrderList::lstRight, a, OrderList::lstRight, b);
    } else if (verb == "drop-out") {
        f.Drop(OrderList::lstRight, a, OrderList::lstLeft, 0);
    } else {
        // FAIL returns from Play only, so the caller still goes on to its comparisons for this
        // step.
        FAIL() << "unknown action " << action;
    }
}

// The picture the preview must show for lstRight's selection; nullopt for none.
std::optional<std::string> ExpectedPreview(FormHarness& h) {
    const int selected = h.lstRight.ListIndex();
    // The index is tested first so that ItemData is not asked for entry -1; no selection and the
    // placeholder both end as 0, which means no picture.
    const std::int32_t image = selected < 0 ? 0 : h.lstRight.ItemData(selected);
    if (image == 0) {
        return std::nullopt;
    }
    return h.ImageBytes(kImages[static_cast<std::size_t>(image - 1)]);
}

TEST(Undo, SequencesOfChangesUndoneAndRedone) {
    // A Click and a history step are separate things: resetting {1, 2, 3} with entry 0 selected
    // raises a Click, yet the undo after it has nothing to take back. Undo restores the selection
    // from just before the change, and redo the one from just after it: "remove" at entry 2
    // followed by "right 0" is undone to selection 2, not 0.
    const HistoryCase cases[] = {
        {"undo and redo an add at the end",
         {1, 2},
         2,
         2,
         {{"add", {1, 2, 3}, 3, 1},
          {"undo", {1, 2}, 2, 1},
          {"redo", {1, 2, 3}, 3, 1},
          {"redo", {1, 2, 3}, 3, 0},
          {"undo", {1, 2}, 2, 1},
          {"undo", {1, 2}, 2, 0}}},
        {"undo a remove brings the entry back selected as before",
         {1, 2, 3},
         1,
         0,
         {{"remove", {1, 3}, 1, 1}, {"undo", {1, 2, 3}, 1, 1}, {"redo", {1, 3}, 1, 1}}},
        {"moves undone one at a time",
         {1, 2, 3},
         2,
         0,
         {{"up", {1, 3, 2}, 1, 1},
          {"up", {3, 1, 2}, 0, 1},
          {"undo", {1, 3, 2}, 1, 1},
          {"undo", {1, 2, 3}, 2, 1},
          {"redo", {1, 3, 2}, 1, 1},
          {"down", {1, 2, 3}, 2, 1},
          {"undo", {1, 3, 2}, 1, 1}}},
        {"reset is one step that gives back the composed order",
         {3, 3, 1},
         1,
         2,
         {{"reset", {1, 2, 3}, 0, 1},
          {"undo", {3, 3, 1}, 1, 1},
          {"redo", {1, 2, 3}, 0, 1},
          {"undo", {3, 3, 1}, 1, 1}}},
        {"a new change drops the steps that could be redone",
         {1},
         1,
         1,
         {{"add", {1, 2}, 2, 1},
          {"undo", {1}, 1, 1},
          {"left 2", {1}, 1, 0},
          {"add", {1, 3}, 2, 1},
          {"redo", {1, 3}, 2, 0},
          {"undo", {1}, 1, 1},
          {"undo", {1}, 1, 0}}},
        {"refusals are no steps",
         {1, 2},
         2,
         -1,
         {{"remove", {1, 2}, 2, 0},
          {"up", {1, 2}, 2, 0},
          {"add", {1, 2}, 2, 0},
          {"undo", {1, 2}, 2, 0}}},
        {"undo selects what was selected before the change, not what the user chose since",
         {1, 2, 3},
         0,
         0,
         {{"right 2", {1, 2, 3}, 2, 1},
          {"remove", {1, 2}, 2, 1},
          {"right 0", {1, 2}, 0, 1},
          {"undo", {1, 2, 3}, 2, 1},
          {"redo", {1, 2}, 2, 1}}},
        {"reset of the default order with the first entry selected is no step",
         {1, 2, 3},
         0,
         0,
         {{"reset", {1, 2, 3}, 0, 1}, {"undo", {1, 2, 3}, 0, 0}}},
        {"an add with nothing selected comes back with nothing selected",
         {1, 2},
         -1,
         2,
         {{"add", {3, 1, 2}, 0, 1}, {"undo", {1, 2}, -1, 1}, {"redo", {3, 1, 2}, 0, 1}}},
        {"each drop is one step",
         {1, 2},
         0,
         0,
         {{"drop-left 2 1", {1, 3, 2}, 1, 1},
          {"drop-left 0 3", {1, 3, 2, 1}, 4, 1},
          {"drop-move 0 4", {3, 2, 1, 1}, 3, 1},
          {"drop-out 1", {3, 1, 1}, 1, 1},
          {"undo", {3, 2, 1, 1}, 3, 1},
          {"undo", {1, 3, 2, 1}, 4, 1},
          {"undo", {1, 3, 2}, 1, 1},
          {"undo", {1, 2}, 0, 1},
          {"redo", {1, 3, 2}, 1, 1},
          {"redo", {1, 3, 2, 1}, 4, 1},
          {"redo", {3, 2, 1, 1}, 3, 1},
          {"redo", {3, 1, 1}, 1, 1}}},
        {"refused drops are no steps",
         {1, 2},
         0,
         0,
         {{"drop-move 0 0", {1, 2}, 0, 0},
          {"drop-move 0 1", {1, 2}, 0, 0},
          {"drop-move 2 0", {1, 2}, 0, 0},
          {"drop-left 5 0", {1, 2}, 0, 0},
          {"undo", {1, 2}, 0, 0}}},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case keeps one case's history from being undone in the next.
        FormHarness h;
        Arrange(h, c.order, c.rightSelected, c.leftSelected);
        for (const Action& step : c.actions) {
            SCOPED_TRACE(step.action);
            // Clears the Clicks of loading and of earlier steps, so that clickCount belongs to
            // this action.
            h.ResetCounters();
            Play(h, step.action);
            std::vector<std::int32_t> expected = step.order;
            expected.push_back(0);
            EXPECT_EQ(ListData(h.lstRight), expected);
            EXPECT_EQ(h.lstRight.ListIndex(), step.selected);
            EXPECT_EQ(h.lstRight.clickCount, step.clicks);
            // Without a Click on lstRight the preview need not match its selection, for instance
            // after "left 2", which acts on the other list.
            if (step.clicks > 0) {
                EXPECT_EQ(h.imgPreview.picture, ExpectedPreview(h)) << "the preview follows";
            }
        }
    }
}

// Builds a long history from adds, moves and resets, walks it back until an Undo raises no Click,
// then redoes it and compares with the state noted before.
TEST(Undo, AThousandChangesAreAllUndoneAndRedone) {
    FormHarness h;
    Arrange(h, {}, 0, 0);
    for (int i = 0; i < 1000; ++i) {
        h.lstLeft.UserClick(i % 3);
        h.form->cmdFromLeft_Click();
        if (i % 2 == 1) {
            h.form->cmdUp_Click();
        }
        // Keeps the list short while the history goes on growing; the count includes the
        // placeholder.
        if (h.lstRight.ListCount() >= 200) {
            h.form->cmdReset_Click();
        }
    }
    const auto composed = ListData(h.lstRight);
    const int selected = h.lstRight.ListIndex();
    int undone = 0;
    h.ResetCounters();
    // Goes on while every Undo has raised exactly one Click. The Undo that finds nothing left is
    // counted too, so after N steps taken back `undone` is N + 1.
    while (h.lstRight.clickCount == undone) {
        h.form->Undo();
        ++undone;
    }
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{0}));
    // A lower bound, because moves and resets that took effect add steps to those of the adds.
    EXPECT_GE(undone, 1000);
    // Runs once more than there are steps, so the last Redo has nothing to do and must leave the
    // list as it is.
    for (int i = 0; i < undone; ++i) {
        h.form->Redo();
    }
    EXPECT_EQ(ListData(h.lstRight), composed);
    EXPECT_EQ(h.lstRight.ListIndex(), selected);
}

TEST(Undo, OkSavesTheOrderAsUndoLeftIt) {
    FormHarness h;
    Arrange(h, {1, 2}, 0, 0);
    // The reset turns {1, 2} into {1, 2, 3}, so there is a real change for Undo to take back.
    h.form->cmdReset_Click();
    h.form->Undo();
    h.form->cmdOK_Click();
    EXPECT_TRUE(h.window.Ended());
    // Sequence3=0 is what tells the restored {1, 2} from the reset order, which has image 3 in
    // that place.
    EXPECT_EQ(h.Ini(),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=1\r\nSequence2=2\r\n"
              "Sequence3=0\r\n");
}

}  // namespace
}  // namespace splash
