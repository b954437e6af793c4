/*
 * Turns a save request into one write of the settings file: the argument count and the request are
 * checked before the settings objects are made, so a refusal comes before any save is tried, and
 * the outcome goes back as a HelperRun.
 */
#include "posix/SaveHelper.h"

#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "settings/SaveRequest.h"

namespace splash {

namespace {

constexpr const char* kName = "splash-select-save: ";

HelperRun Refused(const std::string& why) {
    return HelperRun{kHelperRefused, "", kName + why + "; nothing was written\n"};
}

}  // namespace

HelperRun RunSaveHelper(int argumentCount, std::string_view request, FileSystem& files) {
    if (argumentCount != 0) {
        return Refused("takes no arguments, only a save request on its standard input");
    }
    const ParsedSaveRequest parsed = ParseSaveRequest(request);
    if (!parsed.entries) {
        return Refused("the save request was refused: " + parsed.problem);
    }
    IniProfile profile(files);
    Ini ini(profile, files);
    const std::string path = ini.GetWindowsDir() + kIniFileName;
    const IoResult saved = profile.SaveEntries(kIniSection, *parsed.entries, path);
    if (!saved.ok) {
        return HelperRun{
            kHelperSaveFailed, saved.reason + "\n",
            kName + ("the show order could not be saved to " + path) + ": " + saved.reason + "\n"};
    }
    // The defaults of HelperRun stand for success: status kHelperSaved and both outputs empty.
    return HelperRun{};
}

}  // namespace splash
