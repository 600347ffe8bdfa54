/*
 * Tests SafeFile. Write takes a callback that writes the content to a stream and returns an empty
 * string on success or a message on failure. A replaced file keeps its permissions, and no
 * temporary file is left beside it. A callback that throws leaves the old file whole and lets the
 * exception through. Copy follows the same empty-string rule, copies empty files, accepts copying
 * a file onto itself, and creates nothing when the source is missing.
 */
#include "platform/SafeFile.h"

#include "ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Counting the folder's entries shows whether a temporary file was left beside the target.
std::size_t FilesIn(const ScratchFolder& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++n;
    return n;
}

// The returned writer holds its own copy of the text.
auto Text(const std::string& text) {
    return [text](std::ostream& out) { out << text; };
}

TEST(SafeFileTest, WritesANewFileAndReplacesAnOldOne) {
    ScratchFolder folder;
    const auto file = folder / "table.txt";
    EXPECT_EQ(SafeFile::Write(file.string(), Text("first\r\n")), "");
    EXPECT_EQ(Read(file), "first\r\n");
    EXPECT_EQ(SafeFile::Write(file.string(), Text("second")), "");
    EXPECT_EQ(Read(file), "second");
    EXPECT_EQ(FilesIn(folder), 1u); // no temporary file left beside it
}

TEST(SafeFileTest, AReplacedFileKeepsItsPermissions) {
    ScratchFolder folder;
    const auto file = folder / "kept.txt";
    Put(file, "old");
    ::chmod(file.c_str(), 0640);
    ASSERT_EQ(SafeFile::Write(file.string(), Text("new")), "");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A writer that fails half way (a crash, a refusal) leaves the old file whole.
TEST(SafeFileTest, AnInterruptedWriteLeavesTheOldFile) {
    ScratchFolder folder;
    const auto file = folder / "report.htm";
    Put(file, "the old report");
    // The exception from the writer comes out of Write unchanged; the half-written text never
    // replaces the old report.
    EXPECT_THROW(SafeFile::Write(file.string(),
                                 [](std::ostream& out) {
                                     out << "half a new rep";
                                     throw std::runtime_error("interrupted");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(Read(file), "the old report");
    EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(SafeFileTest, FailuresAreReportedNeverSilent) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"MissingFolder", (folder / "gone" / "file.txt").string()},
        {"FolderInsteadOfFile", folder.path()},
        // A full disk: a device that refuses every byte, written in place, not replaced.
        {"FullDisk", "/dev/full"},
        // A folder nobody may write in, root included.
        {"ReadOnlyFolder", "/proc/tavrin-safe-file-test.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "FullDisk" && !std::filesystem::exists("/dev/full"))
            continue;
        // 100000 bytes is more than a stream would hold back in a buffer, so the failure has to be
        // met while writing or finishing.
        EXPECT_NE(SafeFile::Write(c.path, Text(std::string(100000, 'x'))), "");
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/full")
                    ? std::filesystem::is_character_file("/dev/full")
                    : true);
}

TEST(SafeFileTest, CopiesWholeFilesEmptyOnesIncluded) {
    ScratchFolder folder;
    Put(folder / "a", std::string(300000, 'a') + "end");
    Put(folder / "empty", "");
    Put(folder / "b", "old");
    // The copy overwrites an existing "b" with all 300003 bytes.
    EXPECT_EQ(SafeFile::Copy((folder / "a").string(), (folder / "b").string()), "");
    EXPECT_EQ(Read(folder / "b"), std::string(300000, 'a') + "end");
    // An empty source still creates the target.
    EXPECT_EQ(SafeFile::Copy((folder / "empty").string(), (folder / "c").string()), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "c"));
    EXPECT_EQ(Read(folder / "c"), "");
    // Onto itself: nothing to do, nothing lost.
    EXPECT_EQ(SafeFile::Copy((folder / "a").string(), (folder / "a").string()), "");
    EXPECT_EQ(Read(folder / "a").size(), 300003u);
    // A missing source gives a message and leaves no target file.
    EXPECT_NE(SafeFile::Copy((folder / "missing").string(), (folder / "d").string()), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "d"));
}

} // namespace
