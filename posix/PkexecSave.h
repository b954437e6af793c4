#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/PrivilegedSave.h"

namespace splash {

// The settings helper started through polkit's pkexec, whose agent asks for an administrator's
// password as the helper's polkit action says. The request goes to the helper's standard input;
// the window waits while the agent asks and the helper saves.
//
// Save gives nullopt, and starts nothing, when the helper is not there to run (a build run from
// its own folder); it gives nullopt, too, when
// pkexec ends with 126 or 127 (the rights were not given, or nobody could ask for them), cannot
// be started, or the helper refused the request.
class PkexecSave : public PrivilegedSave {
public:
    // `helper`: the helper's absolute path, as its polkit action names it. `pkexec`: the program
    // that starts it, looked up on PATH when the name has no slash.
    explicit PkexecSave(std::string helper, std::string pkexec = "pkexec")
        : helper_(std::move(helper)), pkexec_(std::move(pkexec)) {}

    std::optional<IoResult> Save(const std::string& request) override;

private:
    std::string helper_;
    std::string pkexec_;
};

}  // namespace splash
