#pragma once

#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace splash {

// The settings helper: saves the show order with an administrator's rights, for a program whose
// own save the system refused for lack of them. On Linux it is started through polkit, whose
// agent asks for an administrator's password first.
class PrivilegedSave {
public:
    virtual ~PrivilegedSave() = default;

    // Hands `request` (SaveRequestText) to the helper, which writes it into the settings file of
    // its build. nullopt when the helper did not save: the rights were not given (the user
    // cancelled, the password was wrong, nobody could be asked), the helper could not be
    // started, or it refused the request. Otherwise the helper's save: ok, or the system's
    // reason why it failed.
    virtual std::optional<IoResult> Save(const std::string& request) = 0;
};

}  // namespace splash
