/*
 * Turns a command line into one run of make or show and an exit code. RunSplashLang first takes
 * the code page option out of the arguments, then picks the command by what is left. Make reads
 * UTF-8, converts it to the code page, warns about doubtful lines, enciphers and replaces the
 * output; Show deciphers and converts back. The helpers that read and convert return nothing and
 * fill `error` on failure, which Make and Show print through Fail. Files and both output streams
 * are reached through the ToolSystem, so nothing here depends on the platform.
 */
#include "tools/splash-lang/SplashLang.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Utf8.h"
#include "lang/CodePage.h"
#include "lang/LanguageFile.h"
#include "platform/qpro/QPro.h"
#include "splash/BuildSettings.h"

namespace splash {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// UTF-8 needs up to three bytes for a character that a code page holds in one.
constexpr std::size_t kMaxPlainUtf8Bytes = 3 * kMaxLanguageFileBytes;

// Returns the exit code so that a caller can report and leave in one statement.
int Fail(ToolSystem& system, const std::string& message) {
    system.WriteError("splash-lang: " + message + "\n");
    return kFailed;
}

// Unlike Fail it yields no exit code: the run goes on and can still end in kOk.
void Warn(ToolSystem& system, const std::string& message) {
    system.WriteError("splash-lang: warning: " + message + "\n");
}

std::string CodePageList() {
    std::string list;
    for (const int number : CodePage::Numbers()) {
        list += (list.empty() ? "" : ", ") + std::to_string(number);
    }
    return list;
}

std::string UsageText() {
    return "usage: splash-lang make [--code-page N] PLAIN.txt TAMBRELLO.LNG\n"
           "       splash-lang show [--code-page N] TAMBRELLO.LNG\n"
           "       splash-lang --help\n"
           "make enciphers a UTF-8 plain text into a language file; show prints a "
           "language\nfile's plain text as UTF-8. N is the Windows code page of the "
           "file's texts, the\nANSI code page of the systems it is for, one of\n  " +
           CodePageList() + "\n(" + std::to_string(build::kLanguageCodePage) +
           ", this build's, unless given).\n";
}

int Usage(ToolSystem& system) {
    system.WriteError(UsageText());
    return kUsage;
}

// Asked for, the usage is the tool's output and no failure.
int Help(ToolSystem& system) {
    if (!system.WriteOutput(UsageText())) {
        return Fail(system, "cannot write to the standard output");
    }
    return kOk;
}

// A character as the message shows it: itself, and its number, for those that cannot be seen.
std::string Describe(std::string_view character) {
    const auto c = DecodeUtf8At(character, 0);
    char number[16];
    // At least four digits, more when needed: U+0041, U+1F600. The longest result, eight digits,
    // fits the buffer. A character that does not decode is numbered U+0000.
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c ? c->codePoint : 0));
    return "\"" + std::string(character) + "\" (" + number + ")";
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

std::optional<std::string> ReadWhole(const FileSystem& files, const std::string& path,
                                     std::size_t maxBytes, std::string& error) {
    if (!files.IsOrdinaryFile(path)) {
        error = "cannot find " + path + " (no such file, or not an ordinary file)";
        return std::nullopt;
    }
    // Asks for one byte beyond the limit, so that a file of exactly maxBytes passes and a longer
    // one shows by its size.
    auto contents = files.ReadFile(path, maxBytes + 1);
    if (!contents) {
        error = "cannot read " + path;
    } else if (contents->size() > maxBytes) {
        error = path + " is too large for a language file";
        contents.reset();
    }
    return contents;
}

// The plain text in the code page, or a message that says which line holds what it lacks.
std::optional<std::string> ToCodePage(const CodePage& page, std::string_view utf8,
                                      const std::string& path, std::string& error) {
    CodePageError where;
    auto converted = page.FromUtf8(utf8, &where);
    if (!converted) {
        const std::string line = std::to_string(LineNumberAt(utf8, where.offset));
        // A zero length marks bytes that form no character; otherwise offset and length cut the
        // refused character out of `utf8`. Both count from the start of the text passed in, after
        // any byte order mark.
        error = where.length == 0
                    ? path + ", line " + line + ": not valid UTF-8; save the file as UTF-8"
                    : path + ", line " + line + ": the character " +
                          Describe(utf8.substr(where.offset, where.length)) + " has no " +
                          page.Name() +
                          " form, so the program could not show it (--code-page chooses"
                          " another code page)";
    }
    return converted;
}

// Traps of the way the program splits lines, which leave a file valid but not as the translator
// meant it: while a CR LF is left further on, a lone LF or CR does not end a line; whatever follows
// the last line break is no line; a line longer than kMaxLineLength is ignored.
void WarnAboutLines(ToolSystem& system, std::string_view plain) {
    const std::size_t lastCrLf = plain.rfind("\r\n");
    if (lastCrLf != std::string_view::npos) {
        for (std::size_t i = 0; i < lastCrLf; ++i) {
            const bool loneCr = plain[i] == '\r' && plain[i + 1] != '\n';
            const bool loneLf = plain[i] == '\n' && (i == 0 || plain[i - 1] != '\r');
            if (loneCr || loneLf) {
                Warn(system,
                     "line " + std::to_string(LineNumberAt(plain, i)) + " ends in a lone " +
                         (loneLf ? "LF" : "CR") +
                         " while later lines end in CR LF; the program joins such lines. Use one"
                         " kind of line end throughout.");
                break;
            }
        }
    }
    const std::size_t lastBreak = plain.find_last_of("\r\n");
    // The search starts at the last break and skips it, so it finds only text behind it: "a\nb"
    // warns, "a\nb\n" does not. Without a break it starts at 0, so any text warns, while an empty
    // file stays quiet.
    if (plain.find_first_not_of("\r\n", lastBreak == std::string_view::npos ? 0 : lastBreak) !=
        std::string_view::npos) {
        Warn(system,
             "the last line has no line break and will be ignored; end it with a line break.");
    }
    // The lines are views into `plain`, so the distance between the data pointers is the line's
    // offset. The message spells the limit out in digits; keep it in step with kMaxLineLength.
    for (std::string_view line : SplitLines(plain)) {
        if (line.size() > kMaxLineLength) {
            Warn(system, "a line of " + std::to_string(line.size()) + " characters at line " +
                             std::to_string(LineNumberAt(
                                 plain, static_cast<std::size_t>(line.data() - plain.data()))) +
                             " is longer than 32,764 and will be ignored.");
        }
    }
}

int Make(ToolSystem& system, const CodePage& page, const std::string& plainPath,
         const std::string& outputPath) {
    FileSystem& files = system.Files();
    // Must come before the output is replaced, or the translator's plain text would be lost.
    // Comparing the names first also catches equal names of a file that does not exist, for which
    // SameFile is false.
    if (plainPath == outputPath || system.SameFile(plainPath, outputPath)) {
        return Fail(system,
                    "the output " + outputPath + " is the input; choose another output file");
    }
    std::string error;
    auto utf8 = ReadWhole(files, plainPath, kMaxPlainUtf8Bytes, error);
    if (!utf8) {
        return Fail(system, error);
    }
    std::string_view text = *utf8;
    // Editors may put this mark in front; it is no part of the text and would otherwise go through
    // the conversion. `text` is a view into `utf8`, which must outlive it.
    if (text.starts_with(kUtf8Bom)) {
        text.remove_prefix(kUtf8Bom.size());
    }
    auto plain = ToCodePage(page, text, plainPath, error);
    if (!plain) {
        return Fail(system, error);
    }
    // Measured after the conversion, since the UTF-8 may be up to three times as long. The header
    // counts too, because Show holds the whole file to the same limit.
    if (plain->size() + kHeaderLength > kMaxLanguageFileBytes) {
        return Fail(system,
                    plainPath + " gives a language file over 64 MiB, which the program ignores");
    }
    // The warnings do not stop the run: the file is still written and the exit code is 0.
    WarnAboutLines(system, *plain);
    QPro qpro(files);
    const std::string file =
        EncipherLanguageFile(*plain, qpro, build::kPassPhrase, build::kHeaderSignature);
    if (const IoResult written = files.ReplaceFile(outputPath, file); !written.ok) {
        return Fail(system, "cannot write " + outputPath + ": " + written.reason);
    }
    return kOk;
}

int Show(ToolSystem& system, const CodePage& page, const std::string& path) {
    FileSystem& files = system.Files();
    std::string error;
    auto file = ReadWhole(files, path, kMaxLanguageFileBytes, error);
    if (!file) {
        return Fail(system, error);
    }
    QPro qpro(files);
    // Must use the same pass phrase and signature as Make. The contents are moved in, so `file` is
    // not to be used afterwards.
    const auto plain =
        DecipherLanguageFile(std::move(*file), qpro, build::kPassPhrase, build::kHeaderSignature);
    if (!plain) {
        return Fail(system, path +
                                " is not a language file of this build: its header does not match"
                                " (another kind of file, or made with another pass phrase)");
    }
    // The page comes from the option or the build, not from the file, so a file made for another
    // code page needs the same --code-page here.
    const std::string utf8 = page.ToUtf8(*plain);
    if (!system.WriteOutput(utf8)) {
        return Fail(system, "cannot write to the standard output");
    }
    return kOk;
}

// Takes "--code-page N" or "--code-page=N" out of `args`; nullptr when it names no code page of
// ours (or is given twice).
const CodePage* TakeCodePage(std::vector<std::string>& args) {
    constexpr std::string_view kOption = "--code-page";
    std::optional<std::string> value;
    // The index moves on only when nothing was taken, since erasing slides the next argument into
    // place: from {show, --code-page, 1252, x}, i stays 1 and meets x next. The value is copied
    // before the erase, which would leave `arg` pointing at other text.
    for (std::size_t i = 0; i < args.size();) {
        const std::string_view arg = args[i];
        std::size_t taken = 0;
        if (arg == kOption && i + 1 < args.size() && !value) {
            value = args[i + 1];
            taken = 2;
        } else if (arg.starts_with(std::string(kOption) + "=") && !value) {
            value = std::string(arg.substr(kOption.size() + 1));
            taken = 1;
        } else if (arg.starts_with(kOption)) {
            return nullptr;
        }
        if (taken) {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i + taken));
        } else {
            ++i;
        }
    }
    if (!value) {
        return CodePage::Find(build::kLanguageCodePage);
    }
    // Digits alone, five at most, keep std::stoi from throwing or overflowing; "--code-page=" with
    // nothing behind it is refused as well.
    const bool digits = !value->empty() && value->size() <= 5 &&
                        value->find_first_not_of("0123456789") == std::string::npos;
    return digits ? CodePage::Find(std::stoi(*value)) : nullptr;
}

}  // namespace

int RunSplashLang(std::vector<std::string> args, ToolSystem& system) {
    // Tested before the option is taken out, so --help counts only as the sole argument; together
    // with --code-page it ends in Usage and exit code 2.
    if (args.size() == 1 && args[0] == "--help") {
        return Help(system);
    }
    const CodePage* page = TakeCodePage(args);
    if (!page) {
        system.WriteError("splash-lang: --code-page takes one of " + CodePageList() + "\n");
        return Usage(system);
    }
    // The option is gone by now, so it may stand anywhere, even before the command, without
    // upsetting these counts.
    if (args.size() == 3 && args[0] == "make") {
        return Make(system, *page, args[1], args[2]);
    }
    if (args.size() == 2 && args[0] == "show") {
        return Show(system, *page, args[1]);
    }
    return Usage(system);
}

}  // namespace splash
