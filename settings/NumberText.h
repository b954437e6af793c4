#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace splash {

// The number that `text` begins with. Blanks (spaces, tabs, line feeds) anywhere in it are
// ignored. The number is either an optional sign, decimal digits, an optional decimal point and
// fraction and an optional exponent (E or e, optional sign, digits), or an unsigned integer in
// hexadecimal after "&H" or in octal after "&O" (either case). Reading stops at the first
// character that does not continue the number; text that does not begin with one gives 0.
// nullopt when the number is too large for a double.
std::optional<double> LeadingNumber(std::string_view text);

// A stored slot value: LeadingNumber rounded to the nearest whole number, halves to even.
// A number outside the 16-bit range gives 0, so that it ends the show order rather than wrap
// into an image number.
std::int16_t SlotValueFromText(std::string_view text);

}  // namespace splash
