#include "qt/QtFonts.h"

#include <QStringList>
#include <array>
#include <string_view>

namespace splash {
namespace {

struct FaceFallbacks {
    std::string_view face;
    // Tried in order after the face itself. Liberation Sans and Arimo share Arial's metrics, so
    // captions take the room they were designed for; MS Sans Serif is a Windows bitmap face
    // with no free twin, and Microsoft Sans Serif, then Arial's stand-ins, come closest.
    std::array<const char*, 4> fallbacks;
};

constexpr std::array<FaceFallbacks, 2> kFallbacks = {{
    {"Arial", {"Liberation Sans", "Arimo", "Helvetica", "sans-serif"}},
    {"MS Sans Serif", {"Microsoft Sans Serif", "Arial", "Liberation Sans", "sans-serif"}},
}};

QStringList Families(std::string_view face) {
    QStringList families{QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))};
    for (const auto& entry : kFallbacks) {
        if (entry.face == face) {
            for (const char* fallback : entry.fallbacks) {
                families << QString::fromLatin1(fallback);
            }
        }
    }
    return families;
}

}  // namespace

QFont MakeFont(const FontDescription& description) {
    QFont font;
    font.setFamilies(Families(description.face));
    font.setPointSizeF(description.points);
    font.setWeight(static_cast<QFont::Weight>(description.weight));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace splash
