#include "settings/SaveRequest.h"

#include <optional>

#include "settings/Ini.h"
#include "settings/IniProfile.h"

namespace splash {

namespace {

constexpr int kLargestNumber = 32767;
constexpr std::size_t kFirstSlotLine = 2;

// The key line `index` (from 0) must have: Initialized, NumImagesOnDisk, Sequence1, ...
std::string ExpectedKey(std::size_t index) {
    if (index == 0) {
        return kInitializedKey;
    }
    if (index == 1) {
        return kNumImagesOnDiskKey;
    }
    return SequenceKey(static_cast<int>(index - kFirstSlotLine + 1));
}

// 0 to 32767 in decimal as std::to_string writes it: no sign, blank or leading zero.
std::optional<int> Number(std::string_view text) {
    if (text.empty() || text.size() > 5 || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > kLargestNumber) {
        return std::nullopt;
    }
    return value;
}

std::string LineProblem(std::size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

// What is wrong with the value of key line `index`, empty when nothing is.
std::string ValueProblem(std::size_t index, std::string_view value) {
    if (index == 0) {
        return value == "1" ? "" : "Initialized must be 1";
    }
    const std::optional<int> number = Number(value);
    if (!number) {
        return "the value must be a number from 0 to 32767 in decimal";
    }
    if (index >= kFirstSlotLine && *number > kMaxStoredImage) {
        return "an image number above " + std::to_string(kMaxStoredImage) +
               " would be read back as another image";
    }
    return "";
}

// The request's lines, each without its LF; nullopt (and `problem`) when the text as a whole is
// no request.
std::optional<std::vector<std::string_view>> Lines(std::string_view text, std::string& problem) {
    if (text.size() > kMaxSaveRequestBytes) {
        problem = "the request is larger than " + std::to_string(kMaxSaveRequestBytes) + " bytes";
        return std::nullopt;
    }
    if (text.empty()) {
        problem = "the request is empty";
        return std::nullopt;
    }
    if (text.back() != '\n') {
        problem = "the last line has no line break";
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find('\n', pos);
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

ParsedSaveRequest Refused(std::string problem) {
    return ParsedSaveRequest{std::nullopt, std::move(problem)};
}

}  // namespace

std::string SaveRequestText(const ProfileEntries& entries) {
    std::string text;
    for (const auto& [key, value] : entries) {
        text += key + "=" + value + "\n";
    }
    return text;
}

// Strict on purpose: the helper runs as root on text from an ordinary user's process, so it takes
// only what the program itself sends, and the file can hold nothing the window could not have
// saved.
ParsedSaveRequest ParseSaveRequest(std::string_view text) {
    std::string problem;
    const auto lines = Lines(text, problem);
    if (!lines) {
        return Refused(problem);
    }
    ProfileEntries entries;
    bool ended = false;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string key = ExpectedKey(i);
        const std::string_view line = (*lines)[i];
        if (ended) {
            return Refused(LineProblem(i, "nothing may follow the end of the show order"));
        }
        if (!line.starts_with(key + "=")) {
            return Refused(LineProblem(i, "expected " + key + "="));
        }
        const std::string_view value = line.substr(key.size() + 1);
        if (const std::string bad = ValueProblem(i, value); !bad.empty()) {
            return Refused(LineProblem(i, bad));
        }
        entries.emplace_back(key, std::string(value));
        const bool isSlot = i >= kFirstSlotLine;
        ended = isSlot && (value == "0" ||
                           i - kFirstSlotLine + 1 == static_cast<std::size_t>(kSequenceSlotCount));
    }
    if (!ended) {
        return Refused("the request ends before " + ExpectedKey(lines->size()) +
                       "= (a show order ends with its first 0, or with Sequence64)");
    }
    return ParsedSaveRequest{std::move(entries), ""};
}

RequestedSave SaveRequested(const ProfileEntries& entries, FileSystem& files) {
    IniProfile profile(files);
    const std::string path = Ini(profile, files).GetWindowsDir() + kIniFileName;
    return RequestedSave{profile.SaveEntries(kIniSection, entries, path), path};
}

std::vector<std::string> SaveRequestArguments(const ProfileEntries& entries) {
    std::vector<std::string> arguments;
    for (const auto& [key, value] : entries) {
        arguments.push_back(key + "=" + value);
    }
    return arguments;
}

ParsedSaveRequest ParseSaveArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].find_first_of("\r\n") != std::string::npos) {
            return Refused(LineProblem(i, "an argument holds a line break"));
        }
        text += arguments[i] + "\n";
        if (text.size() > kMaxSaveRequestBytes) {
            break;  // enough to refuse it
        }
    }
    return ParseSaveRequest(text);
}

}  // namespace splash
