/*
 * Runs one table of request texts through both parsers and compares the problem each reports word
 * for word. The first test passes every text whole; the second cuts the texts that end with a line
 * break into arguments and expects the same verdict, except for a carriage return, which has its
 * own message there. Whatever is taken is written out again and must equal the input.
 */
#include "settings/SaveRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace splash {
namespace {

std::string FullOrder(int lastValue) {
    std::string text = "Initialized=1\nNumImagesOnDisk=32767\n";
    for (int i = 1; i <= 64; ++i) {
        text +=
            "Sequence" + std::to_string(i) + "=" + std::to_string(i == 64 ? lastValue : 999) + "\n";
    }
    return text;
}

struct Row {
    const char* name;
    // Not a C string: one row holds a NUL byte, where such a string would end.
    std::string text;
    std::string problem;  // empty: taken
};

// One table for the Linux helper's standard input and the Windows save mode's arguments.
std::vector<Row> Rows() {
    const std::string head = "Initialized=1\nNumImagesOnDisk=3\n";
    // The oversized row is 32 bytes over the limit and also lacks a final line break; it expects
    // the size to be reported first. The NUL row passes its length, 25, because the literal would
    // otherwise be cut at the NUL.
    return {
        {"an order", head + "Sequence1=3\nSequence2=1\nSequence3=0\n", ""},
        {"an empty order", head + "Sequence1=0\n", ""},
        {"no images", "Initialized=1\nNumImagesOnDisk=0\nSequence1=0\n", ""},
        {"all 64 slots, the largest numbers", FullOrder(999), ""},
        {"all 64 slots, the last 0", FullOrder(0), ""},
        {"empty", "", "the request is empty"},
        {"too large", head + std::string(kMaxSaveRequestBytes, 'x'),
         "the request is larger than 2048 bytes"},
        {"no final line break", head + "Sequence1=0", "the last line has no line break"},
        {"CR LF line ends", "Initialized=1\r\nNumImagesOnDisk=3\r\nSequence1=0\r\n",
         "line 1: Initialized must be 1"},
        {"Initialized not 1", "Initialized=2\nNumImagesOnDisk=3\nSequence1=0\n",
         "line 1: Initialized must be 1"},
        {"keys in another order", "NumImagesOnDisk=3\nInitialized=1\nSequence1=0\n",
         "line 1: expected Initialized="},
        {"a slot left out", head + "Sequence2=1\nSequence3=0\n", "line 3: expected Sequence1="},
        {"a key repeated", head + "Sequence1=2\nSequence1=0\n", "line 4: expected Sequence2="},
        {"another key", head + "Sequence1=2\nShell=/bin/sh\n", "line 4: expected Sequence2="},
        {"a section", "[Splash]\n" + head + "Sequence1=0\n", "line 1: expected Initialized="},
        {"a path", "/etc/shadow\n", "line 1: expected Initialized="},
        {"blanks around '='", "Initialized = 1\nNumImagesOnDisk=3\nSequence1=0\n",
         "line 1: expected Initialized="},
        {"letter case", "initialized=1\nNumImagesOnDisk=3\nSequence1=0\n",
         "line 1: expected Initialized="},
        {"an empty line", head + "\nSequence1=0\n", "line 3: expected Sequence1="},
        {"a negative number", head + "Sequence1=-2\nSequence2=0\n",
         "line 3: the value must be a number from 0 to 32767 in decimal"},
        {"a number beyond 16 bits", head + "Sequence1=32768\nSequence2=0\n",
         "line 3: the value must be a number from 0 to 32767 in decimal"},
        {"an image number that would read back as another",
         head + "Sequence1=2\nSequence2=1000\nSequence3=0\n",
         "line 4: an image number above 999 would be read back as another image"},
        {"a leading zero", head + "Sequence1=07\nSequence2=0\n",
         "line 3: the value must be a number from 0 to 32767 in decimal"},
        {"a sign", head + "Sequence1=+7\nSequence2=0\n",
         "line 3: the value must be a number from 0 to 32767 in decimal"},
        {"an empty value", "Initialized=1\nNumImagesOnDisk=\nSequence1=0\n",
         "line 2: the value must be a number from 0 to 32767 in decimal"},
        {"a NUL byte", head + std::string("Sequence1=1\0\nSequence2=0\n", 25),
         "line 3: the value must be a number from 0 to 32767 in decimal"},
        {"a line after the end", head + "Sequence1=0\nSequence2=4\n",
         "line 4: nothing may follow the end of the show order"},
        {"a 65th slot", FullOrder(1) + "Sequence65=0\n",
         "line 67: nothing may follow the end of the show order"},
        {"no end", head + "Sequence1=3\n",
         "the request ends before Sequence2= (a show order ends with its first 0, or with "
         "Sequence64)"},
        {"no slot", head,
         "the request ends before Sequence1= (a show order ends with its first 0, or with "
         "Sequence64)"},
    };
}

TEST(SaveRequest, OnlyWhatTheWindowCanSaveIsTaken) {
    const std::vector<Row> rows = Rows();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ParsedSaveRequest parsed = ParseSaveRequest(row.text);
        EXPECT_EQ(parsed.problem, row.problem);
        EXPECT_EQ(parsed.entries.has_value(), row.problem.empty());
        if (parsed.entries) {
            EXPECT_EQ(SaveRequestText(*parsed.entries), row.text) << "read back as it was";
        }
    }
}

// The same table as arguments, a line each: what is taken and what is refused is the same, and
// for the same reason. A text that does not end its last line has no such form, and an argument
// cannot hold a line break.
TEST(SaveRequest, ArgumentsFollowTheSameRules) {
    for (const auto& row : Rows()) {
        // The empty check comes first, as back() needs a character.
        if (row.text.empty() || row.text.back() != '\n' || row.text.size() > kMaxSaveRequestBytes) {
            continue;
        }
        SCOPED_TRACE(row.name);
        std::vector<std::string> arguments;
        // Each text left here ends with a line break, so find() succeeds; npos + 1 would wrap to 0
        // and loop forever. After "Initialized=1" the break is at 13 and the next line starts at
        // 14. An empty line becomes an empty argument and keeps its number.
        for (std::size_t at = 0; at < row.text.size();) {
            const std::size_t end = row.text.find('\n', at);
            arguments.push_back(row.text.substr(at, end - at));
            at = end + 1;
        }
        const ParsedSaveRequest parsed = ParseSaveArguments(arguments);
        // As text, the value "1\r" is refused for not being 1; as an argument, the CR itself is
        // refused, here already in the first line.
        const bool holdsCr = row.text.find('\r') != std::string::npos;
        EXPECT_EQ(parsed.problem, holdsCr ? "line 1: an argument holds a line break" : row.problem);
        if (parsed.entries) {
            EXPECT_EQ(SaveRequestArguments(*parsed.entries), arguments) << "read back as it was";
        }
    }
    // Joined by line breaks, these two would read as a complete three-line request. The break
    // inside the second is reported under that argument's position.
    EXPECT_EQ(ParseSaveArguments({"Initialized=1", "NumImagesOnDisk=2\nSequence1=0"}).problem,
              "line 2: an argument holds a line break");
    // Covers the empty row, which the loop passes over.
    EXPECT_EQ(ParseSaveArguments({}).problem, "the request is empty");
}

}  // namespace
}  // namespace splash
