#pragma once

#include <string>

#include "posix/FileDescriptor.h"

namespace splash {

// Which folders a walk accepts. A process with more rights than its caller (the settings helper,
// the window run as root) must not write through a folder that someone else may change: he could
// put a link there, between a check and a write, that leads the write to any file of root's.
struct FolderTrust {
    // Every folder on the way must belong to root or to the process's own user and be writable
    // by nobody else (a sticky folder such as /tmp counts as writable by all; a folder whose
    // access control list cannot be read is not taken), and the path must start at the root.
    // Off, every folder is taken as it is.
    bool required = false;
    // The folders above this one (a path without links) are taken as they are; it and every
    // folder below it, and every folder a link leads to elsewhere, are checked. Empty: checked
    // from the root. Only a test build of the helper sets it, to its own test folder.
    std::string checkedFrom;
};

// Where a walk ended: the open folder that holds the file, and the file's name in it (never a
// link: a link is followed to where it leads, also when that is a file not made yet).
struct WalkedPath {
    FileDescriptor folder{-1};
    std::string name;
    // The folder's path as the walk resolved it, for messages.
    std::string folderPath;
    // Empty when the walk succeeded; else the reason, in the system's words or ours.
    std::string error;
    int errorNumber = 0;
};

// Resolves `path` once, component by component from the root (or the current folder, for a
// relative path where trust is not required): each folder is opened from the one before it
// without following a link, and a link is read and followed by the same walk (at most 40 of them).
// Every later step goes through the returned folder, so that nothing on the way can be swapped
// between a check and a use. The folder is opened for reading where that is allowed (a lock and a
// listing need it), else only as a place to reach the file from.
WalkedPath WalkToFile(const std::string& path, const FolderTrust& trust);

}  // namespace splash
