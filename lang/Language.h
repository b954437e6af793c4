#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/LangStore.h"
#include "lang/Messages.h"
#include "platform/FileSystem.h"
#include "platform/FormControls.h"
#include "platform/SupportLibrary.h"

namespace splash {

// One entry of the language table. All four are UTF-8; Section and Item are lower case.
struct LangEntry {
    std::string Section;
    std::string Item;
    std::string Text;     // empty in an entry that only tooltip lines named
    std::string ToolTip;  // empty in an entry that only text lines named
    bool operator==(const LangEntry&) const = default;
};

// Whether a control of this kind shows a caption that language texts replace: push buttons,
// labels, option buttons, check boxes and frames (a frame's caption is its title). A text box
// takes its language text as its Text instead; every other kind takes none.
bool TakesCaption(ControlKind kind);
// Whether a control of this kind takes a language text at all, as its caption or its Text.
bool TakesLanguageText(ControlKind kind);

// Turns the language file's plain bytes (its code page) into UTF-8.
using TextDecoder = std::string (*)(std::string_view bytes);

// The language module: the table loaded from the language file, applied to a window and asked
// for message texts.
class Language {
public:
    // `decode` reads the file's texts; by default as Windows-1252, the ANSI code page of Windows
    // in the West. The Windows program passes the system's own ANSI code page, the Linux program
    // the code page of its build setting (DecoderFor).
    Language(const FileSystem& files, SupportLibrary& qpro, std::string passPhrase,
             std::string headerSignature, TextDecoder decode = nullptr);

    // Replaces the table with the contents of `fileName` in the program's folder; an absent or
    // damaged file, or one larger than 64 MiB, leaves it empty. Lines longer than 32,764
    // characters are ignored; past 32,767 entries new entries are dropped, updates still apply.
    void LoadLanguageFile(const std::string& fileName);
    // Puts the texts of the window's section onto the window and its controls. With an empty
    // table it does not touch the window at all. Failed window operations are ignored.
    void ApplyLanguage(FormControls& window) const;
    // The text of the first entry whose section is the lower-case key; empty when none.
    std::string LangText(const std::string& key) const;
    // The text of the first entry of `section` with `item`, both as the table holds them (lower
    // case); empty when none.
    std::string ItemText(std::string_view section, std::string_view item) const;
    // Whether the window named `window` reads right to left: its section's item
    // "<window>.RightToLeft" has the text "1" exactly. Any other text, or none, keeps the window
    // as designed.
    bool ReadsRightToLeft(std::string_view window) const;
    // One of the program's own messages: its language text, or its English text when that is
    // empty, with the values filled in.
    std::string Message(const OwnMessage& message, const std::vector<std::string>& values) const;

    // The table as entries of their own, made afresh at each call: the program itself reads the
    // table only through the calls above.
    std::vector<LangEntry> LangTable() const;
    std::int16_t LangCount() const { return static_cast<std::int16_t>(store_.Count()); }

private:
    const FileSystem& files_;
    SupportLibrary& qpro_;
    std::string passPhrase_;
    std::string headerSignature_;
    TextDecoder decode_;
    LangStore store_;
    // The table's positions by section and item, for the first entry of each pair: the index
    // the load builds to merge lines, kept so that ItemText needs no scan of the table.
    std::vector<std::uint32_t> index_;
};

}  // namespace splash
