#include "platform/qpro/QPro.h"

#include <bit>
#include <cstddef>
#include <cstring>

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

constexpr std::size_t kBlock = 8;

std::uint64_t LoadWord(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

void StoreWord(char* at, std::uint64_t word) {
    std::memcpy(at, &word, sizeof word);
}

// A block's key bytes go to its positions lowest first; as a word in memory that is the block
// itself on a little-endian machine and its bytes reversed on a big-endian one.
std::uint64_t KeyWord(std::uint64_t block) {
    if constexpr (std::endian::native == std::endian::little) {
        return block;
    } else {
        std::uint64_t reversed = 0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            reversed = (reversed << 8) | ((block >> (8 * i)) & 0xFFu);
        }
        return reversed;
    }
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
//
// A language file is megabytes of text, and taken a byte at a time this was most of the cost
// of loading it. So whole blocks are done eight bytes at a time: the block's key bytes as one
// word, and the pass phrase's next eight characters read from a copy of it laid out long enough
// that any eight in a row, from any place in it, lie side by side.
void QPro::Encrypt2(std::string& text, const std::string& passPhrase) {
    const std::uint64_t seed = Seed(passPhrase);
    const std::size_t length = passPhrase.size();
    std::string phrase;
    if (length != 0) {
        phrase.resize(length + kBlock);
        for (std::size_t i = 0; i < phrase.size(); ++i) {
            phrase[i] = passPhrase[i % length];
        }
    }
    const std::size_t phraseStep = length == 0 ? 0 : kBlock % length;
    std::size_t phrasePosition = 0;  // stepped, not i % length: a division per block is slow
    std::uint64_t blockNumber = 0;
    char* bytes = text.data();
    const std::size_t whole = text.size() - text.size() % kBlock;
    for (std::size_t i = 0; i < whole; i += kBlock) {
        std::uint64_t key = KeyWord(Mix(seed + kGolden * ++blockNumber));
        if (length != 0) {
            key ^= LoadWord(phrase.data() + phrasePosition);
            phrasePosition += phraseStep;
            if (phrasePosition >= length) {
                phrasePosition -= length;
            }
        }
        StoreWord(bytes + i, LoadWord(bytes + i) ^ key);
    }
    if (whole == text.size()) {
        return;
    }
    const std::uint64_t block = Mix(seed + kGolden * ++blockNumber);
    for (std::size_t i = whole; i < text.size(); ++i) {
        auto key = static_cast<unsigned char>(block >> (8 * (i - whole)));
        if (length != 0) {
            key ^= static_cast<unsigned char>(phrase[phrasePosition + (i - whole)]);
        }
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ key);
    }
}

std::int32_t QPro::CSNull(std::string& item) {
    return item.empty() ? -1 : 0;
}

}  // namespace splash
