#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "support/ImageControlContract.h"
#include "tests/fakes/FakeImageControl.h"

namespace splash::testing {
namespace {

// The little-endian 32-bit value at `offset`.
std::uint32_t At(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::uint32_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
    }
    return value;
}

}  // namespace

// The fake decodes nothing and draws nothing: it is told which pictures do not load. Its subject
// tells it so for bytes that are not a whole bitmap (the mark "BM" and the file size its header
// gives) as they are handed over.
class JudgingFakeImageControl : public FakeImageControl {
public:
    bool LoadPicture(std::string bytes) override {
        const bool whole =
            bytes.size() >= 6 && bytes.compare(0, 2, "BM") == 0 && At(bytes, 2) == bytes.size();
        if (!whole) {
            unloadable.insert(bytes);
        }
        return FakeImageControl::LoadPicture(std::move(bytes));
    }
};

template <bool WholePixels>
struct FakeImageControlSubject {
    static constexpr bool kWholePixels = WholePixels;
    static constexpr bool kShowsPixels = false;
    static constexpr bool kRefusesACutShortBitmap = true;

    FakeImageControlSubject() {
        image.twipsPerPixelX = image.twipsPerPixelY = WholePixels ? 15 : 0;
        PlaceOnTheDesignedPreview(image);
    }

    ImageControl& Control() { return image; }
    // The fake has no files to read: a file's contents are kept only to be overwritten.
    std::string Write(const std::string& name, const std::string& bytes) {
        files[name] = bytes;
        return "/pictures/" + name;
    }
    bool ShowsPicture() const { return image.picture.has_value(); }

    JudgingFakeImageControl image;
    std::map<std::string, std::string> files;
};

using FakeOnWholePixels = FakeImageControlSubject<true>;
using FakeExact = FakeImageControlSubject<false>;
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, ImageControlContract, FakeOnWholePixels);
INSTANTIATE_TYPED_TEST_SUITE_P(FakeExact, ImageControlContract, FakeExact);
// The fake paints nothing that could be looked at.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ImageControlPixelContract);

}  // namespace splash::testing
