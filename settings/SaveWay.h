#pragma once

#include "platform/FileSystem.h"

namespace splash {

// What stands at the settings file's name when a save begins, as the system tells it.
struct FoundFile {
    bool exists = false;
    bool folder = false;
    // A file of data: not a device, a pipe or a socket.
    bool ordinary = true;
    // The file's own permission (its read-only mark) lets the program write it.
    bool writable = true;
    // The file has more than one name (hard links).
    bool severalNames = false;
};

// How the settings file is saved, the same on every system.
enum class SaveWay {
    Create,             // nothing there yet: a new file, made whole and renamed into place
    RefuseFolder,       // a folder: nothing is written
    RefuseNotOrdinary,  // a device, pipe or socket: nothing is written
    RefuseReadOnly,     // a file its owner made read-only stays as it is, even where the folder
                        // would allow a rename over it
    InPlace,            // a rename would give only this name the new contents: the file is
                        // written over, after a copy of its old contents beside it
    Replace,            // a new file that takes on the old one's identity (owner, permissions,
                        // attributes) replaces it by a rename; where it cannot, as InPlace
};

SaveWay ChooseSaveWay(const FoundFile& found);

// Whether OK will need an administrator's rights, so that the window marks it as Windows marks
// such a button (the shield): only when trying showed that the settings file, or a new one in its
// folder, is refused for lack of rights. A program started with those rights is not refused, and
// shows no mark; where it could not be found out, none is shown either.
bool SaveNeedsElevation(WriteAccess settingsFile);

// The reason a save gives for a name that is no ordinary file; the system has no words for it.
inline constexpr const char* kNotOrdinaryFileReason = "Not an ordinary file";

}  // namespace splash
