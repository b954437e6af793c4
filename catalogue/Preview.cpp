#include "catalogue/Preview.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/Rounding.h"

namespace splash {

namespace {

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// boxPx × numerator / denominator: the product in 32 bits, the quotient in double precision, the
// result rounded to 16 bits. nullopt when the product or the result is out of range.
std::optional<std::int16_t> FittedSide(std::int16_t boxPx, std::int64_t numerator,
                                       std::int64_t denominator) {
    const std::int64_t product = boxPx * numerator;
    if (!FitsInt32(product)) {
        return std::nullopt;
    }
    return RoundToInt16(static_cast<double>(product) / static_cast<double>(denominator));
}

std::optional<std::int16_t> Add16(std::int16_t a, std::int16_t b) {
    const int sum = a + b;
    if (sum < std::numeric_limits<std::int16_t>::min() ||
        sum > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(sum);
}

// The name a picture read from `path` goes by while the file stays as it is; the empty text when
// the file system cannot tell the file's state.
std::string PictureName(const FileSystem& files, const std::string& path) {
    const std::string state = files.FileState(path);
    return state.empty() ? std::string() : path + '\n' + state;
}

// Sizes the control, then places it centred by the side it reports back once sized.
std::optional<PreviewPosition> PlacePreview(ImageControl& imgPreview, const PreviewBox& box,
                                            TwipsPerPixel twips, const PreviewSize& size) {
    if (size.widthFills) {
        imgPreview.SetHeight(size.height);
        imgPreview.SetWidth(size.width);
    } else {
        imgPreview.SetWidth(size.width);
        imgPreview.SetHeight(size.height);
    }
    const double reported = size.widthFills ? imgPreview.Height() : imgPreview.Width();
    const auto position = CentrePreview(box, twips, size.widthFills, reported);
    if (!position) {
        return std::nullopt;
    }
    if (size.widthFills) {
        imgPreview.SetLeft(position->left);
        imgPreview.SetTop(position->top);
    } else {
        imgPreview.SetTop(position->top);
        imgPreview.SetLeft(position->left);
    }
    return position;
}

}  // namespace

PreviewBox RecordPreviewBox(const ImageControl& imgPreview, const Screen& screen) {
    PreviewBox box;
    box.PreviewLeft = RoundToInt16(imgPreview.Left()).value_or(0);
    box.PreviewTop = RoundToInt16(imgPreview.Top()).value_or(0);
    box.PreviewWidthPx = RoundToInt16(imgPreview.Width() / screen.TwipsPerPixelX()).value_or(0);
    box.PreviewHeightPx = RoundToInt16(imgPreview.Height() / screen.TwipsPerPixelY()).value_or(0);
    return box;
}

bool ReadBitmapSize(const FileSystem& files, const std::string& path, std::int32_t& width,
                    std::int32_t& height) {
    const auto header = files.ReadFile(path, kBitmapHeaderBytes);
    return header && ParseBitmapSize(*header, width, height);
}

std::optional<PreviewSize> FitPreviewSize(const PreviewBox& box, TwipsPerPixel twips,
                                          std::int32_t bitmapWidth, std::int32_t bitmapHeight) {
    if (bitmapWidth <= 0 || bitmapHeight == 0) {
        return std::nullopt;
    }
    const std::int64_t w = bitmapWidth;
    // A top-down bitmap stores its height negated; INT32_MIN negates without overflow here.
    const std::int64_t h =
        bitmapHeight < 0 ? -static_cast<std::int64_t>(bitmapHeight) : bitmapHeight;
    const auto fittedWidth = FittedSide(box.PreviewHeightPx, w, h);
    if (!fittedWidth) {
        return std::nullopt;
    }
    if (*fittedWidth <= box.PreviewWidthPx) {
        return PreviewSize{false, *fittedWidth * twips.x, box.PreviewHeightPx * twips.y};
    }
    const auto fittedHeight = FittedSide(box.PreviewWidthPx, h, w);
    if (!fittedHeight) {
        return std::nullopt;
    }
    return PreviewSize{true, box.PreviewWidthPx * twips.x, *fittedHeight * twips.y};
}

std::optional<PreviewPosition> CentrePreview(const PreviewBox& box, TwipsPerPixel twips,
                                             bool widthFills, double reportedSide) {
    const double boxSide =
        widthFills ? box.PreviewHeightPx * twips.y : box.PreviewWidthPx * twips.x;
    const auto offset = RoundToInt16((boxSide - reportedSide) / 2.0);
    if (!offset) {
        return std::nullopt;
    }
    const auto moved = Add16(widthFills ? box.PreviewTop : box.PreviewLeft, *offset);
    if (!moved) {
        return std::nullopt;
    }
    return widthFills ? PreviewPosition{box.PreviewLeft, *moved}
                      : PreviewPosition{*moved, box.PreviewTop};
}

std::optional<PictureSize> ShowPreview(ImageControl& imgPreview, const Screen& screen,
                                       const FileSystem& files, const PreviewBox& box,
                                       const std::string& path) {
    // A file unchanged since the control decoded its picture is shown again: only its header is
    // read, for the fit, and the file must still be unchanged once it was. Otherwise the file is
    // read once, whole, and the control decodes these very bytes: a file changed after the check
    // is never decoded unchecked. Every toolkit's loader allocates for the picture the header
    // claims before it reads a pixel, so bytes that cannot hold that picture are never handed over
    // (they would be shown as whatever memory the loader was given).
    const std::string name = PictureName(files, path);
    std::optional<std::string> bytes;
    bool again = false;
    // The file's state just before the whole file is read.
    std::string before = name;
    if (!name.empty() && imgPreview.HasPicture(name)) {
        bytes = files.ReadFile(path, kBitmapHeaderBytes);
        before = PictureName(files, path);
        again = before == name;
    }
    // The bytes are named by the file's state only when it was the same before and after.
    std::string readAs;
    if (!again) {
        // A file that is no bitmap says so in its first bytes: it is never read whole.
        // The header read for a picture shown before serves, since the whole file is checked
        // again anyway.
        std::int32_t claimedWidth = 0;
        std::int32_t claimedHeight = 0;
        if (!bytes) {
            bytes = files.ReadFile(path, kBitmapHeaderBytes);
        }
        if (!bytes || !ParseBitmapSize(*bytes, claimedWidth, claimedHeight)) {
            imgPreview.ClearPicture();
            return std::nullopt;
        }
        bytes = files.ReadFile(path, kMaxBitmapFileBytes);
        readAs = PictureName(files, path) == before ? before : std::string();
    }
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (!bytes || !ParseBitmapSize(*bytes, w, h) ||
        (!again && !BitmapHoldsItsPixels(*bytes, bytes->size()))) {
        imgPreview.ClearPicture();
        return std::nullopt;
    }
    const TwipsPerPixel twips{screen.TwipsPerPixelX(), screen.TwipsPerPixelY()};
    const auto size = FitPreviewSize(box, twips, w, h);
    if (!size || !PlacePreview(imgPreview, box, twips, *size)) {
        imgPreview.ClearPicture();
        return std::nullopt;
    }
    const bool shown =
        again ? imgPreview.ShowPictureAgain(name) : imgPreview.LoadPicture(std::move(*bytes));
    if (!shown) {
        imgPreview.ClearPicture();
        return std::nullopt;
    }
    if (!again && !readAs.empty()) {
        imgPreview.NamePicture(readAs);
    }
    // A bitmap stored top down gives its height as a negative number.
    const std::int64_t height = h < 0 ? -static_cast<std::int64_t>(h) : h;
    return PictureSize{w, static_cast<std::int32_t>(std::min<std::int64_t>(
                              height, std::numeric_limits<std::int32_t>::max()))};
}

}  // namespace splash
