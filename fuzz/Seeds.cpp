// Writes the seed corpus of each fuzz target, made here in code:
//   fuzz_seeds <folder>   makes <folder>/profile, <folder>/language and <folder>/bitmap.
// Each seed is a small, well-formed (or nearly well-formed) input that takes the target deep into
// its code; the fuzzer mutates from there.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "lang/LanguageFile.h"
#include "platform/qpro/QPro.h"
#include "tests/fakes/FakeFileSystem.h"

namespace {

namespace fs = std::filesystem;

// The same values as the language target.
constexpr const char* kPassPhrase = "Quartz-Lantern-7";
constexpr const char* kSignature = "TLF";

// The profile target takes the save from the input's end: the image count (2 bytes), the number
// of slots, then the slots, each read backwards from the last byte.
const std::string kSaveBytes("\x02\x00\x01\x00\x03\x00\x03\x05\x00", 9);

// `units` as a UTF-16 file of the given byte order, byte-order mark first.
std::string Utf16Seed(std::u16string_view units, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : u"\uFEFF" + std::u16string(units)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

std::vector<std::string> ProfileSeeds() {
    std::vector<std::string> seeds = {
        "",
        "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\nSequence2=0\r\n",
        "; by hand\n[Display]\nMode=7\n\n[splash]\n Initialized = 1 \nSequence1=\"3\"\n"
        "Colour=blue\nSequence2\n\n[Tail]\nSequence1=9\n",
        "\xEF\xBB\xBF[Other]\rA=1\r[Splash]\rSequence1=5\rSequence2='7'\r",
        std::string("[Splash]\0\nSequence1=1\0\nKey\0=x\n", 30),
        "[SPLASH]\nSequence1=4\n[ Splash ]\nSequence1=5\nsequence1=6\n",
        "[Other]\nKey=Value",
        "[Other]\nKey=" + std::string(600, 'x') + "\n[Splash]\nSequence64=1\tSequence1=&H1F",
        "Initialized=0\n[Splash\n]\n[]\n=\n[Splash]]\n",
    };
    // UTF-16 files of both byte orders: characters beyond ASCII, a surrogate pair, unpaired
    // surrogates, units whose bytes look like line breaks, an odd last byte.
    const std::u16string utf16Files[] = {
        u"[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\nSequence2=0\r\n",
        u"[\u00c9cran]\nNom=\u20ac\U0001F600\n[splash]\nSequence1=\xD800\n\xDC00=1\n",
        u"[Other]\rA=\u0d0a\u0a0d\r[Splash]\rSequence1=3",
        u"",
    };
    for (const auto& units : utf16Files) {
        seeds.push_back(Utf16Seed(units, true));
        seeds.push_back(Utf16Seed(units, false));
    }
    seeds.push_back(Utf16Seed(u"[Splash]\r\nSequence1=1\r\n", true) + "\x0A");
    return seeds;
}

std::vector<std::string> LanguagePlainTexts() {
    return {
        "frmSelect,frmSelect,Splash selection\r\nfrmSelect,cmdOK,&OK\r\n"
        "frmSelect,cmdOK.ToolTip,Save the order\r\nNoImages,,No images\\rwere found\r\n"
        "MessageBox,,Splash\r\n",
        "a,b,c\nd,e,f\r\ng,h,i\rj,k,l",
        "FRMSELECT, LBLLEFT ,\xC9l\xE9ments\r\n\x8A\x8C,\x9F\xDE,x\r\n",
        "frmselect,cmdArrow(1),Up\r\nfrmselect,cmdArrow(1).tooltipXYZ,Tip\r\n",
        ",,x\r\n,,y\r\n, ,z\r\nnocomma\r\none,comma\r\n",
        "s,i,\\\\r\\R\\x\\\r\n",
    };
}

std::vector<std::string> LanguageSeeds() {
    splash::FakeFileSystem none;
    splash::QPro qpro(none);
    std::vector<std::string> seeds;
    for (const std::string& plain : LanguagePlainTexts()) {
        seeds.push_back(plain);
        seeds.push_back(splash::EncipherLanguageFile(plain, qpro, kPassPhrase, kSignature));
    }
    seeds.push_back(splash::EncipherLanguageFile("", qpro, kPassPhrase, kSignature));
    return seeds;
}

void PutLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The file header and a BITMAPINFOHEADER, with no pixels.
std::string BitmapHeader(std::int32_t width, std::int32_t height) {
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, 54);
    PutLittleEndian(bytes, 10, 54);
    PutLittleEndian(bytes, 14, 40);
    PutLittleEndian(bytes, 18, static_cast<std::uint32_t>(width));
    PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

std::vector<std::string> BitmapSeeds() {
    // Read from the end: the ordinary-box flag, the twips per pixel across and down (15 each),
    // whether the control rounds to whole pixels, then 8 bytes for a side the control reports.
    const std::string screen("\x00\x00\x00\x00\x00\x00\x00\x00\x01\x0e\x0e\x01", 12);
    std::vector<std::string> seeds;
    const std::vector<std::pair<std::int32_t, std::int32_t>> sizes{
        {640, 480}, {300, 400}, {100, 100}, {242, 183},      {640, -480},
        {0, 10},    {10, 0},    {1, 65535}, {0x7FFFFFFF, 1}, {1, -0x7FFFFFFF - 1}};
    for (const auto& [width, height] : sizes) {
        seeds.push_back(BitmapHeader(width, height) + screen);
    }
    seeds.push_back(BitmapHeader(640, 480).substr(0, 25) + screen);
    seeds.push_back("bm" + BitmapHeader(640, 480).substr(2) + screen);
    seeds.push_back("BM" + screen);
    return seeds;
}

bool WriteSeeds(const fs::path& folder, const std::vector<std::string>& seeds,
                const std::string& suffix) {
    fs::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(folder / ("seed-" + std::to_string(i)), std::ios::binary);
        out << seeds[i] << suffix;
        if (!out) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    const bool written = WriteSeeds(root / "profile", ProfileSeeds(), kSaveBytes) &&
                         WriteSeeds(root / "language", LanguageSeeds(), "") &&
                         WriteSeeds(root / "bitmap", BitmapSeeds(), "");
    if (!written) {
        std::fprintf(stderr, "fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
