/*
 * Tests Launch, which starts a Session: it requires StdGeneticCode.txt in the application folder,
 * writes default settings when none exist, reads the ST option, marks the workspace idle and
 * removes an old ~vextout.htm report. RunGuarded is tested for its selection check, its idle
 * handling and its runtime-error box. RecordingFrontend stands in for the user interface and
 * records messages and menu disables. UserFilesLaunch shows where vext.ini goes: beside the
 * program when that folder is writable, otherwise under $XDG_CONFIG_HOME/tavrin/, where a copy of
 * the installed file is made once.
 */
#include "core/Launch.h"

#include "ReadOnlyFolder.h"
#include "RecordingFrontend.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "core/CommandRunner.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "platform/AppPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct LaunchFixture : ::testing::Test {
    TempDir app;
    TempDir temp;
    RecordingFrontend ui;
    // Members are built in declaration order, so ui and both folders exist before the Session
    // takes them.
    Session session{ui, app.Path(), temp.Path()};
};

TEST_F(LaunchFixture, WithoutTheGeneticCodeFileNothingIsCreated) {
    // Launch stops before touching the settings, so no vext.ini appears.
    EXPECT_FALSE(Launch(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::ApplicationFileMissing()});
    EXPECT_EQ(ui.messages[0].icon, MessageBox::Icon::Critical);
    EXPECT_FALSE(app.Exists("vext.ini"));
}

TEST_F(LaunchFixture, FirstLaunchWritesDefaultsAndRemovesAnOldReport) {
    // Launch needs only the file to exist; its content is not checked here.
    app.Write("StdGeneticCode.txt", "T,T,T,Phe,F\r\n");
    temp.Write("~vextout.htm", "<HTML>\r\nold\r\n");
    ASSERT_TRUE(Launch(session));
    EXPECT_TRUE(app.Exists("vext.ini"));
    EXPECT_FALSE(session.ws.IncludeST);
    EXPECT_TRUE(session.ws.Idle);
    EXPECT_FALSE(temp.Exists("~vextout.htm"));
    // The species comes from the ini file only when EnsureLoaded is called, not during Launch
    // itself.
    session.species.EnsureLoaded();
    EXPECT_EQ(session.ws.CurrentSpecies, "Neisseria meningitidis");
    EXPECT_EQ(session.ws.NumLoci, 7);
}

TEST_F(LaunchFixture, TheStOptionComesFromTheSettings) {
    app.Write("StdGeneticCode.txt", "");
    // The value is matched ignoring case, so "YES" turns the option on.
    app.Write("vext.ini", "[IncludeST]\r\nValue=YES\r\n");
    ASSERT_TRUE(Launch(session));
    EXPECT_TRUE(session.ws.IncludeST);
}

TEST_F(LaunchFixture, GuardedCommandsCheckTheSelectionAndTrapErrors) {
    // With no isolates nothing can be selected. The body never runs and the menus are not
    // disabled.
    session.ws.NumStrains = 0;
    bool ran = false;
    EXPECT_FALSE(
        RunGuarded(session, DataNeeds{.selectedIsolates = true}, "Summary.ProfileFreq", [&] {
            ran = true;
            return true;
        }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::NoStrainsSelected()});
    EXPECT_EQ(ui.menuDisables, 0);

    // While the body runs, the workspace is not idle and the menus are disabled once. Idle is
    // restored afterwards.
    EXPECT_TRUE(RunGuarded(session, DataNeeds{}, "Summary.AlleleFreq", [&] {
        EXPECT_FALSE(session.ws.Idle);
        return true;
    }));
    EXPECT_TRUE(session.ws.Idle);
    EXPECT_EQ(ui.menuDisables, 1);

    EXPECT_FALSE(RunGuarded(session, DataNeeds{}, "Summary.AlleleFreq", [&]() -> bool {
        // Index 2 on a one-element Vec1 is out of range. RunGuarded catches this and reports it as
        // runtime error 9, naming the routine passed in, then returns false.
        Vec1<int> v(1);
        return v(2) == 0;
    }));
    ASSERT_EQ(ui.runtimeErrors.size(), 1u);
    const MessageBox& box = ui.runtimeErrors[0];
    EXPECT_EQ(box.title, "Runtime Error!");
    EXPECT_EQ(box.icon, MessageBox::Icon::Critical);
    EXPECT_EQ(box.lines[0], "Runtime Error 9!");
    EXPECT_EQ(box.lines[2], "in sub/function Summary.AlleleFreq");
    EXPECT_EQ(box.lines[3], "");
    EXPECT_EQ(box.lines[5], "error message and, if possible, the datafile that");
    EXPECT_EQ(box.lines[6], "you are working on.");
    // Idle is restored after a failure too.
    EXPECT_TRUE(session.ws.Idle);
}

// Where the program's own files go: a writable application folder keeps them, a read-only or
// installed one sends them to the user's configuration folder ($XDG_CONFIG_HOME/tavrin/ here).
struct UserFilesLaunch : ::testing::Test {
    TempDir app;
    TempDir temp;
    TempDir home;
    // Declared before session, so the variable is set before Session decides its paths, and
    // restored when the fixture ends.
    ScopedEnvironment xdg{"XDG_CONFIG_HOME", home.File("cfg")};
    // While this object lives, the application folder has no write permission.
    std::unique_ptr<ReadOnlyFolder> sealed;
    RecordingFrontend ui;
    std::unique_ptr<Session> session;

    std::string Config(const std::string& name = "") const {
        return home.File("cfg/tavrin/" + name);
    }
    // The installed folder as the user sees it: what it holds, then no write permission.
    void Start(bool readOnly = true) {
        // readOnly false leaves the folder writable, for the tests that expect files beside the
        // program.
        if (readOnly)
            sealed = std::make_unique<ReadOnlyFolder>(app.Path());
        session = std::make_unique<Session>(ui, app.Path(), temp.Path());
    }
    std::string Ini(const std::string& section, const std::string& key) const {
        return IniFile::IniGetValue(session->ws.IniPath, section, key, "<none>");
    }
};

// A two-locus Staphylococcus species as the default, to tell the installed file apart from the
// built-in Neisseria defaults.
constexpr const char* kInstalledSettings = "[NumSpecies]\r\nSpecies=1\r\n[Species]\r\n"
                                           "Staphylococcus aureus=1\r\n[NumLoci]\r\n"
                                           "Staphylococcus aureus=2\r\n[Loci]\r\n"
                                           "Staphylococcus aureus=arcC,aroE\r\n[User]\r\n"
                                           "Default=Staphylococcus aureus\r\n";

TEST_F(UserFilesLaunch, AReadOnlyFolderGetsItsSettingsFromTheDefaultsInTheConfigFolder) {
    app.Write("StdGeneticCode.txt", "");
    Start();
    // AppPath stays the program folder. Only the settings move to the configuration folder.
    EXPECT_EQ(session->ws.AppPath, app.Path());
    EXPECT_EQ(session->ws.ConfigPath, Config());
    EXPECT_EQ(session->ws.IniPath, Config("vext.ini"));
    ASSERT_TRUE(Launch(*session));
    // With no installed vext.ini to copy, the defaults are written straight into the configuration
    // folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(Config("vext.ini")));
    EXPECT_FALSE(app.Exists("vext.ini"));
    session->species.EnsureLoaded();
    EXPECT_EQ(session->ws.CurrentSpecies, "Neisseria meningitidis");
    EXPECT_EQ(session->ws.NumLoci, 7);
}

TEST_F(UserFilesLaunch, AnInstalledSettingsFileIsCopiedAndTheCopyTakesTheChanges) {
    app.Write("StdGeneticCode.txt", "");
    app.Write("vext.ini", kInstalledSettings);
    // The installed file is also made read-only, like a file in a shared install.
    std::filesystem::permissions(app.File("vext.ini"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    Start();
    ASSERT_TRUE(Launch(*session));
    EXPECT_EQ(home.Read("cfg/tavrin/vext.ini"), kInstalledSettings);
    session->species.EnsureLoaded();
    EXPECT_EQ(session->ws.CurrentSpecies, "Staphylococcus aureus");
    EXPECT_EQ(session->ws.NumLoci, 2);
    Settings::WriteIncludeST(session->ws.IniPath, true);
    EXPECT_EQ(Ini("IncludeST", "Value"), "Yes");
    EXPECT_EQ(app.Read("vext.ini"), kInstalledSettings);
}

TEST_F(UserFilesLaunch, TheUsersOwnSettingsAreNeverReplacedByTheInstalledOnes) {
    app.Write("StdGeneticCode.txt", "");
    app.Write("vext.ini", kInstalledSettings);
    std::filesystem::create_directories(Config());
    // A user file already in the configuration folder wins. The installed file is not copied over
    // it.
    home.Write("cfg/tavrin/vext.ini", "[IncludeST]\r\nValue=Yes\r\n");
    Start();
    ASSERT_TRUE(Launch(*session));
    EXPECT_EQ(home.Read("cfg/tavrin/vext.ini"), "[IncludeST]\r\nValue=Yes\r\n");
    EXPECT_TRUE(session->ws.IncludeST);
}

TEST_F(UserFilesLaunch, AWritableFolderKeepsEverythingBesideTheProgram) {
    app.Write("StdGeneticCode.txt", "");
    // A writable folder keeps ConfigPath equal to AppPath, and no configuration folder is created.
    Start(false);
    EXPECT_EQ(session->ws.ConfigPath, app.Path());
    ASSERT_TRUE(Launch(*session));
    EXPECT_TRUE(app.Exists("vext.ini"));
    EXPECT_FALSE(home.Exists("cfg"));
}

TEST_F(UserFilesLaunch, AnInstalledCopyWritesNothingBesideTheProgramEvenWhenItCould) {
    app.Write("StdGeneticCode.txt", "");
    // The marker file forces the configuration folder even though the application folder can be
    // written.
    app.Write(AppPaths::kInstalledMarker, "");
    Start(false);
    ASSERT_TRUE(Launch(*session));
    EXPECT_TRUE(std::filesystem::is_regular_file(Config("vext.ini")));
    EXPECT_FALSE(app.Exists("vext.ini"));
}

TEST_F(UserFilesLaunch, WithoutTheGeneticCodeFileNoSettingsAreMade) {
    app.Write("vext.ini", kInstalledSettings);
    Start();
    EXPECT_FALSE(Launch(*session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::ApplicationFileMissing()});
    // The genetic code check comes first, so no copy of the installed settings is made either.
    EXPECT_FALSE(std::filesystem::exists(Config("vext.ini")));
}

} // namespace
