/*
 * Turns one save request into an exit status and two outputs. Arguments are turned away first,
 * then a request that does not parse; only parsed entries reach SaveRequested, the one step here
 * that is handed the file system.
 */
#include "posix/SaveHelper.h"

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
    const RequestedSave saved = SaveRequested(*parsed.entries, files);
    if (!saved.result.ok) {
        return HelperRun{kHelperSaveFailed, saved.result.reason + "\n",
                         kName + ("the show order could not be saved to " + saved.path) + ": " +
                             saved.result.reason + "\n"};
    }
    // The defaults of HelperRun are the success: kHelperSaved with both outputs empty.
    return HelperRun{};
}

}  // namespace splash
