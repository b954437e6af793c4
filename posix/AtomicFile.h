#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace splash {

// Replaces the file at `path` with `contents` so that a crash, a kill or a full disk at any moment
// leaves either the old file whole or the new one: the contents go to a temporary file of a
// unique name beside the target (".<name>.tmp-XXXXXX"), are flushed to the disk, and the temporary
// file is renamed over the target; then the folder is flushed so that the rename lasts.
//
// - An existing target keeps its permission bits; a new one gets 0666 less the umask.
// - A target that is a symbolic link to a file: the file it points to is replaced, the link stays.
// - On failure the temporary file is removed, the target is untouched and `reason` holds the
//   system's words (strerror). A path that is a folder or another non-ordinary file fails.
// - Temporary files left by a crash have names of their own and do not disturb a later save.
IoResult ReplaceFileAtomically(const std::string& path, const std::string& contents);

}  // namespace splash
