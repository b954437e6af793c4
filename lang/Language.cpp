#include "lang/Language.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "lang/LanguageFile.h"
#include "lang/Windows1252.h"

namespace splash {

namespace {

// The table's positions by (Section, Item), for the first entry of each pair: searching the
// table means taking the first entry of a pair, so each line costs one lookup instead of a scan
// of the table, and so does each later ItemText. Open addressing over slots that the Language
// keeps, sized once for the most entries a load can make so that they never grow; the keys are
// the table's own strings, never copied. Each slot is 32 bits, so that the slots of a full table
// stay within the processor's caches.
class EntryIndex {
public:
    EntryIndex(std::vector<std::uint32_t>& slots, const LangStore& table)
        : slots_(slots), table_(table) {}

    // Empty slots for a table of up to `maxEntries` entries.
    static void Prepare(std::vector<std::uint32_t>& slots, std::size_t maxEntries) {
        std::size_t size = 16;
        while (size < 2 * maxEntries) {
            size *= 2;
        }
        slots.assign(size, kEmpty);
    }

    // Where a search for a pair ended: the position of its first entry, or none, and then the
    // empty slot where Add records the next entry for this pair.
    struct Probe {
        std::optional<std::size_t> position;
        std::uint32_t hash = 0;
        std::size_t slot = 0;
    };

    Probe Find(std::string_view section, std::string_view item) const {
        return Find(slots_, table_, section, item);
    }

    static Probe Find(const std::vector<std::uint32_t>& slots, const LangStore& table,
                      std::string_view section, std::string_view item) {
        Probe probe{std::nullopt, Hash(section, item), 0};
        if (slots.empty()) {
            return probe;
        }
        const std::size_t mask = slots.size() - 1;
        for (probe.slot = probe.hash & mask;; probe.slot = (probe.slot + 1) & mask) {
            const std::uint32_t stored = slots[probe.slot];
            if (stored == kEmpty) {
                return probe;
            }
            // The hash's upper half kept in the slot spares a look at the entry itself, far away
            // in memory, for nearly every pair that is not the one sought.
            if ((stored & kHashBits) != (probe.hash & kHashBits)) {
                continue;
            }
            const std::size_t position = stored & kPositionBits;
            const LangStore::Entry& entry = table.At(position);
            if (table.View(entry.section) == section && table.View(entry.item) == item) {
                probe.position = position;
                return probe;
            }
        }
    }

    // Records the entry at `position` as the first of the pair that `probe` did not find.
    void Add(const Probe& probe, std::size_t position) {
        slots_[probe.slot] = (probe.hash & kHashBits) | static_cast<std::uint32_t>(position);
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr std::uint32_t kHashBits = 0xFFFF0000u;
    static constexpr std::uint32_t kPositionBits = 0x0000FFFFu;
    static_assert(kMaxLangEntries < kPositionBits, "every position fits, and none is kEmpty");

    // Section and item are short names: taken eight bytes at a time in one inline pass, they
    // cost less than two calls of the library's string hash. The lengths keep ("ab", "c") and
    // ("a", "bc") apart.
    static std::uint32_t Hash(std::string_view section, std::string_view item) {
        const std::uint64_t h = Mix(Mix(0x9E3779B97F4A7C15ull, section), item);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }
    static std::uint64_t Mix(std::uint64_t h, std::string_view text) {
        constexpr std::uint64_t kMultiplier = 0xBF58476D1CE4E5B9ull;
        std::size_t at = 0;
        for (; at + sizeof h <= text.size(); at += sizeof h) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof word);
            h = (h ^ word) * kMultiplier;
            h ^= h >> 29;
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, text.data() + at, text.size() - at);
        h = (h ^ tail ^ (std::uint64_t{text.size()} << 56)) * kMultiplier;
        return h ^ (h >> 31);
    }

    std::vector<std::uint32_t>& slots_;
    const LangStore& table_;
};

// Merges lines into the table.
class TableMerger {
public:
    TableMerger(LangStore& table, std::vector<std::uint32_t>& slots, SupportLibrary& qpro,
                TextDecoder decode)
        : table_(table), index_(slots, table), qpro_(qpro), decode_(decode) {}

    void Merge(LanguageLine& line) {
        // CSNull is asked in the file's own code page, and its item is the one the line goes on
        // with.
        const bool exempt = !line.isToolTip && qpro_.CSNull(line.item) == -1;
        if (!exempt && IsRecent(line)) {
            Assign(*recent_, line);
            return;
        }
        std::string section = decode_(line.section);
        std::string item = decode_(line.item);
        const EntryIndex::Probe probe = exempt ? EntryIndex::Probe{} : index_.Find(section, item);
        if (const auto found = probe.position) {
            Remember(*found, line);
            Assign(*found, line);
            return;
        }
        // A full table drops new entries; updates of existing ones still apply.
        if (table_.Count() >= kMaxLangEntries) {
            return;
        }
        table_.Add(section, item);
        const std::size_t added = table_.Count() - 1;
        Assign(added, line);
        // The first entry of a pair stays the one that later lines find; an exempt line's pair
        // may be there already.
        const EntryIndex::Probe free = exempt ? index_.Find(section, item) : probe;
        if (free.position) {
            return;
        }
        index_.Add(free, added);
        Remember(added, line);
    }

private:
    void Assign(std::size_t position, const LanguageLine& line) {
        table_.Set(position, line.isToolTip, decode_(line.value));
    }

    // A control's text line and tooltip line usually follow each other. The same bytes decode
    // to the same text, so a line of the pair last found or added needs neither decoding nor a
    // lookup.
    bool IsRecent(const LanguageLine& line) const {
        return recent_ && line.section == recentSection_ && line.item == recentItem_;
    }

    // `position` holds the first entry of the pair of `line`.
    void Remember(std::size_t position, const LanguageLine& line) {
        recent_ = position;
        recentSection_.assign(line.section);
        recentItem_.assign(line.item);
    }

    LangStore& table_;
    EntryIndex index_;
    SupportLibrary& qpro_;
    TextDecoder decode_;
    // The first entry of the pair last found or added, and that pair as the file has it.
    std::optional<std::size_t> recent_;
    std::string recentSection_;
    std::string recentItem_;
};

// A member of a control array beyond the first is addressed with its index: "name(2)".
std::string LookupName(const FormControls& window, int position) {
    std::string name = LowerUtf8(window.ControlName(position));
    const auto index = window.ControlIndex(position);
    if (index && *index > 0) {
        name += "(" + std::to_string(*index) + ")";
    }
    return name;
}

// The text-bearing controls by lookup name, each name's positions in window order. A control
// takes the first entry that names it and no later one, so each name's positions are handed
// out front to back, one per entry.
class ControlsByName {
public:
    explicit ControlsByName(const FormControls& window) {
        const int count = window.ControlCount();
        for (int position = 0; position < count; ++position) {
            const ControlKind kind = window.Kind(position);
            if (TakesLanguageText(kind)) {
                byName_[LookupName(window, position)].controls.push_back(
                    Control{position, kind == ControlKind::TextBox});
            }
        }
    }

    struct Control {
        int position = 0;
        bool isTextBox = false;
    };

    // The first control not yet done with this lookup name, now done; nullopt when none.
    std::optional<Control> Take(std::string_view lookupName) {
        const auto it = byName_.find(lookupName);
        if (it == byName_.end() || it->second.next == it->second.controls.size()) {
            return std::nullopt;
        }
        return it->second.controls[it->second.next++];
    }

private:
    struct Controls {
        std::vector<Control> controls;
        std::size_t next = 0;
    };
    // Found by the table's own bytes, without a string made for each entry.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Controls, NameHash, std::equal_to<>> byName_;
};

}  // namespace

bool TakesCaption(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::PushButton:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::Frame:
            return true;
        default:
            return false;
    }
}

bool TakesLanguageText(ControlKind kind) {
    return TakesCaption(kind) || kind == ControlKind::TextBox;
}

Language::Language(const FileSystem& files, SupportLibrary& qpro, std::string passPhrase,
                   std::string headerSignature, TextDecoder decode)
    : files_(files),
      qpro_(qpro),
      passPhrase_(std::move(passPhrase)),
      headerSignature_(std::move(headerSignature)),
      decode_(decode ? decode : &Windows1252ToUtf8) {}

// Every failure ends here with an empty table; nothing reaches the caller.
void Language::LoadLanguageFile(const std::string& fileName) {
    store_.Clear();
    index_.clear();
    const std::string path = files_.ProgramFolder() + kPathSeparator + fileName;
    if (qpro_.Exist(path) != -1) {
        return;
    }
    auto file = files_.ReadFile(path, kMaxLanguageFileBytes + 1);
    if (!file || file->size() > kMaxLanguageFileBytes) {
        return;
    }
    const auto plain = DecipherLanguageFile(std::move(*file), qpro_, passPhrase_, headerSignature_);
    if (!plain) {
        return;
    }
    // Each entry comes from a line of its own, at least two commas and a line break long: room
    // for every entry the load can make, found without a pass over the text.
    const std::size_t maxEntries = std::min(plain->size() / 3, kMaxLangEntries);
    // The fields come from the text less its commas and line breaks, and they grow only where a
    // byte beyond ASCII takes more in UTF-8: room for the text's size is rarely too little, and
    // the room left over is never touched.
    store_.Reserve(maxEntries, plain->size());
    EntryIndex::Prepare(index_, maxEntries);
    TableMerger merger(store_, index_, qpro_, decode_);
    LanguageLine parsed;
    LineReader lines(*plain);
    while (const auto line = lines.Next()) {
        if (line->size() <= kMaxLineLength && ParseLanguageLine(*line, parsed)) {
            merger.Merge(parsed);
        }
    }
}

// Both assignments are made whatever the entry holds: an empty text empties the caption, an
// empty tooltip removes the layout's tooltip. A failed assignment changes only that property.
void Language::ApplyLanguage(FormControls& window) const {
    if (store_.Empty()) {
        return;
    }
    ControlsByName controls(window);
    const std::string section = LowerUtf8(window.Name());
    for (const LangStore::Entry& entry : store_.Entries()) {
        if (store_.View(entry.section) != section) {
            continue;
        }
        const std::string_view item = store_.View(entry.item);
        if (item == section) {
            window.SetCaption(store_.Text(entry.text));
            continue;
        }
        const auto control = controls.Take(item);
        if (!control) {
            continue;
        }
        if (control->isTextBox) {
            window.SetControlText(control->position, store_.Text(entry.text));
        } else {
            window.SetControlCaption(control->position, store_.Text(entry.text));
        }
        window.SetControlToolTipText(control->position, store_.Text(entry.toolTip));
    }
}

std::string Language::LangText(const std::string& key) const {
    const std::string section = LowerUtf8(key);
    for (const LangStore::Entry& entry : store_.Entries()) {
        if (store_.View(entry.section) == section) {
            return store_.Text(entry.text);
        }
    }
    return {};
}

std::string Language::ItemText(std::string_view section, std::string_view item) const {
    const auto found = EntryIndex::Find(index_, store_, section, item).position;
    return found ? store_.Text(store_.At(*found).text) : std::string();
}

std::vector<LangEntry> Language::LangTable() const {
    std::vector<LangEntry> table;
    table.reserve(store_.Count());
    for (const LangStore::Entry& entry : store_.Entries()) {
        table.push_back({store_.Text(entry.section), store_.Text(entry.item),
                         store_.Text(entry.text), store_.Text(entry.toolTip)});
    }
    return table;
}

bool Language::ReadsRightToLeft(std::string_view window) const {
    const std::string section = LowerUtf8(window);
    return ItemText(section, section + ".righttoleft") == "1";
}

std::string Language::Message(const OwnMessage& message,
                              const std::vector<std::string>& values) const {
    const std::string text = LangText(std::string(message.key));
    return FillIn(text.empty() ? message.english : text, values);
}

}  // namespace splash
