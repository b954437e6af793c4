/*
 * Builds a message in one left-to-right pass over its template.
 */
#include "lang/Messages.h"

namespace splash {

std::string FillIn(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // Only one digit counts: with the single value "A", "%12" gives "A2", while "%2" has
            // index 1 and is copied as it is.
            const auto number = static_cast<std::size_t>(text[i + 1] - '1');
            if (number < values.size()) {
                out += values[number];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace splash
