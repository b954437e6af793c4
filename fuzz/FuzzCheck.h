#pragma once

#include <cstdio>
#include <cstdlib>

namespace splash::fuzz {

// A broken promise of the code under test: says which, and crashes so that libFuzzer keeps the
// input that led here.
inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

}  // namespace splash::fuzz
