#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/Language.h"
#include "platform/qpro/QPro.h"
#include "tests/fakes/FakeFileSystem.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

constexpr const char* kPassPhrase = "Quartz-Lantern-7";
constexpr const char* kSignature = "TLF";

// TAMBRELLO.LNG with `plain` in it, made as the language tool makes it.
void AddLanguageFile(FakeFileSystem& files, QPro& qpro, std::string plain) {
    std::string header = kSignature;
    qpro.Encrypt2(header, kPassPhrase);
    qpro.Encrypt2(plain, kPassPhrase);
    files.AddFile(files.InProgramFolder("TAMBRELLO.LNG"), header + plain);
}

// The Windows program reads the language file in the system's ANSI code page, whatever that is,
// exactly as MultiByteToWideChar(CP_ACP) reads it.
TEST(Win32Language, TextsAreDecodedInTheSystemsAnsiCodePage) {
    FakeFileSystem files;
    QPro qpro(files);
    const std::string bytes =
        "Zur\xFC"
        "ck \x80 \xC0\xE9";
    AddLanguageFile(files, qpro, "messagebox,title," + bytes + "\r\n");

    Language language(files, qpro, kPassPhrase, kSignature, &AnsiToUtf8);
    language.LoadLanguageFile("TAMBRELLO.LNG");

    const int length =
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring expected(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), expected.data(),
                        length);
    EXPECT_EQ(Widen(language.LangText("MessageBox")), expected);
}

}  // namespace
}  // namespace splash::testing
