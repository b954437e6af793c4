#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/FormHarness.h"
#include "support/ListBoxContents.h"

namespace splash {
namespace {

using testing::FormHarness;
using testing::ListData;

// Three images, the full show order in lstRight with its second entry selected and the third
// image selected on the left: every button changes something from here.
void Arrange(FormHarness& h) {
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"});
    h.Load();
    h.form->cmdReset_Click();
    h.lstRight.SetListIndex(1);
    h.lstLeft.SetListIndex(2);
}

// What a button's handler can change.
struct Outcome {
    std::vector<std::int32_t> order;
    int selected = -1;
    int ended = 0;
    std::size_t messages = 0;
    std::optional<std::string> ini;
    bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const FormHarness& h) {
    return Outcome{ListData(h.lstRight), h.lstRight.ListIndex(), h.window.endProgramCount,
                   h.window.messages.size(), h.Ini()};
}

const std::string kSavedInOrder =
    "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=1\r\nSequence2=2\r\n"
    "Sequence3=3\r\nSequence4=0\r\n";

struct ClickCase {
    const char* button;
    Outcome outcome;
};

// Each button by its name, from the arrangement above: order 1, 2, 3, entry 1 (image 2) selected
// on the right, image 3 on the left.
TEST(ClickButton, RunsTheHandlerOfTheButtonNamed) {
    const std::vector<ClickCase> cases = {
        {"cmdOK", {{1, 2, 3, 0}, 1, 1, 0, kSavedInOrder}},
        {"cmdCancel", {{1, 2, 3, 0}, 1, 1, 0, std::nullopt}},
        {"cmdFromLeft", {{1, 3, 2, 3, 0}, 1, 0, 0, std::nullopt}},
        {"cmdFromRight", {{1, 3, 0}, 1, 0, 0, std::nullopt}},
        {"cmdReset", {{1, 2, 3, 0}, 0, 0, 0, std::nullopt}},
        {"cmdUp", {{2, 1, 3, 0}, 0, 0, 0, std::nullopt}},
        {"cmdDown", {{1, 3, 2, 0}, 2, 0, 0, std::nullopt}},
    };
    ASSERT_EQ(cases.size(), kButtonClicks.size()) << "a case for every button of the window";
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.button);
        FormHarness h;
        Arrange(h);
        EXPECT_TRUE(h.form->ClickButton(c.button));
        EXPECT_EQ(OutcomeOf(h), c.outcome);
    }
}

TEST(ClickButton, RunsNothingForANameThatIsNoButton) {
    // Near misses are included: matching is exact, so a wrong case or the handler's own name finds
    // nothing.
    for (const char* name : {"", "lstLeft", "imgPreview", "Frame1", "CMDOK", "cmdOK_Click"}) {
        SCOPED_TRACE(name);
        FormHarness h;
        Arrange(h);
        const Outcome before = OutcomeOf(h);
        EXPECT_FALSE(h.form->ClickButton(name));
        EXPECT_EQ(OutcomeOf(h), before);
    }
}

}  // namespace
}  // namespace splash
