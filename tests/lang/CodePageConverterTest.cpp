// Our code pages against glibc's converters. A program of its own, labelled
// needs-iconv-modules: glibc loads its converters as modules at run time, which a static program
// (the 32-bit run) cannot.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "lang/CodePage.h"

namespace splash {
namespace {

// glibc's own converter for a code page: an implementation of the published mappings apart
// from ours.
class SystemConverter {
public:
    explicit SystemConverter(int codePage)
        : cd_(iconv_open("UTF-32LE", ("CP" + std::to_string(codePage)).c_str())) {}
    ~SystemConverter() {
        if (IsOpen()) {
            iconv_close(cd_);
        }
    }
    SystemConverter(const SystemConverter&) = delete;
    SystemConverter& operator=(const SystemConverter&) = delete;

    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The character of one byte; nullopt where the mapping leaves the byte undefined.
    std::optional<char32_t> Character(unsigned char byte) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char in[1] = {static_cast<char>(byte)};
        unsigned char out[16] = {};
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        const std::size_t done = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
        // Converters that combine characters (1255, 1258) hold the last one back until flushed.
        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
        if (done == static_cast<std::size_t>(-1) || sizeof out - outLeft != 4) {
            return std::nullopt;
        }
        return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }

private:
    iconv_t cd_;
};

// Where the published mapping defines a byte, the system's converter and ours agree; the bytes
// it leaves undefined read as Windows reads them: a C1 control below 0xA0, private use above.
TEST(CodePage, AgreesWithThePublishedMappingAndReadsUndefinedBytesAsWindowsDoes) {
    for (const int number : CodePage::Numbers()) {
        const CodePage& page = *CodePage::Find(number);
        SystemConverter system(number);
        ASSERT_TRUE(system.IsOpen()) << "the system's converter lacks code page " << number;
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(testing::Message() << number << " byte 0x" << std::hex << b);
            const auto byte = static_cast<unsigned char>(b);
            const char32_t ours = page.CharacterOf(byte);
            if (const auto published = system.Character(byte)) {
                EXPECT_EQ(ours, *published);
            } else if (number == 1255 && b == 0xCA) {
                EXPECT_EQ(ours, U'\u05BA')
                    << "added to the code page after the mapping was published";
            } else if (b < 0xA0) {
                EXPECT_EQ(ours, static_cast<char32_t>(b));
            } else {
                EXPECT_TRUE(ours >= 0xE000 && ours <= 0xF8FF)
                    << std::hex << static_cast<unsigned>(ours);
            }
        }
    }
}

}  // namespace
}  // namespace splash
