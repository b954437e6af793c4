#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Profile.h"

namespace splash {

inline constexpr int kSequenceSlotCount = 64;
inline constexpr const char* kIniFileName = "Vantory.INI";
inline constexpr const char* kIniSection = "Splash";
// The keys of the section that the program owns: Initialized, NumImagesOnDisk and the slots
// Sequence1 to Sequence64 (SequenceKey).
inline constexpr const char* kInitializedKey = "Initialized";
inline constexpr const char* kNumImagesOnDiskKey = "NumImagesOnDisk";
inline constexpr const char* kSequenceKeyPrefix = "Sequence";

// The largest image number a slot can hold and be read back as itself: a slot's value is read
// as at most 3 characters, by this program and by the splash component alike, so 1000 would read
// as image 100.
inline constexpr int kMaxStoredImage = 999;

// The settings file in `folder` (the Windows directory, or what stands for it), named as every
// program of ours names it: the folder, a separator where it has none at its end, Vantory.INI.
std::string IniPathIn(std::string folder);

// The key of slot `slot` (1 to kSequenceSlotCount).
std::string SequenceKey(int slot);

// What the readers (the programs and the splash component) read from a stored file:
// slot `slot`'s image number, from at most 3 characters of its value (SlotValueFromText; 0 when
// the key is missing), and a small integer key (Initialized, NumImagesOnDisk), 0 when missing
// or outside the 16-bit range after the 32-bit wrap of GetPrivateProfileInt.
std::int16_t ReadSlot(const ProfileSnapshot& stored, int slot);
std::int16_t ReadSmallInteger(const ProfileSnapshot& stored, const char* key);

// The sequence settings: where the settings file is, the stored show order and its companions.
class Ini {
public:
    Ini(Profile& profile, const FileSystem& files) : profile_(profile), files_(files) {}

    // The settings folder, always ending with the path separator; a lone separator when the
    // folder cannot be determined.
    std::string GetWindowsDir() const;

    // Reads the stored order into SequenceSlots, SequenceCount and ImagesOnDisk and reconciles it
    // with the image files present. Requires IniPath. The settings file is read once, however
    // many keys there are. Every failure is absorbed: a missing or unreadable file reads as
    // empty. A slot value outside the 16-bit range reads as 0 and so ends the order; an
    // Initialized or NumImagesOnDisk outside it (after the 32-bit wrap of GetPrivateProfileInt)
    // reads as 0. While Initialized is 0 and no order was read (or the image count changed since
    // the save), the order becomes 1, 2, ... for the images present, as far as the 64 slots
    // reach; SequenceCount then holds the image count even when it exceeds 64.
    void ReadSequence();
    // The same with the number of image files present already counted (at most kMaxImages), so
    // that a caller that lists the folder anyway need not have it listed twice.
    void ReadSequence(std::int16_t imagesOnDisk);
    // Writes Initialized=1, NumImagesOnDisk and Sequence1.. up to and including the first 0 slot
    // (all 64 when none is 0), in that order, as one atomic save into the file as it is then (a
    // change another program made since ReadSequence is kept); keys beyond stay as they were.
    // Requires IniPath. When the file cannot be written, it is left as it was and the result
    // says why; when every value is already stored, the file is not touched.
    IoResult WriteSequence();

    // Slot i, 1 to 64.
    std::int16_t Slot(int i) const { return SequenceSlots[static_cast<std::size_t>(i - 1)]; }
    void SetSlot(int i, std::int16_t value) {
        SequenceSlots[static_cast<std::size_t>(i - 1)] = value;
    }

    std::array<std::int16_t, kSequenceSlotCount> SequenceSlots{};
    std::int16_t SequenceCount = 0;
    std::int16_t ImagesOnDisk = 0;
    std::string IniPath;

private:
    // Slots 1, 2, ... from the file, up to the first value that reads as 0.
    void ReadStoredOrder(const ProfileSnapshot& stored);
    // The image files in the program's folder, at most kMaxImages.
    std::int16_t CountImageFiles() const;
    // Slot i = i for every image present, as far as the slots reach; the rest 0.
    void BuildDefaultOrder();

    Profile& profile_;
    const FileSystem& files_;
};

}  // namespace splash
