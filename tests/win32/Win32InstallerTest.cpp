// The Windows Installer package through its life, as an administrator's script drives it:
// msiexec installs it per machine into Program Files, the installed program starts from there
// and saves with OK, a newer version replaces it in place, an older one is refused, and the
// removal takes what the package installed and nothing else. The package is the 64-bit build's,
// made by the same script and from the same WiX source as the shipped one (a 32-bit package, so
// it installs into the Program Files folder of 32-bit programs here too).

#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <msi.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "Win32RunningProgram.h"
#include "Win32TestSupport.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

constexpr wchar_t kProduct[] = L"Mordavel splash selection";
constexpr DWORD kInstallFailure = 1603;

// msiexec with `arguments`, without any window; its exit code, nullopt when it could not start
// or did not end within three minutes.
std::optional<DWORD> Msiexec(const std::wstring& arguments) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring commandLine =
        L"\"" + std::wstring(system) + L"\\msiexec.exe\" " + arguments + L" /qn";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return std::nullopt;
    }
    std::optional<DWORD> code;
    DWORD exitCode = 0;
    if (WaitForSingleObject(process.hProcess, 180000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &exitCode)) {
        code = exitCode;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK) {
        folder = Narrow(path);
    }
    CoTaskMemFree(path);
    return folder;
}

// Where the package's Start menu shortcut is: the Start menu of every user. Wine takes
// ProgramMenuFolder from the user's profile whatever ALLUSERS says (its log shows
// "ProgramMenuFolder = C:\users\…"), Windows from the common one for a per-machine package.
std::string StartMenuShortcut() {
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return KnownFolder(wine ? FOLDERID_Programs : FOLDERID_CommonPrograms) + "\\" +
           Narrow(kProduct) + ".lnk";
}

bool Exists(const std::string& path) {
    return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The products installed under the package's UpgradeCode.
std::vector<std::wstring> InstalledProducts() {
    std::vector<std::wstring> products;
    wchar_t product[39] = {};
    for (DWORD i = 0;
         MsiEnumRelatedProductsW(SPLASH_MSI_UPGRADE_CODE, 0, i, product) == ERROR_SUCCESS; ++i) {
        products.emplace_back(product);
    }
    return products;
}

std::string ProductInfo(const std::wstring& product, const wchar_t* property) {
    wchar_t value[256] = {};
    DWORD size = 256;
    if (MsiGetProductInfoW(product.c_str(), property, value, &size) != ERROR_SUCCESS) {
        return "(none)";
    }
    return Narrow(value);
}

class Installer : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    // Whatever an earlier run left: the product, the settings file, the planted images.
    void Clean() {
        for (const std::wstring& product : InstalledProducts()) {
            Msiexec(L"/x " + product);
        }
        DeleteFileW(IniPath().c_str());
        for (const char* image : {"SPLASH1.DAT", "SPLASH2.DAT"}) {
            DeleteFileW(Widen(folder_ + "\\" + image).c_str());
        }
        RemoveDirectoryW(Widen(folder_).c_str());
    }

    const std::string folder_ = KnownFolder(FOLDERID_ProgramFilesX86) + "\\" + Narrow(kProduct);
    const std::string shortcut_ = StartMenuShortcut();
    const std::wstring package_ = BuiltFile(SPLASH_MSI_PACKAGE);
    const std::wstring newerPackage_ = BuiltFile(SPLASH_MSI_NEWER_PACKAGE);
};

TEST_F(Installer, InstallsStartsSavesUpgradesRefusesADowngradeAndLeavesUserFilesAtRemoval) {
    ASSERT_FALSE(folder_.empty());
    const std::vector<std::string> files = {"splash-select.exe", "splash-lang.exe",
                                            "splash-order.exe", "README.txt"};

    ASSERT_EQ(Msiexec(L"/i " + Quoted(package_)), std::optional<DWORD>(0)) << "install";
    for (const std::string& file : files) {
        EXPECT_TRUE(Exists(folder_ + "\\" + file)) << file << " in " << folder_;
    }
    EXPECT_TRUE(Exists(shortcut_)) << shortcut_;
    std::vector<std::wstring> products = InstalledProducts();
    ASSERT_EQ(products.size(), 1u);
    const std::wstring first = products.front();
    EXPECT_EQ(ProductInfo(first, L"InstalledProductName"), Narrow(kProduct));
    EXPECT_EQ(ProductInfo(first, L"VersionString"), SPLASH_PROJECT_VERSION);
    EXPECT_EQ(ProductInfo(first, L"Publisher"), "Mordavel");

    // The installed program, beside images put into its folder, saves with OK (Enter).
    ASSERT_TRUE(WriteImages(folder_, 2));
    {
        RunningProgram run(folder_ + "\\splash-select.exe");
        ASSERT_TRUE(run.Started()) << SystemMessage(run.Error());
        ASSERT_NE(run.WindowInFront(), nullptr) << "the window never showed";
        ASSERT_TRUE(WaitUntil([&] { return run.Focus() != nullptr; }, "a focus"));
        PostKey(run.Focus(), VK_RETURN);
        WaitUntil([&] { return run.ExitCode(0).has_value(); }, "the program to end");
        ASSERT_EQ(run.ExitCode(0), std::optional<DWORD>(0));
    }
    const std::string saved =
        "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=1\r\nSequence2=2\r\n"
        "Sequence3=0\r\n";
    ASSERT_EQ(ReadWhole(IniPath()), saved);

    ASSERT_EQ(Msiexec(L"/i " + Quoted(newerPackage_)), std::optional<DWORD>(0)) << "upgrade";
    products = InstalledProducts();
    ASSERT_EQ(products.size(), 1u) << "the newer version replaces the older one";
    const std::wstring newer = products.front();
    EXPECT_NE(newer, first);
    EXPECT_EQ(ProductInfo(newer, L"VersionString"), SPLASH_MSI_NEWER_VERSION);
    for (const std::string& file : files) {
        EXPECT_TRUE(Exists(folder_ + "\\" + file)) << file << " after the upgrade";
    }
    EXPECT_TRUE(Exists(folder_ + "\\SPLASH1.DAT")) << "an image after the upgrade";

    // Refused by the launch condition. Its message is not seen here: Wine neither logs it nor
    // hands it to an external UI handler; tests/win32/CheckMsi.cmake reads it from the package.
    EXPECT_EQ(Msiexec(L"/i " + Quoted(package_)), std::optional<DWORD>(kInstallFailure))
        << "an older version over a newer one";
    EXPECT_EQ(InstalledProducts(), std::vector<std::wstring>{newer});

    ASSERT_EQ(Msiexec(L"/x " + Quoted(newerPackage_)), std::optional<DWORD>(0)) << "removal";
    EXPECT_TRUE(InstalledProducts().empty());
    for (const std::string& file : files) {
        EXPECT_FALSE(Exists(folder_ + "\\" + file)) << file << " after the removal";
    }
    EXPECT_FALSE(Exists(shortcut_)) << "the shortcut after the removal";
    EXPECT_TRUE(Exists(folder_ + "\\SPLASH1.DAT")) << "a planted image after the removal";
    EXPECT_EQ(ReadWhole(IniPath()), saved) << "the settings file after the removal";
}

}  // namespace
}  // namespace splash::testing
