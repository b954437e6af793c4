/*
 * Builds the icon file in memory from front to back: a header, one directory entry per image, then
 * the images in the same order. The directory comes before the data it points to, so its sizes and
 * offsets are worked out by ImageBytes rather than measured. ImageBytes must therefore agree to
 * the byte with what PutInfoHeader, PutPalette, PutColours and PutMask append.
 */
#include "win32/icon/IcoFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace splash {
namespace {

constexpr int kIconDirBytes = 6;
constexpr int kIconDirEntryBytes = 16;
constexpr int kInfoHeaderBytes = 40;
constexpr int kPaletteEntries = 16;

void Put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Bitmap rows are padded to whole 32-bit words.
int RowBytes(int bitsPerRow) {
    // For example, 48 pixels of 4 bits are 192 bits, or 24 bytes; their mask row of 48 bits is
    // rounded up to 64, or 8 bytes.
    return (bitsPerRow + 31) / 32 * 4;
}

int ImageBytes(const IconImage& image) {
    // For size 32: 40 + 64 + 16 * 32 + 4 * 32 = 744 bytes.
    return kInfoHeaderBytes + kPaletteEntries * 4 + RowBytes(image.size * 4) * image.size +
           RowBytes(image.size) * image.size;
}

void PutInfoHeader(std::string& out, const IconImage& image) {
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<std::uint32_t>(image.size));
    // The height counts the colour bitmap and the mask together.
    Put32(out, static_cast<std::uint32_t>(image.size * 2));
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    for (int field = 0; field < 6; ++field) {
        Put32(out, 0);  // compression, image size, resolution, colours used and important
    }
}

void PutPalette(std::string& out) {
    for (const Rgb& colour : StandardPalette()) {
        // Palette entries are stored blue first, with a fourth byte of 0. The size reckoned in
        // ImageBytes holds only if the palette has kPaletteEntries colours.
        out.push_back(static_cast<char>(colour.blue));
        out.push_back(static_cast<char>(colour.green));
        out.push_back(static_cast<char>(colour.red));
        out.push_back('\0');
    }
}

void PutColours(std::string& out, const IconImage& image) {
    for (int y = image.size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(RowBytes(image.size * 4)), 0);
        for (int x = 0; x < image.size; ++x) {
            const std::uint8_t colour = image.TransparentAt(x, y) ? 0 : image.ColourAt(x, y);
            // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both go to
            // byte 2, x = 4 shifted up.
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? colour << 4 : colour);
        }
        out.append(row.begin(), row.end());
    }
}

void PutMask(std::string& out, const IconImage& image) {
    for (int y = image.size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(RowBytes(image.size)), 0);
        for (int x = 0; x < image.size; ++x) {
            if (image.TransparentAt(x, y)) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.append(row.begin(), row.end());
    }
}

// The drawn images first, in their order, then the enlargements for denser screens.
std::vector<IconImage> IconImages() {
    std::vector<IconImage> images(ProgramIcon().begin(), ProgramIcon().end());
    for (const int size : ProgramIconSizes()) {
        // The check covers enlargements already added too, so no size from the list gets a second
        // image.
        if (std::none_of(images.begin(), images.end(),
                         [size](const IconImage& image) { return image.size == size; })) {
            images.push_back(ProgramIconAt(size));
        }
    }
    return images;
}

}  // namespace

std::string IcoFileBytes() {
    const std::vector<IconImage> images = IconImages();
    std::string out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<std::uint32_t>(images.size()));
    // The first image starts right after the directory: with three images, at 6 + 16 * 3 = 54.
    std::uint32_t offset =
        kIconDirBytes + kIconDirEntryBytes * static_cast<std::uint32_t>(images.size());
    for (const IconImage& image : images) {
        // Width and height have one byte each; a size of 256 is cut to 0, which is how the format
        // writes 256.
        out.push_back(static_cast<char>(image.size));
        out.push_back(static_cast<char>(image.size));
        out.push_back(static_cast<char>(kPaletteEntries));
        out.push_back('\0');
        Put16(out, 1);  // planes
        Put16(out, 4);  // bits per pixel
        Put32(out, static_cast<std::uint32_t>(ImageBytes(image)));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(ImageBytes(image));
    }
    for (const IconImage& image : images) {
        PutInfoHeader(out, image);
        PutPalette(out);
        PutColours(out, image);
        PutMask(out, image);
    }
    return out;
}

}  // namespace splash
