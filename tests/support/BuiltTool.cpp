/*
 * Finds a built command-line tool and runs it through the shell, collecting its exit code and both
 * output streams by way of files in the scratch folder.
 */
#include "support/BuiltTool.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace splash::testing {

namespace {

// Within single quotes the shell expands nothing; a quote in the text closes them, adds an escaped
// quote and reopens: it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

std::string BuiltToolPath(const std::string& name, const char* overrideVariable) {
    if (const char* path = std::getenv(overrideVariable)) {
        return path;
    }
    namespace fs = std::filesystem;
    // From /b/tests/t this gives /b/bin/name: the first parent drops the executable, the second
    // its folder.
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / name).string();
}

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                const TempDir& scratch) {
    std::string command = Quoted(tool);
    for (const auto& arg : args) {
        command += " " + Quoted(arg);
    }
    command += " >" + Quoted(scratch / "stdout") + " 2>" + Quoted(scratch / "stderr");
    const int status = std::system(command.c_str());
    return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                   scratch.Read("stdout").value_or(""), scratch.Read("stderr").value_or("")};
}

}  // namespace splash::testing
