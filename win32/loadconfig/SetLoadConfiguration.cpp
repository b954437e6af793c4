// splash-set-load-config PROGRAM.exe LINK.map: enters the program's load configuration (the
// structure _load_config_used, its address taken from the linker's map) in the program file's
// data directory, where Windows looks for it: GNU ld leaves that entry empty. Its size there is
// the structure's own Size field, as Microsoft's linker and LLVM's give it. The file's checksum
// is computed again. It runs on the build machine, so it is built by that machine's compiler.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr int kLoadConfigurationEntry = 10;

std::optional<std::string> ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The little-endian number of `size` bytes at `at`; 0 past the end, which every caller rejects.
uint64_t Number(const std::string& bytes, size_t at, size_t size) {
    uint64_t value = 0;
    for (size_t i = size; i > 0 && at + size <= bytes.size(); --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

void SetNumber(std::string& bytes, size_t at, size_t size, uint64_t value) {
    for (size_t i = 0; i < size; ++i, value >>= 8) {
        bytes[at + i] = static_cast<char>(value & 0xff);
    }
}

// The address the map gives the structure: the number on the line that names it (32-bit
// Windows names C symbols with one more underscore).
std::optional<uint64_t> MapAddress(const std::string& map) {
    std::istringstream lines(map);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string address;
        std::string name;
        if (words >> address >> name &&
            (name == "_load_config_used" || name == "__load_config_used") &&
            address.rfind("0x", 0) == 0) {
            return std::stoull(address, nullptr, 16);
        }
    }
    return std::nullopt;
}

// Where the image address `rva` of `size` bytes stands in the file; nullopt when no section's
// data holds all of it.
std::optional<size_t> FileOffset(const std::string& bytes, size_t sections, size_t count,
                                 uint64_t rva, uint64_t size) {
    for (size_t i = 0; i < count; ++i) {
        const size_t header = sections + 40 * i;
        const uint64_t start = Number(bytes, header + 12, 4);
        const uint64_t rawSize = Number(bytes, header + 16, 4);
        const uint64_t raw = Number(bytes, header + 20, 4);
        if (rva >= start && rva + size <= start + rawSize && raw + rawSize <= bytes.size()) {
            return static_cast<size_t>(raw + rva - start);
        }
    }
    return std::nullopt;
}

// The optional header's checksum as Windows computes it: the file's 16-bit words summed with
// their carries, the checksum field taken as 0, plus the file's length.
uint32_t CheckSum(std::string bytes, size_t checkSumAt) {
    SetNumber(bytes, checkSumAt, 4, 0);
    uint64_t sum = 0;
    for (size_t at = 0; at < bytes.size(); at += 2) {
        sum += Number(bytes, at, at + 1 < bytes.size() ? 2 : 1);
        sum = (sum & 0xffff) + (sum >> 16);
    }
    return static_cast<uint32_t>(sum + bytes.size());
}

int Fail(const char* program, const char* why) {
    std::fprintf(stderr, "splash-set-load-config: %s: %s\n", program, why);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: splash-set-load-config PROGRAM.exe LINK.map\n");
        return 2;
    }
    const char* program = argv[1];
    std::optional<std::string> bytes = ReadWhole(program);
    const std::optional<std::string> map = ReadWhole(argv[2]);
    if (!bytes || !map) {
        return Fail(program, "cannot read the program file or the map");
    }
    const size_t peHeader = Number(*bytes, 0x3c, 4);
    if (Number(*bytes, peHeader, 4) != 0x4550) {
        return Fail(program, "not a PE file");
    }
    const size_t optionalHeader = peHeader + 24;
    const uint64_t magic = Number(*bytes, optionalHeader, 2);
    const bool wide = magic == 0x20b;
    if (!wide && magic != 0x10b) {
        return Fail(program, "optional header of unknown kind");
    }
    const uint64_t imageBase =
        wide ? Number(*bytes, optionalHeader + 24, 8) : Number(*bytes, optionalHeader + 28, 4);
    const size_t directories = optionalHeader + (wide ? 112 : 96);
    if (Number(*bytes, directories - 4, 4) <= kLoadConfigurationEntry) {
        return Fail(program, "no room for a load configuration in the data directory");
    }
    const std::optional<uint64_t> address = MapAddress(*map);
    if (!address || *address < imageBase) {
        return Fail(program, "the map names no _load_config_used in the image");
    }
    const uint64_t rva = *address - imageBase;
    const size_t sections = optionalHeader + Number(*bytes, peHeader + 20, 2);
    const size_t sectionCount = Number(*bytes, peHeader + 6, 2);
    const std::optional<size_t> at = FileOffset(*bytes, sections, sectionCount, rva, 4);
    const uint64_t size = at ? Number(*bytes, *at, 4) : 0;
    if (!at || size < 4 || !FileOffset(*bytes, sections, sectionCount, rva, size)) {
        return Fail(program, "_load_config_used does not stand whole in a section");
    }
    const size_t entry = directories + 8 * kLoadConfigurationEntry;
    SetNumber(*bytes, entry, 4, rva);
    SetNumber(*bytes, entry + 4, 4, size);
    const size_t checkSumAt = optionalHeader + 64;
    SetNumber(*bytes, checkSumAt, 4, CheckSum(*bytes, checkSumAt));

    std::ofstream out(program, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (!out) {
        return Fail(program, "cannot write the program file");
    }
    return 0;
}
