/*
 * Moves the show order between the settings file and the slots in memory. A read takes one
 * snapshot, fills the slots up to the first 0, then compares the stored image count with the
 * folder's to decide whether that order stands, is dropped or gives way to the default. A save
 * sends the same members back as one list, so IniPath and ImagesOnDisk must be set by then.
 */
#include "settings/Ini.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "catalogue/Catalogue.h"
#include "settings/NumberText.h"

namespace splash {

namespace {

// A slot value is read as at most 3 characters: the call's buffer holds 4, with its zero.
constexpr std::size_t kSlotBufferSize = 4;

std::string WithSeparator(std::string folder) {
    // back() needs a non-empty string, so emptiness is tested first.
    if (folder.empty() || folder.back() != kPathSeparator) {
        folder += kPathSeparator;
    }
    return folder;
}

}  // namespace

std::string SequenceKey(int slot) {
    return kSequenceKeyPrefix + std::to_string(slot);
}

std::int16_t ReadSlot(const ProfileSnapshot& stored, int slot) {
    return SlotValueFromText(
        stored.GetPrivateProfileString(kIniSection, SequenceKey(slot), "", kSlotBufferSize));
}

std::int16_t ReadSmallInteger(const ProfileSnapshot& stored, const char* key) {
    const std::int32_t value = stored.GetPrivateProfileInt(kIniSection, key, 0);
    // Out of range gives 0 instead of a narrowed value: 65537 would narrow to 1 and pass for a set
    // Initialized.
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return 0;
    }
    return static_cast<std::int16_t>(value);
}

std::string IniPathIn(std::string folder) {
    return WithSeparator(std::move(folder)) + kIniFileName;
}

std::string Ini::GetWindowsDir() const {
    return WithSeparator(files_.WindowsDirectory());
}

void Ini::ReadSequence() {
    ReadSequence(CountImageFiles());
}

// The file is read once for all the keys: reading it anew for each key costs a whole read and
// parse per key (66 for a full order), and one snapshot gives every key as of one moment.
void Ini::ReadSequence(std::int16_t imagesOnDisk) {
    // ReadStoredOrder counts on from this value, so without the reset a second read would store
    // behind the first one's slots.
    SequenceCount = 0;
    const auto stored = profile_.TakeSnapshot(IniPath);
    ReadStoredOrder(*stored);
    ImagesOnDisk = imagesOnDisk;
    const std::int16_t initialized = ReadSmallInteger(*stored, kInitializedKey);
    const std::int16_t numImagesOnDisk = ReadSmallInteger(*stored, kNumImagesOnDiskKey);
    if (numImagesOnDisk != ImagesOnDisk) {
        SequenceCount = 0;
    }
    // With Initialized set, a dropped order is not rebuilt and the count stays 0.
    if (SequenceCount == 0 && initialized == 0) {
        BuildDefaultOrder();
    }
}

IoResult Ini::WriteSequence() {
    std::vector<std::pair<std::string, std::string>> entries{
        {kInitializedKey, "1"},
        {kNumImagesOnDiskKey, std::to_string(ImagesOnDisk)},
    };
    for (int i = 1; i <= kSequenceSlotCount; ++i) {
        entries.emplace_back(SequenceKey(i), std::to_string(Slot(i)));
        // The 0 is added before the loop ends: for 3, 1, 0 it goes to Sequence3 and stops the next
        // read there, whatever a longer order left in Sequence4.
        if (Slot(i) == 0) {
            break;
        }
    }
    return profile_.SaveEntries(kIniSection, entries, IniPath);
}

void Ini::ReadStoredOrder(const ProfileSnapshot& stored) {
    for (int i = 1; i <= kSequenceSlotCount; ++i) {
        const std::int16_t value = ReadSlot(stored, i);
        if (value == 0) {
            return;
        }
        ++SequenceCount;
        SetSlot(SequenceCount, value);
    }
}

std::int16_t Ini::CountImageFiles() const {
    const std::size_t found = files_.FindImageFiles(files_.ProgramFolder()).size();
    return static_cast<std::int16_t>(std::min<std::size_t>(found, kMaxImages));
}

void Ini::BuildDefaultOrder() {
    // Clears what ReadStoredOrder left: with 3 images, slot 4 must be 0 to end the order.
    SequenceSlots.fill(0);
    const int slots = std::min<int>(ImagesOnDisk, kSequenceSlotCount);
    for (int i = 1; i <= slots; ++i) {
        SetSlot(i, static_cast<std::int16_t>(i));
    }
    SequenceCount = ImagesOnDisk;
}

}  // namespace splash
