/*
 * Checks the viewer's text rules and the file round trip they serve. ViewerText turns a file's
 * bytes into lines joined by LF, without the last line end. SavedFileText writes lines back with
 * CR LF after each one. Writing a conversion directly and loading then saving it through the
 * viewer must give the same bytes. A file that cannot be read or written gives one message each,
 * and a failed load leaves the shown text as it was.
 */
#include "ConvertTestData.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "convert/ConvertFormat.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using ConvertFormat::SavedFileText;
using ConvertFormat::ViewerText;

TEST(ViewerTextTest, FilesShowAsLinesAndSaveWithCrLfAndOneMoreLineBreak) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string file;
        std::string shown;
        std::string saved;
    };
    // The empty-file case shows why saving adds a line end: shown text "" is one empty line, so it
    // saves as a single CR LF.
    const Case cases[] = {
        {"CR LF file saves back unchanged", "A\r\nB\r\n", "A\nB", "A\r\nB\r\n"},
        {"LF file", "A\nB\n", "A\nB", "A\r\nB\r\n"},
        {"lone CR file", "A\rB\r", "A\nB", "A\r\nB\r\n"},
        {"mixed line ends", "A\rB\nC\r\nD", "A\nB\nC\nD", "A\r\nB\r\nC\r\nD\r\n"},
        {"last line without a line end gets one", "A\r\nB", "A\nB", "A\r\nB\r\n"},
        {"empty last line stays", "A\r\n\r\n", "A\n", "A\r\n\r\n"},
        {"empty file", "", "", "\r\n"},
        {"only a line end", "\r\n", "", "\r\n"},
        {"bytes pass through", "\xE9\t\0x\r\n"s, "\xE9\t\0x"s, "\xE9\t\0x\r\n"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewerText(c.file), c.shown);
        // Saving is fed the expected shown text, not ViewerText's result, so a failure here points
        // at SavedFileText alone.
        EXPECT_EQ(SavedFileText(c.shown), c.saved);
    }
    // Line breaks typed or pasted in any form are saved as CR LF.
    EXPECT_EQ(SavedFileText("A\r\nB\rC"), "A\r\nB\r\nC\r\n");
}

// The batch tool writes the file directly; the desktop writes the same file, shows it and saves
// what the viewer holds: both roads give the same bytes, also where a full last line leaves an
// empty line and where nothing is selected.
TEST(ViewerTextTest, SavingAnUnchangedConversionGivesTheSameBytes) {
    TempDir dir;
    RecordingFrontend ui;
    Session session(ui, dir.Path(), dir.Path());
    // None deselected, the middle one deselected, and all three deselected, which leaves nothing
    // selected.
    const std::vector<std::vector<int>> selections = {{}, {2}, {1, 2, 3}};
    for (const auto& deselected : selections) {
        SetSingleLocus(session.ws, "gd h", "/data/gdh.fas", {Bases(50), Bases(75, 1), Bases(50, 2)},
                       deselected);
        for (const auto format : {ConvertFormat::Format::Nexus, ConvertFormat::Format::Mega}) {
            // One file name serves every format and selection, so each Write replaces the one
            // before.
            ASSERT_TRUE(ConvertFormat::Write(session, format, dir.File("batch")));
            const std::string bytes = dir.Read("batch");
            std::string shown;
            // LoadViewerFile fills shown as the desktop viewer would, and saving that text back
            // must reproduce the written bytes exactly.
            ASSERT_TRUE(ConvertFormat::LoadViewerFile(dir.File("batch"), shown, ui));
            ASSERT_TRUE(ConvertFormat::SaveViewerFile(dir.File("saved"), shown, ui));
            EXPECT_EQ(dir.Read("saved"), bytes);
        }
    }
    // None of the six round trips may raise a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST(ViewerTextTest, FilesThatCannotBeReadOrWrittenGetAMessage) {
    TempDir dir;
    RecordingFrontend ui;
    std::string shown = "kept";
    EXPECT_FALSE(ConvertFormat::LoadViewerFile(dir.File("none.nex"), shown, ui));
    // The test folder itself cannot be read as a file, which gives the second failure.
    EXPECT_FALSE(ConvertFormat::LoadViewerFile(dir.Path(), shown, ui));
    // Neither failed load touches the output string.
    EXPECT_EQ(shown, "kept");
    EXPECT_EQ(ui.messages, (std::vector<MessageBox>{Messages::FileNotRead(dir.File("none.nex")),
                                                    Messages::FileNotRead(dir.Path())}));

    ui.messages.clear();
    std::vector<std::string> paths = {dir.File("missing/out.nex"), dir.Path()};
    // /dev/full opens but fails on every write, so it covers a failure after opening; it is
    // skipped where the device does not exist.
    if (std::filesystem::exists("/dev/full"))
        paths.push_back("/dev/full");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Cleared for each path, so each path must give exactly one message.
        ui.messages.clear();
        EXPECT_FALSE(ConvertFormat::SaveViewerFile(path, "#NEXUS", ui));
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::FileNotSaved(path)});
    }
}
