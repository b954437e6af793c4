/*
 * Checks CheckDeployedOrder, which takes the text of a settings file, a flag for a file that could
 * not be read, and the number of images present, and returns findings on why the order shown may
 * differ from the one written. The table test compares just the kinds of the findings, in their
 * order, while the last test compares the full messages with their line numbers.
 */
#include "settings/OrderCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/Utf16Text.h"

namespace splash {
namespace {

using Kind = OrderFinding::Kind;

// Five images are present in every case.
constexpr std::int32_t kImages = 5;

// An order of two images, 3 and then 1, closed by a 0 in the slot after them. Cases append to it,
// so it must end with a line break.
const std::string kSaved =
    "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\nSequence1=3\r\nSequence2=1\r\n"
    "Sequence3=0\r\n";

// A file of nullopt stands for no settings file. The findings must match in number and order, so
// an empty list means that nothing may be reported.
struct CheckCase {
    const char* name;
    std::optional<std::string> file;
    std::vector<Kind> findings;
};

// Drops the message texts, so that the table does not depend on their wording.
std::vector<Kind> KindsOf(const std::vector<OrderFinding>& findings) {
    std::vector<Kind> kinds;
    for (const OrderFinding& finding : findings) {
        kinds.push_back(finding.kind);
    }
    return kinds;
}

TEST(OrderCheck, FindsWhatMakesTheShownOrderDifferFromTheWrittenOne) {
    // What ends an order decides much here. Slots after a written 0 are ignored, but slots after a
    // missing or unusable one give a single AfterOrderEnd, however many follow. Values are cut to
    // three digits first: 0004 becomes 000 and ends the order, and 1002 gives ImageAboveLimit
    // alone, without a NoSuchImage for the image it is cut to. Letter case is reported once for
    // each key.
    const std::vector<CheckCase> cases = {
        {"as the programs save it", kSaved, {}},
        {"slots after a written 0 are a longer order's leftovers", kSaved + "Sequence4=2\r\n", {}},
        {"other sections, keys and comments",
         "; fleet\n[Other]\nSequence1=9\n" + kSaved + "Delay = 5\n",
         {}},
        {"a stored order shown while Initialized is 0",
         "[Splash]\nInitialized=0\nNumImagesOnDisk=5\nSequence1=2\n",
         {}},
        {"no order stored at all", "[Splash]\nDelay=5\n", {}},
        {"no settings file", std::nullopt, {Kind::NoFile}},
        {"UTF-16",
         testing::Utf16File(u"[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\n"
                            u"Sequence1=2\r\nSequence2=0\r\n",
                            testing::ByteOrder::LittleEndian),
         {Kind::Utf16}},
        {"section in capitals",
         "[SPLASH]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=2\n",
         {Kind::SectionLetterCase}},
        {"a second section, as a tool adds it",
         "[SPLASH]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=2\n[Splash]\nSequence1=4\n",
         {Kind::SectionLetterCase, Kind::SecondSection}},
        {"keys in lower case, as configparser writes them",
         "[Splash]\ninitialized = 1\nnumimagesondisk = 5\nsequence1 = 2\n",
         {Kind::KeyLetterCase, Kind::KeyLetterCase, Kind::KeyLetterCase}},
        {"a key written twice",
         "[Splash]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=2\n"
         "Sequence1=4\n",
         {Kind::SecondKey}},
        {"a missing slot hides the ones after it",
         "[Splash]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=2\nSequence3=4\nSequence4=5\n",
         {Kind::AfterOrderEnd}},
        {"a slot that reads as no image ends the order",
         "[Splash]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=2\nSequence2=two\n",
         {Kind::AfterOrderEnd}},
        {"a slot cut to three digits ends the order",
         "[Splash]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=0004\nSequence2=1\n",
         {Kind::AfterOrderEnd}},
        {"a slot beyond the images present",
         "[Splash]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=7\nSequence2=1\n",
         {Kind::NoSuchImage}},
        {"a slot above 999",
         "[Splash]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=1002\n",
         {Kind::ImageAboveLimit}},
        {"the default order shows instead of the stored one",
         "[Splash]\nNumImagesOnDisk=4\nSequence1=2\n",
         {Kind::DefaultOrderShows}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KindsOf(CheckDeployedOrder(c.file, false, kImages)), c.findings);
    }
}

TEST(OrderCheck, AFileThatCannotBeReadIsReportedAsSuchAlone) {
    // The text is nullopt as in the table's NoFile case; the flag alone turns the finding into
    // Unreadable.
    EXPECT_EQ(KindsOf(CheckDeployedOrder(std::nullopt, true, kImages)),
              std::vector<Kind>{Kind::Unreadable});
}

// An administrator goes to the line a finding names and sees what is read there.
TEST(OrderCheck, FindingsNameTheLineAndWhatIsReadThere) {
    const auto findings = CheckDeployedOrder(
        "[Splash]\r\nInitialized=1\r\n\r\nNumImagesOnDisk=5\r\nSequence1=1000\r\n[Splash]\r\n"
        "Sequence1=2\r\n",
        false, kImages);
    // Stops the test here if the count is wrong, since the lines below index both findings.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].text,
              "line 6: a second [Splash] section, which no reader reads: the first, at line 1, "
              "holds the order");
    EXPECT_EQ(findings[1].text,
              "line 5: Sequence1=1000 reads back as image 100: a slot holds at most 3 digits, so "
              "only images 1 to 999 can be stored");
}

}  // namespace
}  // namespace splash
