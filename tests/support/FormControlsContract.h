#pragma once

// The form-controls contract: what the language texts rely on when they reach frmSelect. The
// window lists its controls in the layout table's order with their names and kinds, takes its
// caption, and takes captions and tooltips by position; an assignment outside the table fails
// and changes nothing. Mirroring the window (right to left and back) changes no text. One suite
// that every FormControls implementation passes.
//
// To run it against an implementation, give a subject type that makes frmSelect's window with
// its designed texts:
//
//     struct Subject {
//         FormControls& Controls();
//         // The texts the window shows: its caption, a control's caption (empty for a control
//         // that shows none), a control's tooltip (empty for none).
//         std::string WindowCaption() const;
//         std::string Caption(int position) const;
//         std::string ToolTip(int position) const;
//     };
//
// then instantiate: INSTANTIATE_TYPED_TEST_SUITE_P(Name, FormControlsContract, Subject);

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "platform/FormControls.h"

namespace splash::testing {

template <typename Subject>
class FormControlsContract : public ::testing::Test {
protected:
    FormControls& Controls() { return subject_.Controls(); }

    // Every caption and tooltip the window shows, its own caption first.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts{subject_.WindowCaption()};
        for (int i = 0; i < kFrmSelectControlCount; ++i) {
            texts.push_back(subject_.Caption(i));
            texts.push_back(subject_.ToolTip(i));
        }
        return texts;
    }

    static bool ShowsACaption(const ControlLayout& control) {
        return control.kind == ControlKind::PushButton || control.kind == ControlKind::Label ||
               control.kind == ControlKind::Frame;
    }

    Subject subject_;
};

TYPED_TEST_SUITE_P(FormControlsContract);

TYPED_TEST_P(FormControlsContract, ListsTheControlsInTheLayoutTablesOrder) {
    EXPECT_EQ(this->Controls().Name(), "frmSelect");
    ASSERT_EQ(this->Controls().ControlCount(), kFrmSelectControlCount);
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(this->Controls().ControlName(i), layout[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(this->Controls().Kind(i), layout[static_cast<std::size_t>(i)].kind);
        EXPECT_EQ(this->Controls().ControlIndex(i), std::nullopt) << "no control array here";
    }
}

TYPED_TEST_P(FormControlsContract, TheWindowTakesItsCaptionAsGiven) {
    const std::string caption =
        "Auswahl \xE2\x80\x94 "
        "\xC3\x9C"
        "bernehmen, 100 \xE2\x82\xAC";
    ASSERT_TRUE(this->Controls().SetCaption(caption));
    EXPECT_EQ(this->subject_.WindowCaption(), caption);
}

TYPED_TEST_P(FormControlsContract, ButtonsLabelsAndTheFrameTakeCaptionsByPosition) {
    const std::vector<std::string> captions = {
        "\xC3\x9C"
        "bernehmen",
        "Zur\xC3\xBC"
        "ck&setzen",
        "<b>Bilder</b>", ""};
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        const ControlLayout& control = layout[static_cast<std::size_t>(i)];
        if (!this->ShowsACaption(control)) {
            continue;
        }
        for (const auto& caption : captions) {
            SCOPED_TRACE(std::string(control.name) + ": " + caption);
            const std::string toolTip = this->subject_.ToolTip(i);
            EXPECT_TRUE(this->Controls().SetControlCaption(i, caption));
            EXPECT_EQ(this->subject_.Caption(i), caption) << "shown as given, markup included";
            EXPECT_EQ(this->subject_.ToolTip(i), toolTip) << "the tooltip stays";
        }
    }
}

TYPED_TEST_P(FormControlsContract, EveryControlTakesATooltipAndTheEmptyTextRemovesIt) {
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        SCOPED_TRACE(FrmSelectControls()[static_cast<std::size_t>(i)].name);
        const std::string caption = this->subject_.Caption(i);
        EXPECT_TRUE(this->Controls().SetControlToolTipText(i, "Tipp \xE2\x82\xAC"));
        EXPECT_EQ(this->subject_.ToolTip(i), "Tipp \xE2\x82\xAC");
        EXPECT_TRUE(this->Controls().SetControlToolTipText(i, ""));
        EXPECT_EQ(this->subject_.ToolTip(i), "");
        EXPECT_EQ(this->subject_.Caption(i), caption) << "the caption stays";
    }
}

TYPED_TEST_P(FormControlsContract, AssignmentsOutsideTheTableFailAndChangeNothing) {
    const std::vector<std::string> before = this->Texts();
    for (const int position : {-1, kFrmSelectControlCount, kFrmSelectControlCount + 100}) {
        SCOPED_TRACE(position);
        EXPECT_FALSE(this->Controls().SetControlCaption(position, "x"));
        EXPECT_FALSE(this->Controls().SetControlToolTipText(position, "x"));
    }
    EXPECT_EQ(this->Texts(), before);
}

// Which captions a mirrored window shows is the window's logic's to say (CaptionIn); the toolkit
// only mirrors, both ways, and changes no text.
TYPED_TEST_P(FormControlsContract, MirroringTurnsBothWaysAndChangesNoText) {
    const std::vector<std::string> before = this->Texts();
    EXPECT_TRUE(this->Controls().SetRightToLeft(true));
    EXPECT_EQ(this->Texts(), before);
    EXPECT_TRUE(this->Controls().SetRightToLeft(false));
    EXPECT_EQ(this->Texts(), before);
}

REGISTER_TYPED_TEST_SUITE_P(FormControlsContract, ListsTheControlsInTheLayoutTablesOrder,
                            TheWindowTakesItsCaptionAsGiven, MirroringTurnsBothWaysAndChangesNoText,
                            ButtonsLabelsAndTheFrameTakeCaptionsByPosition,
                            EveryControlTakesATooltipAndTheEmptyTextRemovesIt,
                            AssignmentsOutsideTheTableFailAndChangeNothing);

}  // namespace splash::testing
