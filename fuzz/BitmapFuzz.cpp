// The bitmap header and the preview fit: any bytes as an image file, any preview box, any twips
// per pixel, a control that keeps what it is given or one that rounds to whole pixels. Reading
// the header must give exactly the bytes at offsets 18 and 22; a preview that is shown must keep
// the picture's proportions and stay inside the box; a layout read from the bytes must lie within
// them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "catalogue/Preview.h"
#include "fuzz/FuzzCheck.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeImageControl.h"
#include "tests/fakes/FakeScreen.h"

namespace splash::fuzz {
namespace {

constexpr const char* kImagePath = "/prog/SPLASH1.DAT";

std::int32_t LittleEndianAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        raw |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return static_cast<std::int32_t>(raw);
}

void CheckHeader(const FakeFileSystem& files, const std::string& file) {
    std::int32_t width = -11;
    std::int32_t height = -13;
    const bool isBitmap = ReadBitmapSize(files, kImagePath, width, height);
    Require(isBitmap == file.starts_with("BM"), "a bitmap is a file that begins with BM");
    const bool widthWhole = isBitmap && file.size() >= 22;
    const bool heightWhole = isBitmap && file.size() >= 26;
    Require(width == (widthWhole ? LittleEndianAt(file, 18) : -11),
            "the width is the field at offset 18, or untouched");
    Require(height == (heightWhole ? LittleEndianAt(file, 22) : -13),
            "the height is the field at offset 22, or untouched");
}

// What a loader builds from: the colour table within the file and before the pixels, and an
// uncompressed picture that passed the check wholly inside the bytes.
void CheckLayout(const std::string& file) {
    const auto layout = ReadBitmapLayout(file);
    if (!layout) {
        return;
    }
    Require(file.starts_with("BM"), "a layout is read only from a bitmap");
    Require(layout->colours <= 256, "at most 256 colours");
    const std::uint64_t tableEnd =
        layout->coloursAt + std::uint64_t{layout->colours} * layout->colourSize;
    Require(
        layout->colours == 0 || tableEnd <= std::min<std::uint64_t>(layout->pixelsAt, file.size()),
        "the colour table lies in the file, before the pixels");
    if (layout->uncompressed && BitmapHoldsItsPixels(file, file.size())) {
        const std::uint64_t rows = static_cast<std::uint64_t>(
            layout->height < 0 ? -std::int64_t{layout->height} : layout->height);
        Require(layout->pixelsAt <= file.size() &&
                    layout->stride * rows <= file.size() - layout->pixelsAt,
                "a picture that holds its pixels has them all in the bytes");
    }
}

// A box and a screen as a real window could have them, so that the geometry can be checked.
bool IsOrdinary(const PreviewBox& box, const FakeScreen& screen) {
    const auto fits = [](double twips) { return std::abs(twips) < 30000; };
    return box.PreviewWidthPx > 0 && box.PreviewHeightPx > 0 && screen.twipsPerPixelX >= 1 &&
           screen.twipsPerPixelY >= 1 && screen.twipsPerPixelX <= 30 &&
           screen.twipsPerPixelY <= 30 && fits(box.PreviewLeft) && fits(box.PreviewTop) &&
           fits(box.PreviewLeft + box.PreviewWidthPx * screen.twipsPerPixelX) &&
           fits(box.PreviewTop + box.PreviewHeightPx * screen.twipsPerPixelY);
}

// Inside the box, give or take the twip of rounding of the centring offset; the side that does
// not fill the box is within half a pixel of the picture's proportions.
void CheckShown(const FakeImageControl& control, const PreviewBox& box, const FakeScreen& screen,
                std::int32_t width, std::int32_t height) {
    const double tx = screen.twipsPerPixelX;
    const double ty = screen.twipsPerPixelY;
    const double slack = 1.0 + std::max(tx, ty);
    Require(control.left >= box.PreviewLeft - slack && control.top >= box.PreviewTop - slack &&
                control.left + control.width <= box.PreviewLeft + box.PreviewWidthPx * tx + slack &&
                control.top + control.height <= box.PreviewTop + box.PreviewHeightPx * ty + slack,
            "a shown preview lies inside the box");
    const double w = width;
    const double h = std::abs(static_cast<double>(height));
    const double shownWidthPx = control.width / tx;
    const double shownHeightPx = control.height / ty;
    Require(std::abs(shownWidthPx * h - shownHeightPx * w) <= 0.5 * std::max(w, h) + 1e-6 * w * h,
            "a shown preview keeps the picture's proportions");
}

// The two halves of the fit on their own, with the header's sizes as they are and any side
// the control could report.
void CheckFit(const PreviewBox& box, const FakeScreen& screen, const std::string& file,
              double reportedSide) {
    if (file.size() < 26) {
        return;
    }
    const TwipsPerPixel twips{screen.twipsPerPixelX, screen.twipsPerPixelY};
    const auto size =
        FitPreviewSize(box, twips, LittleEndianAt(file, 18), LittleEndianAt(file, 22));
    if (size && IsOrdinary(box, screen)) {
        // A very narrow or very flat picture may round to 0 pixels on one side, never below.
        Require(size->width >= 0 && size->height >= 0, "a fitted picture has no negative side");
    }
    for (const bool widthFills : {false, true}) {
        CentrePreview(box, twips, widthFills, reportedSide);
    }
}

}  // namespace
}  // namespace splash::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace splash;
    FuzzedDataProvider input(data, size);
    FakeScreen screen;
    FakeImageControl control;
    const bool ordinaryBox = input.ConsumeBool();
    if (!ordinaryBox) {
        control.left = input.ConsumeFloatingPoint<double>();
        control.top = input.ConsumeFloatingPoint<double>();
        control.width = input.ConsumeFloatingPoint<double>();
        control.height = input.ConsumeFloatingPoint<double>();
        screen.twipsPerPixelX = input.ConsumeFloatingPoint<double>();
        screen.twipsPerPixelY = input.ConsumeFloatingPoint<double>();
    } else {
        screen.twipsPerPixelX = input.ConsumeIntegralInRange<int>(1, 30);
        screen.twipsPerPixelY = input.ConsumeIntegralInRange<int>(1, 30);
    }
    if (input.ConsumeBool()) {
        control.twipsPerPixelX = screen.twipsPerPixelX;
        control.twipsPerPixelY = screen.twipsPerPixelY;
    }
    // What a toolkit might report back for the side that does not fill the box.
    const double reportedSide = input.ConsumeFloatingPoint<double>();
    const std::string file = input.ConsumeRemainingBytesAsString();

    FakeFileSystem files;
    files.AddFile(fuzz::kImagePath, file);
    fuzz::CheckHeader(files, file);
    fuzz::CheckLayout(file);

    const PreviewBox box = RecordPreviewBox(control, screen);
    fuzz::CheckFit(box, screen, file, reportedSide);
    ShowPreview(control, screen, files, box, fuzz::kImagePath);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (control.picture && ReadBitmapSize(files, fuzz::kImagePath, width, height) &&
        fuzz::IsOrdinary(box, screen)) {
        fuzz::CheckShown(control, box, screen, width, height);
    }
    return 0;
}
