/*
 * Runs the typed FrmSelectOnFiles suite with FakeFolders as its type parameter.
 */
#include <gtest/gtest.h>

#include "support/FormHarness.h"
#include "support/FrmSelectOnFilesSuite.h"

namespace splash::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, FrmSelectOnFiles, FakeFolders);

}  // namespace splash::testing
