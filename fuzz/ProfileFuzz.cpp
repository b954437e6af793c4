// The settings file: any bytes as Vantory.INI, single-byte or UTF-16 (when they start with its
// byte-order mark). Every key is read, a save is applied, and the save must keep the file's
// encoding and every byte (UTF-16: every unit) outside the keys the program owns, read back as
// written, and change nothing when it is made a second time.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/ProfileModel.h"
#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "settings/NumberText.h"
#include "settings/ProfileText.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash::fuzz {
namespace {

// The checks of unchanged keys look each pair up in the whole file; past this many pairs the
// lookups would cost more than they find.
constexpr std::size_t kMaxKeysToCompare = 16;

struct Save {
    std::int16_t imagesOnDisk = 0;
    std::vector<std::int16_t> slots;
};

// The save comes from the input's last bytes, the file from the rest, so a seed that is a plain
// settings file stays mostly a settings file.
Save TakeSave(FuzzedDataProvider& input) {
    Save save;
    save.imagesOnDisk = input.ConsumeIntegral<std::int16_t>();
    const int count = input.ConsumeIntegralInRange<int>(0, kSequenceSlotCount);
    for (int i = 0; i < count; ++i) {
        save.slots.push_back(input.ConsumeIntegral<std::int16_t>());
    }
    return save;
}

// ReadSequence has read the order as the program does; this reads every key whole from one
// snapshot, and the integers, tries the buffer sizes on one key, and compares the snapshot with
// the calls that read the file themselves.
void ReadEveryKey(const IniProfile& profile, const std::string& path) {
    const auto stored = profile.TakeSnapshot(path);
    for (const std::size_t bufferSize : {0, 1, 2, 4, 5}) {
        const std::string value =
            stored->GetPrivateProfileString(kIniSection, "Sequence1", "", bufferSize);
        Require(value.size() < std::max<std::size_t>(bufferSize, 1),
                "a value fits the caller's buffer");
        Require(value ==
                    profile.GetPrivateProfileString(kIniSection, "Sequence1", "", bufferSize, path),
                "a snapshot reads as the call does");
    }
    for (int slot = 1; slot <= kSequenceSlotCount; ++slot) {
        const std::string value = stored->GetPrivateProfileString(
            kIniSection, "Sequence" + std::to_string(slot), "", 1024);
        SlotValueFromText(value);
    }
    for (const char* key : {"Initialized", "NumImagesOnDisk"}) {
        Require(stored->GetPrivateProfileInt(kIniSection, key, -7) ==
                    profile.GetPrivateProfileInt(kIniSection, key, -7, path),
                "a snapshot reads the integer as the call does");
        SlotValueFromText(stored->GetPrivateProfileString(kIniSection, key, "", 1024));
    }
}

// A UTF-16 file stays UTF-16 of its byte order, and keeps an odd last byte; a single-byte file
// stays single-byte.
void CheckEncodingKept(const ModelText& before, const ModelText& after) {
    Require(after.utf16 == before.utf16 && after.littleEndian == before.littleEndian,
            "a save keeps the file's encoding and byte order");
    Require(after.oddByte == before.oddByte, "a save keeps an odd last byte of a UTF-16 file");
}

// Every (section, key) that is not ours reads the same before and after the save.
void CheckOtherKeys(const std::string& before, const std::string& after) {
    const ProfileText old(before);
    const ProfileText saved(after);
    std::set<std::pair<std::string, std::string>> checked;
    for (const auto& pair : ReadLayout(before).otherKeys) {
        if (checked.size() == kMaxKeysToCompare) {
            return;
        }
        if (checked.insert(pair).second) {
            Require(old.Value(pair.first, pair.second) == saved.Value(pair.first, pair.second),
                    "a key the program does not own reads the same after a save");
        }
    }
}

// Every byte outside the owned key lines is kept, in order, and no line but owned ones (and a
// new [Splash] header when there was none) is added.
void CheckBytesKept(const std::string& before, const std::string& after) {
    const ProfileLayout old = ReadLayout(before);
    const ProfileLayout saved = ReadLayout(after);
    auto added = saved.ownedLines;
    if (!old.hasSplash) {
        Require(saved.hasSplash, "a save creates the [Splash] section");
        added.push_back(saved.splashHeader);
    }
    Require(LinesWithout(before, old.ownedLines) == LinesWithout(after, added),
            "the lines outside the owned keys are those of the old file");
    Require(IsSubsequence(Without(before, old.ownedLines), after),
            "every byte outside the owned key lines stays, in order");
}

void CheckWritten(const IniProfile& profile, const Ini& ini) {
    const auto read = [&](const std::string& key) {
        return profile.GetPrivateProfileString(kIniSection, key, "<none>", 64, ini.IniPath);
    };
    Require(read("Initialized") == "1", "Initialized reads back as 1");
    Require(read("NumImagesOnDisk") == std::to_string(ini.ImagesOnDisk),
            "NumImagesOnDisk reads back as written");
    for (int slot = 1; slot <= kSequenceSlotCount; ++slot) {
        Require(read("Sequence" + std::to_string(slot)) == std::to_string(ini.Slot(slot)),
                "a written slot reads back as written");
        if (ini.Slot(slot) == 0) {
            break;
        }
    }
}

}  // namespace
}  // namespace splash::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace splash;
    using splash::fuzz::Require;
    FuzzedDataProvider input(data, size);
    const fuzz::Save save = fuzz::TakeSave(input);
    const std::string before = input.ConsumeRemainingBytesAsString();

    FakeFileSystem files;
    files.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
    IniProfile profile(files);
    Ini ini(profile, files);
    ini.IniPath = ini.GetWindowsDir() + kIniFileName;
    files.AddFile(ini.IniPath, before);

    ini.ReadSequence();
    fuzz::ReadEveryKey(profile, ini.IniPath);

    ini.SequenceSlots.fill(0);
    for (std::size_t i = 0; i < save.slots.size(); ++i) {
        ini.SequenceSlots[i] = save.slots[i];
    }
    ini.ImagesOnDisk = save.imagesOnDisk;
    Require(ini.WriteSequence().ok, "a save to a writable file succeeds");
    const std::string after = files.Contents(ini.IniPath).value_or("<gone>");
    const fuzz::ModelText beforeText = fuzz::ReadModelText(before);
    const fuzz::ModelText afterText = fuzz::ReadModelText(after);
    fuzz::CheckEncodingKept(beforeText, afterText);
    fuzz::CheckBytesKept(beforeText.text, afterText.text);
    fuzz::CheckOtherKeys(beforeText.text, afterText.text);
    fuzz::CheckWritten(profile, ini);

    const int replacements = files.replaceCount;
    Require(ini.WriteSequence().ok, "a second save succeeds");
    Require(files.replaceCount == replacements && files.Contents(ini.IniPath) == after,
            "a second identical save leaves the file alone");
    return 0;
}
