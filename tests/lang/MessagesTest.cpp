/*
 * Checks the program's own messages in two steps: FillIn, which puts values into numbered places,
 * and the language object's Message, which takes a designed text from a loaded language file or
 * falls back to the built-in English one. The second test loads a file that translates one message
 * and leaves the others to their defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/LanguageFixture.h"
#include "lang/Messages.h"
#include "lang/Windows1252.h"

namespace splash {
namespace {

TEST(OwnMessages, FillInPutsEachValueAtItsNumberOnce) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> values;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"in order", "saved to %1: %2.", {"a.ini", "full"}, "saved to a.ini: full."},
        {"in another order, twice", "%2 (%1, %1)", {"x", "y"}, "y (x, x)"},
        {"a value is not searched again", "%1 %2", {"%2", "z"}, "%2 z"},
        {"a number without a value stays", "%1 %3", {"a", "b"}, "a %3"},
        {"other percent signs stay", "100% %0 %a %", {"v"}, "100% %0 %a %"},
        {"one digit only", "%10", {"one"}, "one0"},
    };
    // Filling is a single pass over the text: with the values "%2" and "z", "%1 %2" gives "%2 z",
    // since text just put in is not read as a place.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FillIn(row.text, row.values), row.expected);
    }
}

TEST(OwnMessages, EachHasAKeyOfItsOwnAndItsEnglishTextAsTheDefault) {
    LanguageFixture lang;
    // The byte E9 is Windows-1252 and comes back as the UTF-8 pair C3 A9.
    lang.LoadPlain("SaveFailed,Text,Pas enregistr\xE9 dans %1 (%2)\r\nNoImages,Text,Rien\r\n");
    EXPECT_EQ(lang.language.Message(kSaveFailedMessage, {"f.ini", "plein"}),
              "Pas enregistr\xC3\xA9 dans f.ini (plein)");
    EXPECT_EQ(lang.language.Message(kTooManyImagesMessage, {"70", "64"}),
              "The show order holds 70 images, but at most 64 can be saved. Remove some of them "
              "and press OK again.");
    EXPECT_EQ(lang.language.Message(kNoImagesFoundMessage, {"SPLASH*.DAT", "/p"}),
              "No splash images (SPLASH*.DAT) were found in /p.\r\nPut them in that folder and "
              "start the program again.")
        << "the designed NoImages text is another key";
    // Keys are compared in lower case, so one that differs from a designed name only by case
    // counts as a clash.
    for (const OwnMessage& message :
         {kSaveFailedMessage, kTooManyImagesMessage, kNoImagesFoundMessage}) {
        SCOPED_TRACE(message.key);
        for (const char* designed : {"frmSelect", "NoImages", "MessageBox"}) {
            EXPECT_NE(LowerUtf8(std::string(message.key)), LowerUtf8(designed));
        }
    }
}

}  // namespace
}  // namespace splash
