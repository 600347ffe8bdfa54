#include "core/Launch.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "core/CommandRunner.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <gtest/gtest.h>

namespace {

struct LaunchFixture : ::testing::Test {
    TempDir app;
    TempDir temp;
    RecordingFrontend ui;
    Session session{ui, app.Path(), temp.Path()};
};

TEST_F(LaunchFixture, WithoutTheGeneticCodeFileNothingIsCreated) {
    EXPECT_FALSE(Launch(session));
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::ApplicationFileMissing()});
    EXPECT_EQ(ui.messages[0].icon, MessageBox::Icon::Critical);
    EXPECT_FALSE(app.Exists("vext.ini"));
}

TEST_F(LaunchFixture, FirstLaunchWritesDefaultsAndRemovesAnOldReport) {
    app.Write("StdGeneticCode.txt", "T,T,T,Phe,F\r\n");
    temp.Write("~vextout.htm", "<HTML>\r\nold\r\n");
    ASSERT_TRUE(Launch(session));
    EXPECT_TRUE(app.Exists("vext.ini"));
    EXPECT_FALSE(session.ws.IncludeST);
    EXPECT_TRUE(session.ws.Idle);
    EXPECT_FALSE(temp.Exists("~vextout.htm"));
    session.species.EnsureLoaded();
    EXPECT_EQ(session.ws.CurrentSpecies, "Neisseria meningitidis");
    EXPECT_EQ(session.ws.NumLoci, 7);
}

TEST_F(LaunchFixture, TheStOptionComesFromTheSettings) {
    app.Write("StdGeneticCode.txt", "");
    app.Write("vext.ini", "[IncludeST]\r\nValue=YES\r\n");
    ASSERT_TRUE(Launch(session));
    EXPECT_TRUE(session.ws.IncludeST);
}

TEST_F(LaunchFixture, GuardedCommandsCheckTheSelectionAndTrapErrors) {
    session.ws.NumStrains = 0;
    bool ran = false;
    EXPECT_FALSE(RunGuarded(session, Command::ProfileFrequencies, "Summary.ProfileFreq", [&] {
        ran = true;
        return true;
    }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::NoStrainsSelected()});
    EXPECT_EQ(ui.menuDisables, 0);

    EXPECT_TRUE(RunGuarded(session, Command::AlleleFrequencies, "Summary.AlleleFreq", [&] {
        EXPECT_FALSE(session.ws.Idle);
        return true;
    }));
    EXPECT_TRUE(session.ws.Idle);
    EXPECT_EQ(ui.menuDisables, 1);

    EXPECT_FALSE(
        RunGuarded(session, Command::AlleleFrequencies, "Summary.AlleleFreq", [&]() -> bool {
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
    EXPECT_TRUE(session.ws.Idle);
}

} // namespace
