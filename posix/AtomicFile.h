#pragma once

#include <cstddef>
#include <string>

#include "platform/FileSystem.h"
#include "posix/FolderWalk.h"

namespace splash {

// The outcome of ReplaceFileAtomically. With ok, `warning` is empty, or says which step after
// the new contents were in place did not succeed (the folder could not be flushed: the file reads
// as new to everyone, but the change may not survive a power cut). It never makes a save fail.
struct ReplaceResult : IoResult {
    std::string warning;
};

// Replaces the contents of the file at `path` with `contents` so that a crash, a kill or a full
// disk at any moment leaves a whole file, and so that the file stays the same file to the
// system, as it does when Windows' profile calls write it in place: same owner and group, same
// permission bits and extended attributes (ACLs among them), same other names.
//
// - Atomic replacement, for a new file and for a file whose identity a new one can take on: the
//   contents go to a temporary file of a unique name beside the target (".<name>.tmp-XXXXXX"),
//   which gets the target's owner and group, extended attributes and permission bits, is flushed
//   to the disk and renamed over the target; then the folder is flushed so that the rename lasts.
//   A new file gets 0666 less the umask.
// - In place, for a file with more than one name (hard links), or whose owner, group or extended
//   attributes a new file cannot be given (the program is not root and not its owner, or not in
//   its group): first a copy of the old contents is written beside it under a temporary name and
//   flushed, and only then named ".<name>.old-XXXXXX" and the folder flushed; then the new
//   contents are written over the file, which is cut to their length and flushed; then the copy
//   is removed. A save killed while the file is being written leaves that copy, whole, and the
//   next save puts it back before anything else (UpdateFileAtomically). A write that fails puts
//   the old contents back.
// - The path is resolved once (WalkToFile); every later step goes through the folder it found,
//   and the file is opened there once: its checks and the write in place go through that
//   descriptor.
//   A target that is a symbolic link: the file it points to is written, the link stays; a link
//   to a file that does not exist yet makes that file, as an ordinary open for writing would.
// - On failure (ok false) the target holds its old contents, no file of ours is left beside it,
//   and `reason` holds the system's words (strerror). One exception: when the old contents could
//   not be written back after a failed in-place write, the copy stays and `reason` names it.
// - A path that is a folder or another non-ordinary file fails; so does a file without write
//   permission for the program (even where the folder would allow a rename over it).
// - Files left beside the target by a save that was killed have names of their own; a later save
//   removes them, and first puts back a copy of old contents (UpdateFileAtomically).
ReplaceResult ReplaceFileAtomically(const std::string& path, const std::string& contents);

// FileSystem::UpdateFile, saved as ReplaceFileAtomically saves, through the folders `trust`
// accepts:
// - The folder that holds the file is locked (flock) for the whole read-modify-write, and a
//   write in place also locks the file itself (another of its names may be in another folder).
//   A lock that another program keeps for 10 seconds fails the save with a reason that says so.
// - Holding the folder's lock, the save deals with what saves of this target that were killed
//   left beside it: only files of the same user that no running save holds (each save locks its
//   own while it works). Temporary files (".<name>.tmp-XXXXXX") are removed. A copy of the old
//   contents (".<name>.old-XXXXXX", the newest where there are several) is first written back
//   into the file, in place, and flushed, then removed: the save then starts from what was there
//   before the killed save, never from a file it left torn. Where it cannot be written back, the
//   save fails, names the copy and keeps it.
// - The file is read again just before the new contents go in place (before the rename, or
//   before the write in place); when it changed, `change` decides again, at most 5 times.
ReplaceResult UpdateFileAtomically(const std::string& path, std::size_t maxBytes,
                                   const FileChange& change, const FolderTrust& trust);

}  // namespace splash
