/*
 * Recognises a save-mode command line and carries out the save it asks for. SaveModeArguments
 * skips the program's name, splits the rest into words and strips the option; RunSaveMode parses
 * those words and turns the outcome into an exit status.
 */
#include "win32/Win32Api.h"

#include "win32/Win32SaveMode.h"

#include <cwctype>

#include "settings/SaveRequest.h"
#include "win32/Win32Text.h"

namespace splash {

namespace {

std::vector<std::wstring> SplitAtBlanks(const std::wstring& text, std::size_t from) {
    std::vector<std::wstring> words;
    std::size_t at = from;
    while (at < text.size()) {
        while (at < text.size() && std::iswspace(text[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && !std::iswspace(text[at])) {
            ++at;
        }
        // Blanks at the end of the text leave an empty stretch here, which is not a word.
        if (at > start) {
            words.push_back(text.substr(start, at - start));
        }
    }
    return words;
}

// Where the arguments start: after the program's name, which is quoted when it holds blanks.
std::size_t AfterProgramName(const std::wstring& commandLine) {
    // For "a b.exe" --save X=1 with the name quoted, the closing quote is at 8, so splitting
    // starts at 9. An unclosed quote leaves no arguments.
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const std::size_t close = commandLine.find(L'"', 1);
        return close == std::wstring::npos ? commandLine.size() : close + 1;
    }
    std::size_t at = 0;
    while (at < commandLine.size() && !std::iswspace(commandLine[at])) {
        ++at;
    }
    return at;
}

}  // namespace

std::optional<std::vector<std::string>> SaveModeArguments(const std::wstring& commandLine) {
    const std::vector<std::wstring> words =
        SplitAtBlanks(commandLine, AfterProgramName(commandLine));
    // The option alone gives an empty list, not nullopt, so it still counts as the save mode.
    if (words.empty() || Narrow(words[0]) != kSaveModeOption) {
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    for (std::size_t i = 1; i < words.size(); ++i) {
        arguments.push_back(Narrow(words[i]));
    }
    return arguments;
}

int RunSaveMode(const std::vector<std::string>& arguments, FileSystem& files) {
    const ParsedSaveRequest parsed = ParseSaveArguments(arguments);
    // Arguments that do not parse end here, before anything is written.
    if (!parsed.entries) {
        return kPrivilegedSaveRefused;
    }
    return SaveRequested(*parsed.entries, files).result.ok ? kPrivilegedSaveSaved
                                                           : kPrivilegedSaveFailed;
}

}  // namespace splash
