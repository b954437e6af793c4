#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/Layout.h"
#include "support/FormControlsContract.h"
#include "tests/fakes/FakeFormControls.h"

namespace splash::testing {

// The fake window holding frmSelect's controls as the layout table lists them, with their
// designed texts. The fake takes a caption on a control of any kind.
struct FakeFormControlsSubject {
    FakeFormControlsSubject() {
        for (const auto& control : FrmSelectControls()) {
            const int position = fake.AddControl(control.kind, std::string(control.name));
            fake.controls[static_cast<std::size_t>(position)].caption = control.text;
            fake.controls[static_cast<std::size_t>(position)].toolTipText = control.toolTip;
        }
        fake.caption = FrmSelectWindow().caption;
    }

    FormControls& Controls() { return fake; }
    std::string WindowCaption() const { return fake.caption; }
    std::string Caption(int position) const {
        return fake.controls[static_cast<std::size_t>(position)].caption;
    }
    std::string ToolTip(int position) const {
        return fake.controls[static_cast<std::size_t>(position)].toolTipText;
    }

    FakeFormControls fake;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, FormControlsContract, FakeFormControlsSubject);

}  // namespace splash::testing
