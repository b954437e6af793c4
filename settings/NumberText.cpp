/*
 * Reads a number from the start of a text, leniently: blanks are dropped first, then a prefix
 * selects hexadecimal, octal or decimal reading, and whatever follows the number is ignored. Text
 * without a number gives 0, while a value too large to handle gives no result. SlotValueFromText
 * narrows this to 16 bits and turns failure into 0 as well, the value at which
 * Ini::ReadStoredOrder ends the order.
 */
#include "settings/NumberText.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "base/Rounding.h"

namespace splash {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks go from the middle too, so "1 2" reads as 12.
std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (!IsBlank(c)) {
            kept += c;
        }
    }
    return kept;
}

// The digit's value in `base` (8 or 16), or -1 when it is not one.
int DigitValue(char c, int base) {
    int value = -1;
    if (IsDigit(c)) {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    // The letters are decoded whatever the base, so this test is what rejects 8, 9 and A to F in
    // octal.
    return value < base ? value : -1;
}

std::optional<double> RadixInteger(std::string_view digits, int base) {
    // A double cannot overflow into undefined behaviour as an integer could: a very long run of
    // digits grows to infinity at worst, which the check after the loop rejects. No digits at all
    // gives 0, and "1FG" gives 1 * 16 + 15 = 31.
    double value = 0;
    for (char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            break;
        }
        // Exact up to 2^53, which is far beyond any value that is not rejected later anyway.
        value = value * base + digit;
    }
    if (value > 1e300) {
        return std::nullopt;
    }
    return value;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// The length of the exponent part at `pos` ("E", optional sign, at least one digit), 0 if none.
std::size_t ExponentLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || (text[pos] != 'E' && text[pos] != 'e')) {
        return 0;
    }
    std::size_t digits = pos + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
        ++digits;
    }
    const std::size_t end = SkipDigits(text, digits);
    // For "5E+2" at pos 1 the digits run from 3 to 4, so the length is 3. For "5E" it is 0, which
    // leaves the E outside the number.
    return end > digits ? end - pos : 0;
}

std::optional<double> DecimalNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::size_t start = (negative || text.starts_with('+')) ? 1 : 0;
    std::size_t end = SkipDigits(text, start);
    const bool hasIntegerDigits = end > start;
    bool hasFractionDigits = false;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        hasFractionDigits = fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasIntegerDigits && !hasFractionDigits) {
        return 0.0;
    }
    end += ExponentLength(text, end);
    double value = 0;
    // The sign stays out of the range because from_chars does not accept a plus; a minus is
    // applied at the end. For "-1.5x" start is 1 and end is 4, so "1.5" is parsed and -1.5
    // returned.
    const std::string_view number = text.substr(start, end - start);
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to tell from 0 is 0; too large is no number this program can hold.
        const bool tiny = number.find("e-") != std::string_view::npos ||
                          number.find("E-") != std::string_view::npos;
        return tiny ? std::optional<double>(0.0) : std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
    const std::string kept = WithoutBlanks(text);
    const std::string_view number = kept;
    // A bare "&H" passes this test and reads as 0, since no digits follow. An ampersand before any
    // other letter falls through to the decimal reading, which finds no digits and also gives 0.
    if (number.size() >= 2 && number[0] == '&') {
        if (number[1] == 'H' || number[1] == 'h') {
            return RadixInteger(number.substr(2), 16);
        }
        if (number[1] == 'O' || number[1] == 'o') {
            return RadixInteger(number.substr(2), 8);
        }
    }
    return DecimalNumber(number);
}

std::int16_t SlotValueFromText(std::string_view text) {
    const auto number = LeadingNumber(text);
    if (!number) {
        return 0;
    }
    // Even three characters can exceed 16 bits: "9E9" is 9000000000 and so becomes 0, whereas
    // "&HF" becomes 15.
    return RoundToInt16(*number).value_or(0);
}

}  // namespace splash
