#include "lang/Language.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "lang/LanguageFile.h"
#include "lang/Windows1252.h"

namespace splash {

namespace {

struct PairHash {
    std::size_t operator()(const std::pair<std::string, std::string>& key) const {
        const std::size_t a = std::hash<std::string>{}(key.first);
        const std::size_t b = std::hash<std::string>{}(key.second);
        return a ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
    }
};

// Merges lines into the table. Searching the table means taking the first entry of a
// (Section, Item) pair; the index remembers exactly that entry, so each line costs one lookup
// instead of a scan of the table.
class TableMerger {
public:
    TableMerger(std::vector<LangEntry>& table, SupportLibrary& qpro, TextDecoder decode)
        : table_(table), qpro_(qpro), decode_(decode) {}

    void Merge(LanguageLine line) {
        // CSNull is asked in the file's own code page, and its item is the one the line goes on
        // with.
        const bool exempt = !line.isToolTip && qpro_.CSNull(line.item) == -1;
        LangEntry entry{decode_(line.section), decode_(line.item), {}, {}};
        std::string value = decode_(line.value);
        LangEntry* found = exempt ? nullptr : Find(entry.Section, entry.Item);
        if (found) {
            (line.isToolTip ? found->ToolTip : found->Text) = std::move(value);
            return;
        }
        (line.isToolTip ? entry.ToolTip : entry.Text) = std::move(value);
        Append(std::move(entry));
    }

private:
    LangEntry* Find(const std::string& section, const std::string& item) {
        const auto it = index_.find({section, item});
        return it == index_.end() ? nullptr : &table_[it->second];
    }

    // A full table drops new entries; updates of existing ones still apply.
    void Append(LangEntry entry) {
        if (table_.size() >= kMaxLangEntries) {
            return;
        }
        // The first entry of a pair stays the one that later lines find.
        index_.try_emplace({entry.Section, entry.Item}, table_.size());
        table_.push_back(std::move(entry));
    }

    std::vector<LangEntry>& table_;
    SupportLibrary& qpro_;
    TextDecoder decode_;
    std::unordered_map<std::pair<std::string, std::string>, std::size_t, PairHash> index_;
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
    std::optional<Control> Take(const std::string& lookupName) {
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
    std::unordered_map<std::string, Controls> byName_;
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
    table_.clear();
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
    TableMerger merger(table_, qpro_, decode_);
    for (const std::string_view line : SplitLines(*plain)) {
        if (line.size() > kMaxLineLength) {
            continue;
        }
        if (auto parsed = ParseLanguageLine(line)) {
            merger.Merge(std::move(*parsed));
        }
    }
}

// Both assignments are made whatever the entry holds: an empty text empties the caption, an
// empty tooltip removes the layout's tooltip. A failed assignment changes only that property.
void Language::ApplyLanguage(FormControls& window) const {
    if (table_.empty()) {
        return;
    }
    ControlsByName controls(window);
    const std::string section = LowerUtf8(window.Name());
    for (const LangEntry& entry : table_) {
        if (entry.Section != section) {
            continue;
        }
        if (entry.Item == section) {
            window.SetCaption(entry.Text);
            continue;
        }
        const auto control = controls.Take(entry.Item);
        if (!control) {
            continue;
        }
        if (control->isTextBox) {
            window.SetControlText(control->position, entry.Text);
        } else {
            window.SetControlCaption(control->position, entry.Text);
        }
        window.SetControlToolTipText(control->position, entry.ToolTip);
    }
}

std::string Language::LangText(const std::string& key) const {
    const std::string section = LowerUtf8(key);
    for (const LangEntry& entry : table_) {
        if (entry.Section == section) {
            return entry.Text;
        }
    }
    return {};
}

}  // namespace splash
