#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace splash {

// The language table as the language module keeps it: every entry's four fields in one text,
// and each entry the four places of its fields there. Four strings an entry, as LangEntry
// (lang/Language.h) has them, cost 128 bytes and two blocks of their own for the texts; in the
// largest table that was most of the program's memory at start-up, and each fresh page of it costs
// a page fault. An entry here is 32 bytes, its texts lie one after another, and an entry that has
// the section of the one before it shares those bytes.
//
// The places are 32-bit: a language file holds at most 64 MiB, and every field comes from its
// bytes, at most three bytes of UTF-8 for each (an update that does not fit where the old text
// was is written anew), so the text stays far below 4 GiB.
class LangStore {
public:
    struct Field {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    struct Entry {
        Field section;
        Field item;
        Field text;
        Field toolTip;
    };

    void Clear() {
        entries_.clear();
        texts_.clear();
        unused_ = 0;
    }
    void Reserve(std::size_t entries, std::size_t textBytes) {
        entries_.reserve(entries);
        texts_.reserve(textBytes);
    }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const Entry& At(std::size_t position) const { return entries_[position]; }
    const std::vector<Entry>& Entries() const { return entries_; }

    std::string_view View(Field field) const {
        return std::string_view(texts_).substr(field.at, field.size);
    }
    std::string Text(Field field) const { return std::string(View(field)); }
    // The bytes that hold the fields, those that no field holds any more included. Beyond the
    // room reserved, they stay within a few times the most the fields have held at once.
    std::size_t Bytes() const { return texts_.size(); }

    // A new entry with no text and no tooltip yet.
    void Add(std::string_view section, std::string_view item) {
        const bool sameSection = !entries_.empty() && View(entries_.back().section) == section;
        // In the table before its fields are written, so that a compaction keeps them.
        entries_.emplace_back();
        if (sameSection) {
            entries_.back().section = entries_[entries_.size() - 2].section;
        } else {
            const Field field = Append(section);
            entries_.back().section = field;
        }
        const Field field = Append(item);
        entries_.back().item = field;
    }

    // Replaces the text, or the tooltip, of the entry at `position`. Only these two fields are
    // ever replaced and no entry shares them, so a text that fits is written over the old one.
    void Set(std::size_t position, bool toolTip, std::string_view bytes) {
        Field& field = toolTip ? entries_[position].toolTip : entries_[position].text;
        if (bytes.size() <= field.size) {
            texts_.replace(field.at, bytes.size(), bytes);
            unused_ += field.size - bytes.size();
            field.size = static_cast<std::uint32_t>(bytes.size());
        } else {
            unused_ += field.size;
            field = Append(bytes, &field);
        }
    }

private:
    // `replaced`, when given, is the field the bytes are for: it is left out of a compaction.
    Field Append(std::string_view bytes, const Field* replaced = nullptr) {
        // Texts replaced by longer ones leave bytes that nothing uses. Once they are half of the
        // text, the text is written afresh instead of grown, so that a file that updates a text
        // over and over holds no more than the table does.
        if (texts_.size() + bytes.size() > texts_.capacity() && 2 * unused_ > texts_.size()) {
            Compact(replaced);
        }
        const Field field{static_cast<std::uint32_t>(texts_.size()),
                          static_cast<std::uint32_t>(bytes.size())};
        texts_.append(bytes);
        return field;
    }

    void Compact(const Field* replaced) {
        std::string texts;
        texts.reserve(texts_.size() - unused_);
        const auto keep = [&](Field& field) {
            if (&field == replaced) {
                field = {};
                return;
            }
            const std::string_view bytes = View(field);
            field.at = static_cast<std::uint32_t>(texts.size());
            texts.append(bytes);
        };
        Field lastSection{};
        Field lastKept{};
        for (Entry& entry : entries_) {
            // A section shared with the entry before stays shared.
            if (entry.section.at == lastSection.at && entry.section.size == lastSection.size &&
                &entry != entries_.data()) {
                entry.section = lastKept;
            } else {
                lastSection = entry.section;
                keep(entry.section);
                lastKept = entry.section;
            }
            keep(entry.item);
            keep(entry.text);
            keep(entry.toolTip);
        }
        texts_.swap(texts);
        unused_ = 0;
    }

    std::vector<Entry> entries_;
    std::string texts_;
    std::size_t unused_ = 0;  // bytes of texts_ that no field holds any more
};

}  // namespace splash
