#pragma once

#include <ostream>
#include <string>

#include "lang/Language.h"
#include "platform/qpro/QPro.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {

// Test values of our own, so the tests do not depend on the build's settings.
inline constexpr const char* kTestPassPhrase = "Quartz-Lantern-7";
inline constexpr const char* kTestSignature = "TLF";

// A language file as the tool makes it, built here from its two independent Encrypt2 calls.
inline std::string Encipher(std::string plain, const std::string& header = kTestSignature,
                            const std::string& passPhrase = kTestPassPhrase) {
    FakeFileSystem none;
    QPro qpro(none);
    std::string enciphered = header;
    qpro.Encrypt2(enciphered, passPhrase);
    qpro.Encrypt2(plain, passPhrase);
    return enciphered + plain;
}

inline void PrintTo(const LangEntry& e, std::ostream* os) {
    *os << "{" << ::testing::PrintToString(e.Section) << ", " << ::testing::PrintToString(e.Item)
        << ", " << ::testing::PrintToString(e.Text) << ", " << ::testing::PrintToString(e.ToolTip)
        << "}";
}

// The program's folder with (or without) TAMBRELLO.LNG, and the language module reading it.
struct LanguageFixture {
    FakeFileSystem files;
    QPro qpro{files};
    Language language{files, qpro, kTestPassPhrase, kTestSignature};

    std::string LanguagePath() const { return files.InProgramFolder("TAMBRELLO.LNG"); }

    std::vector<LangEntry> LoadFile(const std::string& file) {
        files.AddFile(LanguagePath(), file);
        language.LoadLanguageFile("TAMBRELLO.LNG");
        return language.LangTable();
    }
    std::vector<LangEntry> LoadPlain(const std::string& plain) { return LoadFile(Encipher(plain)); }
};

}  // namespace splash
