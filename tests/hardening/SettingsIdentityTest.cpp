// OK on a settings file that other people and other names share: the file stays the same file,
// as it does when Windows' profile calls write it.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardening/RealFiles.h"

namespace splash {
namespace {

using testing::kOrderTwoIni;
using testing::kResetOrderIni;
using testing::RealFiles;

struct stat Status(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Starts the program on the files, resets the order (1, 2) and presses OK.
void SaveNewOrder(RealFiles& h) {
    h.Load();
    EXPECT_EQ(h.lstRight.Data(), (std::vector<std::int32_t>{2, 0}));
    h.form->cmdReset_Click();
    ASSERT_TRUE(h.PressOk());
}

TEST(SettingsIdentity, OkKeepsTheOwnerGroupAndModeOfAnotherUsersFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give the settings file to another user";
    }
    RealFiles h;
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
    h.WriteIni(kOrderTwoIni);
    ASSERT_EQ(::chown(h.iniPath.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(h.iniPath.c_str(), 0604), 0);
    SaveNewOrder(h);
    EXPECT_EQ(h.Ini(), kResetOrderIni);
    const struct stat after = Status(h.iniPath);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(h.SettingsFolderNames(), std::vector<std::string>{"Vantory.INI"});
}

TEST(SettingsIdentity, OkChangesTheFileUnderEveryName) {
    RealFiles h;
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
    h.WriteIni(kOrderTwoIni);
    const std::string secondName = h.dir / "second-name.INI";
    ASSERT_EQ(::link(h.iniPath.c_str(), secondName.c_str()), 0);
    SaveNewOrder(h);
    EXPECT_EQ(h.Ini(), kResetOrderIni);
    EXPECT_EQ(h.files.ReadFile(secondName, 1000), kResetOrderIni);
    EXPECT_EQ(Status(h.iniPath).st_ino, Status(secondName).st_ino);
    EXPECT_EQ(h.SettingsFolderNames(), std::vector<std::string>{"Vantory.INI"});
}

}  // namespace
}  // namespace splash
