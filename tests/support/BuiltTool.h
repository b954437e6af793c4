#pragma once

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace splash::testing {

// What a run of one of the build's command-line tools gave.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The tool `name` in the build's bin folder, beside the folder of the running test executable;
// the environment variable `overrideVariable`, when set, names it elsewhere.
std::string BuiltToolPath(const std::string& name, const char* overrideVariable);

// Runs `tool` with `args` through the shell, its standard output and error caught in files of
// `scratch`, and gives what it ended with (-1 when it did not exit by itself).
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                const TempDir& scratch);

}  // namespace splash::testing
