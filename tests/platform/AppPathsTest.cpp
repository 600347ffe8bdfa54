/*
 * Tests where the program finds its folders: the configuration folder built from XDG_CONFIG_HOME,
 * HOME or the user database, the check for a folder that may be written, the choice of where user
 * files go, and the folder of the running executable. Environment variables are set or unset per
 * case through ScopedEnvironment, and folders are sealed through ReadOnlyFolder. The fixture
 * points XDG_CONFIG_HOME at a folder that does not exist yet. That lets each test see whether
 * UserFilesDirectory created the configuration folder.
 */
#include "platform/AppPaths.h"

#include "ReadOnlyFolder.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ConfigCase {
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;
    std::string expected;
};

// An absolute XDG_CONFIG_HOME is used with or without its trailing slash, so "/srv/cfg/" gives one
// slash before the program's folder, not two; HOME may also end in a slash.
TEST(UserConfigDirectory, FollowsTheXdgBaseDirectoryRules) {
    const ConfigCase cases[] = {
        {"/srv/cfg", "/home/ann", "/srv/cfg/tavrin/"},
        {"/srv/cfg/", "/home/ann", "/srv/cfg/tavrin/"},
        // Unset, empty and relative values are all ignored in favour of ~/.config.
        {std::nullopt, "/home/ann", "/home/ann/.config/tavrin/"},
        {"", "/home/ann/", "/home/ann/.config/tavrin/"},
        {"cfg", "/home/ann", "/home/ann/.config/tavrin/"},
    };
    // Both variables are declared inside the loop, so each case sees exactly the pair it lists, an
    // unset value included.
    for (const ConfigCase& c : cases) {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
        ScopedEnvironment home("HOME", c.home);
        // The streamed value names the failing case, since the cases have no names of their own.
        EXPECT_EQ(AppPaths::UserConfigDirectory(), c.expected)
            << "XDG_CONFIG_HOME=" << c.xdgConfigHome.value_or("(unset)");
    }
}

// With both variables unset, the home folder comes from the user database entry of the effective
// user; hosts without such an entry skip the test rather than fail it.
TEST(UserConfigDirectory, WithoutHomeTheUserDatabaseNamesTheHomeFolder) {
    const passwd* user = getpwuid(geteuid());
    if (user == nullptr || user->pw_dir == nullptr)
        GTEST_SKIP() << "this user has no entry in the user database";
    // The expected path goes through WithTrailingSlash, so it matches whether or not pw_dir ends
    // in a slash.
    const std::string expected = AppPaths::WithTrailingSlash(user->pw_dir) + ".config/tavrin/";
    ScopedEnvironment xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment home("HOME", std::nullopt);
    EXPECT_EQ(AppPaths::UserConfigDirectory(), expected);
}

// A regular file, a missing path and a folder whose mode forbids writing all give false; only the
// scratch folder itself gives true.
TEST(IsWritableDirectory, OnlyFoldersThatMayBeWritten) {
    TempDir dir;
    dir.Write("file.txt", "x");
    fs::create_directory(dir.File("sealed"));
    EXPECT_TRUE(AppPaths::IsWritableDirectory(dir.Path()));
    EXPECT_FALSE(AppPaths::IsWritableDirectory(dir.File("file.txt")));
    EXPECT_FALSE(AppPaths::IsWritableDirectory(dir.File("missing")));
    // The superuser passes every permission check; the mode still counts.
    ReadOnlyFolder sealed(dir.File("sealed"));
    EXPECT_FALSE(AppPaths::IsWritableDirectory(dir.File("sealed")));
}

// An application folder and a configuration home of the test's own.
struct UserFilesFixture : ::testing::Test {
    TempDir app;
    TempDir home;
    // The cfg folder is not created here, so ConfigMade reports whether UserFilesDirectory made
    // it.
    ScopedEnvironment xdg{"XDG_CONFIG_HOME", home.File("cfg")};

    bool ConfigMade() const { return home.Exists("cfg"); }
};

TEST_F(UserFilesFixture, AWritableFolderKeepsTheFilesBesideTheProgram) {
    // A writable program folder comes back as given, and Path already ends in a slash.
    EXPECT_EQ(AppPaths::UserFilesDirectory(app.Path()), app.Path());
    std::string noSlash = app.Path();
    // Dropping the trailing slash shows the result gains it back.
    noSlash.pop_back();
    EXPECT_EQ(AppPaths::UserFilesDirectory(noSlash), app.Path());
    EXPECT_FALSE(ConfigMade());
}

// Sealing the program folder makes the function fall back to the configuration folder, which it
// then creates.
TEST_F(UserFilesFixture, AReadOnlyFolderSendsThemToTheConfigurationFolder) {
    ReadOnlyFolder sealed(app.Path());
    EXPECT_EQ(AppPaths::UserFilesDirectory(app.Path()), home.File("cfg/tavrin/"));
    // ASSERT rather than EXPECT, since the permission checks below need the folder to exist.
    ASSERT_TRUE(fs::is_directory(home.File("cfg/tavrin")));
    // Made for the user alone, the missing parent included.
    EXPECT_EQ(fs::status(home.File("cfg/tavrin")).permissions(), fs::perms::owner_all);
    // The cfg parent did not exist either and is created with the same owner-only mode.
    EXPECT_EQ(fs::status(home.File("cfg")).permissions(), fs::perms::owner_all);
    // The sealed program folder gets nothing written into it.
    EXPECT_TRUE(fs::is_empty(app.Path()));
}

// The folder is made beforehand with mode 0750 and a file inside; reusing it must change neither
// the mode nor the file.
TEST_F(UserFilesFixture, AnExistingConfigurationFolderKeepsItsMode) {
    fs::create_directories(home.File("cfg/tavrin"));
    fs::permissions(home.File("cfg/tavrin"),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    home.Write("cfg/tavrin/vext.ini", "[User]\r\n");
    ReadOnlyFolder sealed(app.Path());
    EXPECT_EQ(AppPaths::UserFilesDirectory(app.Path()), home.File("cfg/tavrin/"));
    EXPECT_EQ(fs::status(home.File("cfg/tavrin")).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(home.Read("cfg/tavrin/vext.ini"), "[User]\r\n");
}

TEST_F(UserFilesFixture, AnInstalledCopyNeverKeepsThemEvenWhenWritable) {
    // The marker file alone, with the folder still writable, is enough to send user files to the
    // configuration folder.
    app.Write(AppPaths::kInstalledMarker, "");
    EXPECT_EQ(AppPaths::UserFilesDirectory(app.Path()), home.File("cfg/tavrin/"));
    EXPECT_TRUE(fs::is_directory(home.File("cfg/tavrin")));
}

TEST_F(UserFilesFixture, AMissingFolderIsLeftAsItIsAndNothingIsMade) {
    // A missing folder is returned with a slash appended and no fallback is made; an empty path
    // stays empty.
    EXPECT_EQ(AppPaths::UserFilesDirectory(app.File("gone")), app.File("gone/"));
    EXPECT_EQ(AppPaths::UserFilesDirectory(""), "");
    EXPECT_FALSE(ConfigMade());
}

TEST_F(UserFilesFixture, XdgConfigHomeDecidesOverTheHomeFolder) {
    ScopedEnvironment homeVariable("HOME", home.File("house"));
    ReadOnlyFolder sealed(app.Path());
    EXPECT_EQ(AppPaths::UserFilesDirectory(app.Path()), home.File("cfg/tavrin/"));
    // This nested unset covers the fixture's own setting, so the second call falls back to
    // HOME/.config.
    ScopedEnvironment unset("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(AppPaths::UserFilesDirectory(app.Path()), home.File("house/.config/tavrin/"));
}

TEST(ApplicationDirectory, IsTheFolderOfTheRunningExecutable) {
    const std::string dir = AppPaths::ApplicationDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::is_regular_file(dir + "platform_tests"));
    // The folder is already canonical: it has no symlinks or dot parts, since canonicalising it
    // again changes nothing.
    EXPECT_EQ(AppPaths::WithTrailingSlash(fs::canonical(dir).string()), dir);
}

} // namespace
