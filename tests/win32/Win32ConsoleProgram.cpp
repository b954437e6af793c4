#include "Win32ConsoleProgram.h"

#include <gtest/gtest.h>

#include "win32/Win32FileSystem.h"
#include "win32/Win32Handles.h"
#include "win32/Win32Text.h"

namespace splash::testing {

namespace {

std::wstring Quoted(const std::string& argument) {
    return L"\"" + Widen(argument) + L"\"";
}

UniqueFile InheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return UniqueFile(CreateFileW(Widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

bool RunToEnd(std::wstring commandLine, const WindowsTempDir& folder, HANDLE out, DWORD& exitCode,
              DWORD creationFlags) {
    UniqueFile input = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
    UniqueFile output = InheritableFile(folder / "stdout", GENERIC_WRITE, CREATE_ALWAYS);
    UniqueFile error = InheritableFile(folder / "stderr", GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = out ? out : output.Get();
    startup.hStdError = error.Get();
    PROCESS_INFORMATION process{};
    const std::wstring workingFolder = Widen(folder.Path());
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, creationFlags, nullptr,
                        workingFolder.c_str(), &startup, &process)) {
        ADD_FAILURE() << "cannot start " << Narrow(commandLine) << ": "
                      << SystemMessage(GetLastError());
        return false;
    }
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        ADD_FAILURE() << Narrow(commandLine) << " did not end";
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

ConsoleRun RunConsoleProgram(const std::string& program, const WindowsTempDir& folder,
                             const std::vector<std::string>& args, HANDLE out) {
    std::wstring commandLine = Quoted(program);
    for (const auto& arg : args) {
        commandLine += L" " + Quoted(arg);
    }
    ConsoleRun run;
    if (!RunToEnd(commandLine, folder, out, run.exitCode)) {
        return run;
    }
    Win32FileSystem files(folder.Path());
    run.out = files.ReadFile(folder / "stdout", 1 << 20).value_or("<unreadable>");
    run.err = files.ReadFile(folder / "stderr", 1 << 20).value_or("<unreadable>");
    return run;
}

}  // namespace splash::testing
