#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace splash::testing {

// Runs `action` in a child process, so that it may change what a process may do (limits, user)
// without touching the test, and hands back its result; nullopt when the child did not finish.
std::optional<IoResult> RunInChild(const std::function<IoResult()>& action);

// Runs `action` in a child process as a user without special rights: as is when the tests run as
// an ordinary user, as "nobody" (65534) when they run as root, who may write anywhere. The
// folder `reachable` is opened up to others so that such a user gets into it (its parents must
// be open already, as the system's temporary folder is).
std::optional<IoResult> RunUnprivileged(const std::function<IoResult()>& action,
                                        const std::string& reachable);

}  // namespace splash::testing
