#include "settings/SaveWay.h"

namespace splash {

SaveWay ChooseSaveWay(const FoundFile& found) {
    if (!found.exists) {
        return SaveWay::Create;
    }
    if (found.folder) {
        return SaveWay::RefuseFolder;
    }
    if (!found.ordinary) {
        return SaveWay::RefuseNotOrdinary;
    }
    if (!found.writable) {
        return SaveWay::RefuseReadOnly;
    }
    return found.severalNames ? SaveWay::InPlace : SaveWay::Replace;
}

bool SaveNeedsElevation(WriteAccess settingsFile) {
    return settingsFile == WriteAccess::DeniedForLackOfRights;
}

}  // namespace splash
