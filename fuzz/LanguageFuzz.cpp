// The language file: any bytes as TAMBRELLO.LNG, and any bytes as its plain text (enciphered
// here the way the language tool does). The loader must not crash, must give the same table as
// the plain step-by-step reading of fuzz/LanguageModel.h, and the table must apply to a window
// and answer lookups.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "base/Utf8.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/LanguageModel.h"
#include "lang/CodePage.h"
#include "lang/Language.h"
#include "lang/LanguageFile.h"
#include "lang/Windows1252.h"
#include "platform/qpro/QPro.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeFormControls.h"

namespace splash::fuzz {
namespace {

constexpr const char* kPassPhrase = "Quartz-Lantern-7";
constexpr const char* kSignature = "TLF";

void CheckEntry(const LangEntry& entry) {
    for (const std::string* field : {&entry.Section, &entry.Item, &entry.Text, &entry.ToolTip}) {
        Require(Utf8ToWindows1252(*field).has_value(), "every text of the table is UTF-8");
    }
    Require(LowerUtf8(entry.Section) == entry.Section && LowerUtf8(entry.Item) == entry.Item,
            "sections and items are lower case");
    Require(entry.Item.find(".tooltip") == std::string::npos,
            "an item never holds the tooltip marker");
    Require(
        entry.Text.find("\\r") == std::string::npos && entry.Text.find("\\R") == std::string::npos,
        "a text holds no line-break escape");
}

void CheckTable(const Language& language) {
    const auto& table = language.LangTable();
    Require(table.size() <= kMaxLangEntries && language.LangCount() >= 0,
            "the table stays within its 16-bit count");
    std::set<std::pair<std::string, std::string>> pairs;
    for (const LangEntry& entry : table) {
        CheckEntry(entry);
        // Only a text line with an empty item is appended without a search.
        Require(entry.Item.empty() || pairs.insert({entry.Section, entry.Item}).second,
                "a (section, item) pair has one entry");
    }
    // ItemText answers from an index; a search from the front is what it must agree with.
    for (std::size_t i = 0; i < table.size() && i < 256; ++i) {
        const LangEntry& entry = table[i];
        const auto first = std::find_if(table.begin(), table.end(), [&](const LangEntry& e) {
            return e.Section == entry.Section && e.Item == entry.Item;
        });
        Require(language.ItemText(entry.Section, entry.Item) == first->Text,
                "ItemText is the text of the pair's first entry");
        Require(language.ItemText(entry.Section, entry.Item + "x").empty() ||
                    std::any_of(table.begin(), table.end(),
                                [&](const LangEntry& e) {
                                    return e.Section == entry.Section && e.Item == entry.Item + "x";
                                }),
                "ItemText of a pair in no entry is empty");
    }
}

void ApplyToWindow(const Language& language) {
    FakeFormControls window;
    window.AddControl(ControlKind::Label, "lblLeft");
    window.AddControl(ControlKind::PushButton, "cmdOK");
    window.AddControl(ControlKind::TextBox, "txtNote");
    window.AddControl(ControlKind::PushButton, "cmdArrow", 0);
    window.AddControl(ControlKind::PushButton, "cmdArrow", 1);
    window.AddControl(ControlKind::ListBox, "lstLeft");
    language.ApplyLanguage(window);
    language.LangText("NoImages");
    language.LangText("MessageBox");
    for (const OwnMessage& message :
         {kSaveFailedMessage, kTooManyImagesMessage, kNoImagesFoundMessage}) {
        language.Message(message, {"%2", "%1"});
    }
}

// A file's plain text in any code page reads as UTF-8, and reads back to the same bytes.
void CheckCodePages(const std::string& bytes) {
    for (const int number : CodePage::Numbers()) {
        const CodePage& page = *CodePage::Find(number);
        const std::string utf8 = page.ToUtf8(bytes);
        Require(DisplayText(utf8) == utf8, "every code page decodes to UTF-8");
        Require(page.FromUtf8(utf8) == bytes, "every code page round-trips any bytes");
    }
}

void LoadAndCheck(FakeFileSystem& files, Language& language, const std::string& file) {
    files.AddFile(files.InProgramFolder(kLanguageFileName), file);
    language.LoadLanguageFile(kLanguageFileName);
    CheckTable(language);
    ApplyToWindow(language);
}

}  // namespace
}  // namespace splash::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace splash;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FakeFileSystem files;
    QPro qpro(files);
    Language language(files, qpro, fuzz::kPassPhrase, fuzz::kSignature);

    // The bytes as the file itself: mostly a header that does not decipher.
    fuzz::LoadAndCheck(files, language, bytes);

    // The bytes as the plain text of a well-made file.
    fuzz::LoadAndCheck(files, language,
                       EncipherLanguageFile(bytes, qpro, fuzz::kPassPhrase, fuzz::kSignature));
    fuzz::CheckCodePages(bytes);
    if (bytes.size() <= kMaxLineLength) {
        fuzz::Require(language.LangTable() == fuzz::ModelTable(bytes, qpro),
                      "the loader's table is the step-by-step reading's");
    }
    return 0;
}
