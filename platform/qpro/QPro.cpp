#include "platform/qpro/QPro.h"

#include <cstddef>

namespace splash {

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

}  // namespace

std::int32_t QPro::Exist(const std::string& path) {
    return files_.IsOrdinaryFile(path) ? -1 : 0;
}

// The transform only keeps a language file's texts from casual editing with a text editor: it
// is a keyed XOR and no secrecy, since anyone with the program holds the pass phrase. Every
// language file depends on it byte for byte, so it must not change.
//
// Each block of eight positions takes its key bytes from one mix of the seed and the block's
// number; the pass phrase's characters are laid over them in turn as well.
void QPro::Encrypt2(std::string& text, const std::string& passPhrase) {
    const std::uint64_t seed = Seed(passPhrase);
    std::uint64_t blockNumber = 0;
    std::uint64_t block = 0;
    std::size_t phrasePosition = 0;  // counted, not i % length: a division per byte is slow
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 8 == 0) {
            block = Mix(seed + kGolden * ++blockNumber);
        }
        auto key = static_cast<unsigned char>(block >> (8 * (i % 8)));
        if (!passPhrase.empty()) {
            key ^= static_cast<unsigned char>(passPhrase[phrasePosition]);
            phrasePosition = phrasePosition + 1 == passPhrase.size() ? 0 : phrasePosition + 1;
        }
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ key);
    }
}

std::int32_t QPro::CSNull(std::string& item) {
    return item.empty() ? -1 : 0;
}

}  // namespace splash
