#pragma once

#include <cstdint>
#include <string>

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

PreviewBox RecordPreviewBox(const ImageControl& imgPreview, const Screen& screen);

// Reads the width and height of a bitmap from its header: true when the file opened and begins
// with "BM"; width and height are written only then.
bool ReadBitmapSize(const FileSystem& files, const std::string& path, std::int32_t& width,
                    std::int32_t& height);

// Fits the bitmap at `path` into the box, centred, and loads it into imgPreview; leaves the
// preview empty when there is nothing to show.
void ShowPreview(ImageControl& imgPreview, const Screen& screen, const FileSystem& files,
                 const PreviewBox& box, const std::string& path);

}  // namespace splash
