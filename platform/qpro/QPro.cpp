#include "platform/qpro/QPro.h"

#include <cstddef>

namespace splash {

// The transform only keeps a language file's texts from casual editing with a text editor: it
// is a keyed XOR and no secrecy. Anyone with the program holds the pass phrase.
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// Folds every character of the pass phrase into one seed, so that changing any one of them
// changes the whole keystream.
std::uint64_t Seed(const std::string& passPhrase) {
    std::uint64_t hash = kFnvOffset;
    for (char c : passPhrase) {
        hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    }
    return hash;
}

// SplitMix64's finaliser: neighbouring positions get unrelated key bytes.
std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

unsigned char KeyByte(std::uint64_t seed, const std::string& passPhrase, std::size_t position) {
    std::uint64_t x = seed + kGolden * (static_cast<std::uint64_t>(position) + 1);
    if (!passPhrase.empty()) {
        x ^= static_cast<unsigned char>(passPhrase[position % passPhrase.size()]);
    }
    return static_cast<unsigned char>(Mix(x));
}

}  // namespace

std::int32_t QPro::Exist(const std::string& path) {
    return files_.IsOrdinaryFile(path) ? -1 : 0;
}

void QPro::Encrypt2(std::string& text, const std::string& passPhrase) {
    const std::uint64_t seed = Seed(passPhrase);
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] =
            static_cast<char>(static_cast<unsigned char>(text[i]) ^ KeyByte(seed, passPhrase, i));
    }
}

std::int32_t QPro::CSNull(std::string& item) {
    return item.empty() ? -1 : 0;
}

}  // namespace splash
