#pragma once

#include <optional>
#include <string>

#include "posix/FolderWalk.h"

namespace splash {

// How a Linux program of ours (the window, splash-order) saves the settings file, decided from
// whether it was given a settings file or folder of its own (a test's, or an administrator's
// --settings) or uses the build's, and from who runs it.
struct SettingsRights {
    // Root writes the build's settings file only through folders that root alone may change: a
    // folder a user may write could hold a link, swapped in between a check and the write, that
    // leads root's write to any file. A file the caller named is the caller's.
    FolderTrust trust;
    // The file whose save, when the system refuses it for lack of rights, goes to the settings
    // helper: the build's. Empty for a file of the program's own, which the helper never writes,
    // and for root, whose own save is as good as the helper's.
    std::string helperSettingsPath;
};

SettingsRights DecideSettingsRights(bool ownSettings);

// The settings helper beside a program in `programFolder`.
std::string SettingsHelperPath(const std::string& programFolder);

}  // namespace splash
