/*
 * Compares two readings of one settings file, its names and values as text and the numbers the
 * programs get from it, and words a finding where they part. CheckDeployedOrder answers at once
 * for a file that is unreadable or absent; otherwise a Checker holds both readings for a single
 * run. The name pass comes first, because it records the lines of the owned keys, which the slot
 * pass puts before its messages, and because without the section there are no slots to check.
 * Findings gather in one list: encoding, names by line, slots by number, then the default order.
 */
#include "settings/OrderCheck.h"

#include <cstddef>
#include <map>
#include <utility>

#include "base/AsciiCase.h"
#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "settings/NumberText.h"
#include "settings/ProfileFile.h"

namespace splash {

namespace {

using Kind = OrderFinding::Kind;

std::string LinePrefix(std::size_t line) {
    return "line " + std::to_string(line) + ": ";
}

// The name as the programs write it, when `name` is one of the keys they own in any letter case.
std::optional<std::string> OwnedKey(std::string_view name) {
    // The spelling returned is the programs' own, not the file's, so it can serve as the key of
    // keyLines_ and be compared with the name as written.
    for (const char* key : {kInitializedKey, kNumImagesOnDiskKey}) {
        if (EqualsIgnoringAsciiCase(name, key)) {
            return key;
        }
    }
    for (int slot = 1; slot <= kSequenceSlotCount; ++slot) {
        const std::string key = SequenceKey(slot);
        if (EqualsIgnoringAsciiCase(name, key)) {
            return key;
        }
    }
    return std::nullopt;
}

// A value that ends the order on purpose, as the programs write it.
bool IsPlainZero(const std::optional<std::string>& value) {
    // "0" and "000" pass; a missing value, an empty one and "+0" do not.
    return value && !value->empty() && value->find_first_not_of('0') == std::string::npos;
}

class Checker {
public:
    Checker(const std::string& bytes, std::int32_t imageCount)
        : file_(bytes), stored_(SnapshotOfBytes(bytes)), imageCount_(imageCount) {}

    std::vector<OrderFinding> Run() {
        if (file_.Encoding() != ProfileEncoding::SingleByte) {
            Add(Kind::Utf16,
                "the file is UTF-16 text: the programs read it and keep it so, but ini_file, "
                "ini_setting, crudini and configparser cannot edit it");
        }
        if (CheckNames()) {
            CheckSlots();
        }
        // The list is moved out, so a Checker serves for one run.
        return std::move(findings_);
    }

private:
    void Add(Kind kind, std::string text) { findings_.push_back({kind, std::move(text)}); }

    // The sections and the owned keys' names; false when there is no [Splash] section.
    bool CheckNames() {
        const std::vector<ProfileItem> items = file_.Outline();
        std::optional<std::size_t> firstLine;
        bool inFirst = false;
        for (const ProfileItem& item : items) {
            if (item.header) {
                // Cleared at every header before the name is looked at, so keys of other sections,
                // and of a second section of the same name, never reach CheckKeyName.
                inFirst = false;
                if (!EqualsIgnoringAsciiCase(item.name, kIniSection)) {
                    continue;
                }
                if (firstLine) {
                    Add(Kind::SecondSection,
                        LinePrefix(item.line) + "a second [" + item.name +
                            "] section, which no reader reads: the first, at line " +
                            std::to_string(*firstLine) + ", holds the order");
                    continue;
                }
                firstLine = item.line;
                inFirst = true;
                // The match above ignores letter case; this exact comparison finds the difference
                // it lets through.
                if (item.name != kIniSection) {
                    Add(Kind::SectionLetterCase,
                        LinePrefix(item.line) + "the section is named [" + item.name +
                            "]; the programs write [" + kIniSection +
                            "], and a tool that matches the letter case adds a second section");
                }
                continue;
            }
            if (inFirst) {
                CheckKeyName(item);
            }
        }
        return firstLine.has_value();
    }

    void CheckKeyName(const ProfileItem& item) {
        const auto owned = OwnedKey(item.name);
        if (!owned) {
            return;
        }
        const auto [first, isFirst] = keyLines_.emplace(*owned, item.line);
        if (!isFirst) {
            Add(Kind::SecondKey, LinePrefix(item.line) + "a second line of " + *owned +
                                     ", which no reader reads: the first, at line " +
                                     std::to_string(first->second) + ", counts");
        } else if (item.name != *owned) {
            Add(Kind::KeyLetterCase,
                LinePrefix(item.line) + "the key is written " + item.name +
                    "; the programs write " + *owned +
                    ", and a tool that matches the letter case adds a second line");
        }
    }

    // Empty for a key without a recorded line, so the message then starts without a prefix. The
    // key must be spelled as SequenceKey gives it, since the map is searched by exact text.
    std::string Where(const std::string& key) const {
        const auto found = keyLines_.find(key);
        return found == keyLines_.end() ? std::string() : LinePrefix(found->second);
    }

    void CheckSlots() {
        bool anyStored = false;
        for (int slot = 1; slot <= kSequenceSlotCount; ++slot) {
            const std::string key = SequenceKey(slot);
            const std::optional<std::string> value = file_.Value(kIniSection, key);
            const std::int16_t image = ReadSlot(*stored_, slot);
            // The number from the snapshot, not the text, decides where the order ends, and the
            // slots after it are left to CheckOrderEnd.
            if (image == 0) {
                CheckOrderEnd(slot, value);
                break;
            }
            anyStored = true;
            // The limit is tested on the number in the text, because image may have come back as
            // another, ordinary-looking number. A missing value gives 0 here, so *value is used
            // only where there is one. A number too large for a double gives nullopt and falls to
            // the range test below.
            const std::optional<double> whole = LeadingNumber(value.value_or(""));
            if (whole && *whole > kMaxStoredImage) {
                Add(Kind::ImageAboveLimit,
                    Where(key) + key + "=" + *value + " reads back as image " +
                        std::to_string(image) + ": a slot holds at most 3 digits, so only images " +
                        "1 to " + std::to_string(kMaxStoredImage) + " can be stored");
            } else if (image < 1 || image > imageCount_) {
                // 0 has left the loop by now, so this is a negative number or one past the last
                // image: with 12 images, -3 or 13. The slots after it are still checked.
                Add(Kind::NoSuchImage,
                    Where(key) + key + "=" + value.value_or("") + " names no image (there are " +
                        std::to_string(imageCount_) + "): the programs pass over it");
            }
        }
        const std::int16_t initialized = ReadSmallInteger(*stored_, kInitializedKey);
        const std::int16_t onDisk = ReadSmallInteger(*stored_, kNumImagesOnDiskKey);
        // For example, two slots stored, kInitializedKey 0, a recorded count of 12 and 15 images
        // present. If the recorded count were 15 as well, nothing would be added.
        if (anyStored && initialized == 0 && onDisk != imageCount_) {
            Add(Kind::DefaultOrderShows,
                std::string(kInitializedKey) + " is 0 and " + kNumImagesOnDiskKey + " is " +
                    std::to_string(onDisk) + ", but " + std::to_string(imageCount_) +
                    " images are present: the window shows every image in name order, not the "
                    "stored order (set " +
                    kInitializedKey + "=1, or " + kNumImagesOnDiskKey + "=" +
                    std::to_string(imageCount_) + ")");
        }
    }

    // The slot that reads as 0 ends the order. Written as 0 it ends it on purpose, and slots
    // after it are leftovers of a longer order, as the programs leave them; missing or holding
    // something else, it hides every slot after it.
    void CheckOrderEnd(int slot, const std::optional<std::string>& value) {
        if (IsPlainZero(value)) {
            return;
        }
        std::string hidden;
        int hiddenCount = 0;
        for (int later = slot + 1; later <= kSequenceSlotCount; ++later) {
            const std::string key = SequenceKey(later);
            // A line that has the key but no "=" gives no value, so it is not listed as hidden.
            if (file_.Value(kIniSection, key)) {
                hidden += (hidden.empty() ? "" : ", ") + key;
                ++hiddenCount;
            }
        }
        // With nothing hidden this leaves a bare " are" in the text; both branches below test
        // hiddenCount before they use it.
        hidden += hiddenCount == 1 ? " is" : " are";
        const std::string key = SequenceKey(slot);
        if (value) {
            // Reported even when no slot follows, for instance for an empty value in the last slot
            // written.
            Add(Kind::AfterOrderEnd,
                Where(key) + key + "=" + *value + " reads as no image and ends the order" +
                    (hiddenCount == 0 ? std::string() : ": " + hidden + " not read"));
        } else if (hiddenCount > 0) {
            // A missing slot with none after it is just where a shorter order stops and gives no
            // finding. With slot 3 missing and 4 and 5 present, both of those are named.
            Add(Kind::AfterOrderEnd,
                key + " is missing, so the order ends before it: " + hidden + " not read");
        }
    }

    ProfileFile file_;
    // The same bytes as file_, as the programs read them: numbers come from here, names and quoted
    // values from file_.
    std::unique_ptr<const ProfileSnapshot> stored_;
    std::int32_t imageCount_;
    // The line of each owned key's first line in the first [Splash] section.
    std::map<std::string, std::size_t> keyLines_;
    std::vector<OrderFinding> findings_;
};

}  // namespace

// unreadable is tested first and wins whatever bytes holds. An empty file differs from none: it
// reaches the Checker, has no section and gives no findings.
std::vector<OrderFinding> CheckDeployedOrder(const std::optional<std::string>& bytes,
                                             bool unreadable, std::int32_t imageCount) {
    if (unreadable) {
        return {{Kind::Unreadable,
                 "the settings file cannot be read: the programs take it as empty and show "
                 "every image in name order"}};
    }
    if (!bytes) {
        return {{Kind::NoFile,
                 "there is no settings file: the window shows every image in name order"}};
    }
    return Checker(*bytes, imageCount).Run();
}

}  // namespace splash
