#pragma once

#include <array>

namespace splash {

// The upper half (bytes 0x80-0xFF) of a Windows code page: the character each byte stands for,
// as Windows converts it. The lower half is ASCII in every one of them.
struct CodePageTable {
    int number = 0;
    std::array<char16_t, 128> upperHalf{};
};

// 874 and 1250-1258, in that order; written by scripts/code-page-tables.py.
extern const std::array<CodePageTable, 10> kCodePageTables;

}  // namespace splash
