#include "settings/AdministratorProfile.h"

#include "base/AsciiCase.h"
#include "settings/Ini.h"
#include "settings/SaveRequest.h"

namespace splash {

IoResult AdministratorProfile::SaveEntries(
    const std::string& section, const std::vector<std::pair<std::string, std::string>>& entries,
    const std::string& path) {
    IoResult own = own_.SaveEntries(section, entries, path);
    if (own.ok || !own.permissionDenied || path != settingsPath_ ||
        !EqualsIgnoringAsciiCase(section, kIniSection)) {
        return own;
    }
    // The helper takes only what a save from the window holds; anything else stays refused.
    const std::string request = SaveRequestText(entries);
    if (!ParseSaveRequest(request).entries) {
        return own;
    }
    return helper_.Save(request).value_or(own);
}

}  // namespace splash
