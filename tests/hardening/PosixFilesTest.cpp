// The window's logic over Linux files: start-up, OK, and settings files no editor of ours wrote
// (a line of a megabyte, NUL bytes, a byte-order mark, CR alone as the line end), read without
// crashing and saved with every byte outside our keys kept.
#include <gtest/gtest.h>

#include "hardening/RealFiles.h"
#include "support/FrmSelectOnFilesSuite.h"

namespace splash::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, FrmSelectOnFiles, PosixFolders);

}  // namespace splash::testing
