/*
 * Checks that a button clicked by its name has the same effect as calling its handler directly.
 * For each entry of kButtonClicks, two windows are arranged alike: one runs the handler through
 * its member pointer, the other goes through ClickButton, and their Outcomes must match. A name
 * that is no button's must return false and leave the Outcome as it was.
 */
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

TEST(ClickButton, RunsTheHandlerOfTheButtonNamed) {
    for (const auto& entry : kButtonClicks) {
        const std::string name(entry.button);
        SCOPED_TRACE(name);
        FormHarness direct;
        Arrange(direct);
        const Outcome before = OutcomeOf(direct);
        (direct.form.get()->*entry.handler)();
        // Otherwise a ClickButton that returned true and ran nothing would pass the comparison
        // below.
        ASSERT_NE(OutcomeOf(direct), before) << "the handler must show in the outcome";

        FormHarness byName;
        Arrange(byName);
        EXPECT_TRUE(byName.form->ClickButton(name));
        EXPECT_EQ(OutcomeOf(byName), OutcomeOf(direct));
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
