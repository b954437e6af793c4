#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/Layout.h"
#include "lang/CodePage.h"
#include "lang/Language.h"
#include "lang/LanguageFile.h"
#include "platform/qpro/QPro.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeScreen.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

constexpr const char* kPassPhrase = "Quartz-Lantern-7";
constexpr const char* kSignature = "TLF";

// The tables the Linux program and splash-lang use are Windows' own conversions: every byte of
// every code page reads as MultiByteToWideChar reads it.
TEST(Win32CodePages, EveryByteReadsAsWindowsReadsIt) {
    for (const int number : CodePage::Numbers()) {
        const CodePage& page = *CodePage::Find(number);
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(::testing::Message() << number << " byte 0x" << std::hex << b);
            const char byte = static_cast<char>(b);
            wchar_t wide[4] = {};
            ASSERT_EQ(MultiByteToWideChar(static_cast<UINT>(number), 0, &byte, 1, wide, 4), 1);
            EXPECT_EQ(static_cast<unsigned>(page.CharacterOf(static_cast<unsigned char>(b))),
                      static_cast<unsigned>(wide[0]));
        }
    }
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

int PositionOf(const char* name) {
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        if (layout[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

// The repo's Russian example, read from the source folder (a Unix path, drive Z: under Wine).
std::string RussianExample() {
    std::string path = std::string(SPLASH_SOURCE_DIR) + "/translations/example-ru.txt";
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A Russian Windows: ctest runs this as win32_code_page_1251, with Wine's locale Russian, whose
// ANSI code page is 1251. The example made as splash-lang makes it with --code-page 1251, read
// as the Windows program reads it, puts its Cyrillic texts on the real window.
TEST(CodePage1251System, AFileMadeForCodePage1251ShowsItsCyrillicTexts) {
    ASSERT_EQ(GetACP(), 1251u) << "run as ctest's win32_code_page_1251 (LC_ALL=ru_RU.UTF-8)";
    const std::string example = RussianExample();
    ASSERT_FALSE(example.empty()) << "translations/example-ru.txt not found";
    CodePageError error;
    const auto plain = CodePage::Find(1251)->FromUtf8(example, &error);
    ASSERT_TRUE(plain) << "at byte " << error.offset;

    FakeFileSystem files;
    QPro qpro(files);
    files.AddFile(files.InProgramFolder(kLanguageFileName),
                  EncipherLanguageFile(*plain, qpro, kPassPhrase, kSignature));
    Language language(files, qpro, kPassPhrase, kSignature, &AnsiToUtf8);
    language.LoadLanguageFile(kLanguageFileName);
    FakeScreen screen;
    Win32FrmSelectDialog dialog(screen);
    Win32FormControls controls(dialog);
    language.ApplyLanguage(controls);

    EXPECT_EQ(TextOf(dialog.Handle()), L"Mordavel — порядок заставок");
    EXPECT_EQ(TextOf(dialog.Control("cmdCancel")), L"Отмена");
    EXPECT_EQ(TextOf(dialog.Control("cmdReset")), L"&Сбросить");
    EXPECT_EQ(TextOf(dialog.Control("lblLeft")), L"Доступные изображения:");
    EXPECT_EQ(dialog.ToolTip(PositionOf("cmdUp")), "Передвинуть изображение на одно место вверх");
    EXPECT_EQ(Widen(language.LangText("SaveFailed")),
              L"Не удалось сохранить порядок показа в файл %1: %2.");
}

}  // namespace
}  // namespace splash::testing
