// splash-lang: the translators' tool for the language file.
//
//   splash-lang make PLAIN.txt TAMBRELLO.LNG   UTF-8 plain text in, language file out
//   splash-lang show TAMBRELLO.LNG             the file's plain text, as UTF-8, on stdout
//
// The plain text is kept in UTF-8 because that is what editors write today; the program reads
// Windows-1252, so `make` converts and refuses characters that code page lacks, and `show`
// converts back. The pass phrase and header signature are this build's; neither is printed.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "lang/LanguageFile.h"
#include "lang/Windows1252.h"
#include "platform/qpro/QPro.h"
#include "posix/PosixFileSystem.h"
#include "splash/BuildSettings.h"

namespace {

using namespace splash;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// UTF-8 needs up to three bytes for a character that Windows-1252 holds in one.
constexpr std::size_t kMaxPlainUtf8Bytes = 3 * kMaxLanguageFileBytes;

int Fail(const std::string& message) {
    std::cerr << "splash-lang: " << message << "\n";
    return kFailed;
}

void Warn(const std::string& message) {
    std::cerr << "splash-lang: warning: " << message << "\n";
}

int Usage() {
    std::cerr << "usage: splash-lang make PLAIN.txt TAMBRELLO.LNG\n"
                 "       splash-lang show TAMBRELLO.LNG\n"
                 "make enciphers a UTF-8 plain text into a language file; show prints a language\n"
                 "file's plain text as UTF-8.\n";
    return kUsage;
}

// 1-based, counting LF, CRLF and lone CR alike, as an editor shows lines.
std::size_t LineNumberAt(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const bool crOnItsOwn = text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n');
        if (text[i] == '\n' || crOnItsOwn) {
            ++line;
        }
    }
    return line;
}

std::optional<std::string> ReadWhole(const PosixFileSystem& files, const std::string& path,
                                     std::size_t maxBytes, std::string& error) {
    if (!files.IsOrdinaryFile(path)) {
        error = "cannot find " + path + " (no such file, or not an ordinary file)";
        return std::nullopt;
    }
    auto contents = files.ReadFile(path, maxBytes + 1);
    if (!contents) {
        error = "cannot read " + path;
    } else if (contents->size() > maxBytes) {
        error = path + " is too large for a language file";
        contents.reset();
    }
    return contents;
}

// The plain text in Windows-1252, or a message that says which line holds what it lacks.
std::optional<std::string> ToWindows1252(std::string_view utf8, const std::string& path,
                                         std::string& error) {
    Utf8ToWindows1252Error where;
    auto converted = Utf8ToWindows1252(utf8, &where);
    if (!converted) {
        const std::string line = std::to_string(LineNumberAt(utf8, where.offset));
        error = where.length == 0
                    ? path + ", line " + line + ": not valid UTF-8; save the file as UTF-8"
                    : path + ", line " + line + ": the character \"" +
                          std::string(utf8.substr(where.offset, where.length)) +
                          "\" has no Windows-1252 form, so the program could not show it";
    }
    return converted;
}

// Traps of the way the program splits lines, which leave a file valid but not as the translator
// meant it: while a CR LF is left further on, a lone LF or CR does not end a line; whatever follows
// the last line break is no line; a line longer than kMaxLineLength is ignored.
void WarnAboutLines(std::string_view plain) {
    const std::size_t lastCrLf = plain.rfind("\r\n");
    if (lastCrLf != std::string_view::npos) {
        for (std::size_t i = 0; i < lastCrLf; ++i) {
            const bool loneCr = plain[i] == '\r' && plain[i + 1] != '\n';
            const bool loneLf = plain[i] == '\n' && (i == 0 || plain[i - 1] != '\r');
            if (loneCr || loneLf) {
                Warn("line " + std::to_string(LineNumberAt(plain, i)) + " ends in a lone " +
                     (loneLf ? "LF" : "CR") +
                     " while later lines end in CR LF; the program joins such lines. Use one"
                     " kind of line end throughout.");
                break;
            }
        }
    }
    const std::size_t lastBreak = plain.find_last_of("\r\n");
    if (plain.find_first_not_of("\r\n", lastBreak == std::string_view::npos ? 0 : lastBreak) !=
        std::string_view::npos) {
        Warn("the last line has no line break and will be ignored; end it with a line break.");
    }
    for (std::string_view line : SplitLines(plain)) {
        if (line.size() > kMaxLineLength) {
            Warn("a line of " + std::to_string(line.size()) + " characters at line " +
                 std::to_string(
                     LineNumberAt(plain, static_cast<std::size_t>(line.data() - plain.data()))) +
                 " is longer than 32,764 and will be ignored.");
        }
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return a == b || std::filesystem::equivalent(a, b, ec);
}

int Make(const std::string& plainPath, const std::string& outputPath) {
    PosixFileSystem files(".");
    if (SameFile(plainPath, outputPath)) {
        return Fail("the output " + outputPath + " is the input; choose another output file");
    }
    std::string error;
    auto utf8 = ReadWhole(files, plainPath, kMaxPlainUtf8Bytes, error);
    if (!utf8) {
        return Fail(error);
    }
    std::string_view text = *utf8;
    if (text.starts_with(kUtf8Bom)) {
        text.remove_prefix(kUtf8Bom.size());
    }
    auto plain = ToWindows1252(text, plainPath, error);
    if (!plain) {
        return Fail(error);
    }
    if (plain->size() + kHeaderLength > kMaxLanguageFileBytes) {
        return Fail(plainPath + " gives a language file over 64 MiB, which the program ignores");
    }
    WarnAboutLines(*plain);
    QPro qpro(files);
    const std::string file =
        EncipherLanguageFile(*plain, qpro, build::kPassPhrase, build::kHeaderSignature);
    if (const IoResult written = files.ReplaceFile(outputPath, file); !written.ok) {
        return Fail("cannot write " + outputPath + ": " + written.reason);
    }
    return kOk;
}

int Show(const std::string& path) {
    PosixFileSystem files(".");
    std::string error;
    auto file = ReadWhole(files, path, kMaxLanguageFileBytes, error);
    if (!file) {
        return Fail(error);
    }
    QPro qpro(files);
    const auto plain =
        DecipherLanguageFile(std::move(*file), qpro, build::kPassPhrase, build::kHeaderSignature);
    if (!plain) {
        return Fail(path +
                    " is not a language file of this build: its header does not match"
                    " (another kind of file, or made with another pass phrase)");
    }
    const std::string utf8 = Windows1252ToUtf8(*plain);
    if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) != utf8.size() || std::fflush(stdout)) {
        return Fail("cannot write to the standard output");
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "make") {
        return Make(args[1], args[2]);
    }
    if (args.size() == 2 && args[0] == "show") {
        return Show(args[1]);
    }
    return Usage();
}
