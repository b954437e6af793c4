#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/BitmapCheck.h"
#include "platform/FileSystem.h"
#include "platform/ImageControl.h"
#include "platform/Screen.h"

namespace splash {

// The preview box, recorded once at start-up from imgPreview as the toolkit placed it.
struct PreviewBox {
    std::int16_t PreviewLeft = 0;  // twips
    std::int16_t PreviewTop = 0;   // twips
    std::int16_t PreviewWidthPx = 0;
    std::int16_t PreviewHeightPx = 0;
};

// Position rounded to whole twips and size to whole pixels, halves to even (3624 twips at 15
// twips per pixel give 242). A value that does not fit 16 bits (or a twips-per-pixel of 0) is
// recorded as 0.
PreviewBox RecordPreviewBox(const ImageControl& imgPreview, const Screen& screen);

// Reads the width and height of a bitmap from its header (its first kBitmapHeaderBytes, read
// once; ParseBitmapSize): true when the file opened and begins with "BM"; width and height are
// written only then. A file that ends before a size field is whole leaves that field as the
// caller passed it.
bool ReadBitmapSize(const FileSystem& files, const std::string& path, std::int32_t& width,
                    std::int32_t& height);

// The screen's twips per pixel, read at each use.
struct TwipsPerPixel {
    double x = 15.0;
    double y = 15.0;
};

// The first half of the fit: the picture's size in the control, in twips, and which side of the
// box it fills. The picture fills the box's height when its fitted width is at most the box's
// width (equality included), otherwise the box's width; the other side keeps the proportions.
struct PreviewSize {
    bool widthFills = false;  // true: centred vertically; false: centred horizontally
    double width = 0.0;       // twips
    double height = 0.0;      // twips
};

// nullopt when there is nothing to show: a width or height of 0, a negative width, a product or
// fitted side out of range. A negative height is a bitmap stored top down; it is fitted by its
// absolute height.
std::optional<PreviewSize> FitPreviewSize(const PreviewBox& box, TwipsPerPixel twips,
                                          std::int32_t bitmapWidth, std::int32_t bitmapHeight);

// The second half of the fit: where the control goes, in twips, once it has taken its size.
// `reportedSide` is the side the picture does not fill (the height when widthFills, else the
// width) as the control reports it back, so the centring stays right where the toolkit rounds.
// nullopt when the offset or the position does not fit 16 bits.
struct PreviewPosition {
    std::int16_t left = 0;
    std::int16_t top = 0;
};

std::optional<PreviewPosition> CentrePreview(const PreviewBox& box, TwipsPerPixel twips,
                                             bool widthFills, double reportedSide);

// Fits the bitmap at `path` into the box, centred, and hands the control the file's bytes to
// show. The file is read once, whole (up to kMaxBitmapFileBytes), and those bytes are what is
// checked and what the control decodes; a file unchanged since then (FileSystem::FileState) whose
// picture the control still keeps is shown again, only its header read. Leaves the preview empty
// when there is nothing to show: a file that cannot be read or is not a bitmap, one whose bytes
// cannot hold the picture its header claims (BitmapHoldsItsPixels; such bytes are never handed to
// the control), an unusable size, a picture the control cannot load. When nothing is shown the
// control may keep its last position and size. Returns the picture's own size in pixels (the height
// as a positive number) when it is shown; nullopt when the preview is left empty.
struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const PictureSize&) const = default;
};
std::optional<PictureSize> ShowPreview(ImageControl& imgPreview, const Screen& screen,
                                       const FileSystem& files, const PreviewBox& box,
                                       const std::string& path);

}  // namespace splash
