#pragma once

// The window contract: what the start-up and OK rely on. The outer size reads in twips, a move
// places the outer corner in twips, a message box shows its prompt and title and returns once
// the user has dismissed it, and EndProgram ends the window at once. One suite that every Window
// implementation passes.
//
// To run it against an implementation, give a subject type that makes frmSelect's window, not
// shown, on a screen of 15 twips per pixel:
//
//     struct Subject {
//         Window& Win();
//         // The outer corner, in twips.
//         TwipsPoint Position() const;
//         // The next message box is read and dismissed by the user as soon as it shows.
//         void DismissNextMessageBox();
//         // What the message boxes dismissed so far showed, in order.
//         std::vector<ShownMessage> Shown() const;
//         // Whether the program has been told to end, and whether the window is gone: it shows
//         // nothing and takes no further input.
//         bool Ended() const;
//         bool Gone() const;
//         // Capability: a move lands on whole pixels (halves to even) and reads back as those;
//         // without it the corner reads back exactly as given.
//         static constexpr bool kWholePixels = true;
//         // Capability: the box's icon can be read back (ShownMessage::icon); without it the
//         // icon is left to the system, from the style given.
//         static constexpr bool kReadsTheIcon = true;
//     };
//
// then instantiate: INSTANTIATE_TYPED_TEST_SUITE_P(Name, WindowContract, Subject);

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace splash::testing {

struct TwipsPoint {
    double left = 0;
    double top = 0;
    bool operator==(const TwipsPoint&) const = default;
};

inline void PrintTo(const TwipsPoint& point, std::ostream* os) {
    *os << "(" << point.left << ", " << point.top << ")";
}

// One message box as the user saw it. `icon` is the icon's part of the style (kMbIconExclamation,
// kMbIconInformation, 0 for none).
struct ShownMessage {
    std::string prompt;
    std::string title;
    int icon = 0;
    bool operator==(const ShownMessage&) const = default;
};

inline void PrintTo(const ShownMessage& message, std::ostream* os) {
    *os << "{" << ::testing::PrintToString(message.prompt) << ", "
        << ::testing::PrintToString(message.title) << ", icon " << message.icon << "}";
}

// The icon bits of a message box style.
inline constexpr int kMbIconMask = 0x70;

template <typename Subject>
class WindowContract : public ::testing::Test {
protected:
    Window& Win() { return subject_.Win(); }

    Subject subject_;
};

TYPED_TEST_SUITE_P(WindowContract);

TYPED_TEST_P(WindowContract, ReportsItsOuterSizeInTwipsAtLeastTheDesignedClientArea) {
    // 12072 x 5904 twips; on whole pixels 805 x 394 of them.
    EXPECT_GE(this->Win().Width(), TypeParam::kWholePixels ? 805 * 15 : 12072);
    EXPECT_GE(this->Win().Height(), TypeParam::kWholePixels ? 394 * 15 : 5904);
}

TYPED_TEST_P(WindowContract, MovesItsOuterCornerInTwipsAndKeepsItsSize) {
    struct Row {
        const char* name;
        std::int32_t left;
        std::int32_t top;
        TwipsPoint wholePixels;  // read back by a window on whole pixels
    };
    const std::vector<Row> rows = {
        {"whole pixels", 1500, 3000, {1500, 3000}},
        {"above the screen's top", 1500, -150, {1500, -150}},
        {"between pixels", 1507, 3008, {1500, 3015}},
        {"the screen's corner", 0, 0, {0, 0}},
    };
    const double width = this->Win().Width();
    const double height = this->Win().Height();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        this->Win().Move(row.left, row.top);
        const TwipsPoint exact{static_cast<double>(row.left), static_cast<double>(row.top)};
        EXPECT_EQ(this->subject_.Position(), TypeParam::kWholePixels ? row.wholePixels : exact);
        EXPECT_EQ(this->Win().Width(), width);
        EXPECT_EQ(this->Win().Height(), height);
    }
}

TYPED_TEST_P(WindowContract, AMessageBoxShowsPromptAndTitleAndReturnsOnceDismissed) {
    struct Row {
        const char* name;
        int style;
    };
    const std::vector<Row> rows = {
        {"information", kMbOk + kMbIconInformation},
        {"exclamation", kMbOk + kMbIconExclamation},
        {"no icon", kMbOk},
    };
    std::vector<ShownMessage> expected;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        this->subject_.DismissNextMessageBox();
        this->Win().MessageBox("No images were found.", "Mordavel", row.style);
        expected.push_back({"No images were found.", "Mordavel",
                            TypeParam::kReadsTheIcon ? (row.style & kMbIconMask) : 0});
        EXPECT_EQ(this->subject_.Shown(), expected);
    }
    EXPECT_FALSE(this->subject_.Ended()) << "a message box ends nothing";
}

TYPED_TEST_P(WindowContract, EndProgramEndsTheWindowAtOnce) {
    EXPECT_FALSE(this->subject_.Ended());
    EXPECT_FALSE(this->subject_.Gone());
    this->Win().EndProgram();
    EXPECT_TRUE(this->subject_.Ended());
    EXPECT_TRUE(this->subject_.Gone());
}

REGISTER_TYPED_TEST_SUITE_P(WindowContract, ReportsItsOuterSizeInTwipsAtLeastTheDesignedClientArea,
                            MovesItsOuterCornerInTwipsAndKeepsItsSize,
                            AMessageBoxShowsPromptAndTitleAndReturnsOnceDismissed,
                            EndProgramEndsTheWindowAtOnce);

}  // namespace splash::testing
