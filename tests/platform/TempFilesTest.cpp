/*
 * Tests the program's temporary-file names and folders on a real disk inside ScratchFolder.
 * GenTempName returns a path ending in "~vext" and four hex digits, and reserves it with an empty
 * .tmp file. Callers add their own extensions to that path, and ReleaseName drops the reservation.
 * DeleteTemporaryFiles removes the program's files from a folder and returns how many it removed.
 * PrivateTempFolder makes an owner-only run folder and removes it with its contents. The tests
 * check that names never repeat, that files of others survive, what happens on a full or missing
 * folder, and use from several threads.
 */
#include "platform/TempFiles.h"

#include "platform/PrivateTempFolder.h"
#include "platform/ScratchFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& path, const std::string& content = "") {
    std::ofstream(path, std::ios::binary) << content;
}

// The leaf names directly inside the folder, folders included; it does not look inside subfolders.
std::set<std::string> Names(const ScratchFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(TempFilesTest, NameIsReservedAsAnEmptyTmpFile) {
    ScratchFolder folder;
    const auto name = TempFiles::GenTempName(folder.path());
    ASSERT_TRUE(name);
    ASSERT_TRUE(name->starts_with(folder.path()));
    const std::string leaf = name->substr(folder.path().size());
    // The leaf is "~vext" followed by exactly four uppercase hex digits, and the reservation is
    // the only file the call leaves.
    EXPECT_TRUE(std::regex_match(leaf, std::regex("~vext[0-9A-F]{4}"))) << leaf;
    EXPECT_EQ(Names(folder), std::set<std::string>{leaf + ".tmp"});
    EXPECT_EQ(fs::file_size(*name + ".tmp"), 0u);
}

TEST(TempFilesTest, FolderWithoutTrailingSlashStillHoldsTheName) {
    ScratchFolder folder;
    std::string path = folder.path();
    path.pop_back();
    const auto name = TempFiles::GenTempName(path);
    ASSERT_TRUE(name);
    EXPECT_TRUE(fs::exists(*name + ".tmp"));
    // A separator is added when the folder has no trailing slash, so the name still lands inside
    // the folder.
    EXPECT_EQ(fs::path(*name).parent_path(), fs::path(path));
}

TEST(TempFilesTest, ManyCallsGiveDistinctNamesAndLeaveOthersAlone) {
    ScratchFolder folder;
    // Names taken before, by an earlier run, must neither be returned nor touched.
    std::set<std::string> earlier;
    // Every 37th number from 1 to 0xFFFF, that is 1, 38, 75 and so on, 1772 names in all, is taken
    // in advance with a file holding "earlier".
    for (unsigned n = 1; n <= 0xFFFF; n += 37) {
        char leaf[16];
        std::snprintf(leaf, sizeof leaf, "~vext%04X", n);
        earlier.insert(folder.path() + leaf);
        Touch(folder.path() + leaf + ".tmp", "earlier");
    }
    std::set<std::string> names;
    for (int i = 0; i < 500; ++i) {
        const auto name = TempFiles::GenTempName(folder.path());
        ASSERT_TRUE(name);
        EXPECT_TRUE(names.insert(*name).second) << *name;
        EXPECT_FALSE(earlier.count(*name)) << *name;
    }
    // A call that reopened a taken name, even without returning it, would truncate or rewrite its
    // file; the unchanged contents show it was left alone.
    for (const auto& name : earlier) {
        std::ifstream in(name + ".tmp");
        std::string content;
        in >> content;
        EXPECT_EQ(content, "earlier") << name;
    }
}

TEST(TempFilesTest, FailsWhenNoNameIsLeftOrTheFolderIsMissing) {
    ScratchFolder folder;
    EXPECT_FALSE(TempFiles::GenTempName(folder.path() + "missing/"));
    // All 65536 names from ~vext0000 to ~vextFFFF are taken, so no free name is left and the call
    // must fail rather than loop or reuse one.
    for (unsigned n = 0; n <= 0xFFFF; ++n) {
        char leaf[32];
        std::snprintf(leaf, sizeof leaf, "~vext%04X.tmp", n);
        const int fd = ::open((folder.path() + leaf).c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    EXPECT_FALSE(TempFiles::GenTempName(folder.path()));
}

TEST(TempFilesTest, CleanUpDeletesExactlyTheProgramsFiles) {
    ScratchFolder folder;
    // The cases show the rule: a name is removed when it starts with "~vext", in that case, and
    // ends in exactly one of .htm, .tmp, .wmf, .svg, .ps, .nwk or .graphml. Any text may come
    // between, even none, as in ~vext.tmp. Longer extensions, backup suffixes and leading
    // characters are kept.
    const std::set<std::string> doomed = {"~vextout.htm",         "~vextA3F1.tmp", "~vextA3F1.wmf",
                                          "~vextA3F1.svg",        "~vextB07C.ps",  "~vextburst.tmp",
                                          "~vextburstdismat.tmp", "~vext.tmp",     "~vextA3F1.nwk",
                                          "~vextA3F1.graphml"};
    const std::set<std::string> kept = {
        "~vextout.html",     "vextA3F1.tmp",         "~vextA3F1.txt",
        "~VEXTA3F1.tmp",     "~vextA3F1.tmp.bak",    "other.wmf",
        "blank.htm",         "~vextout.htm~",        "x~vextA3F1.tmp",
        "~vextA3F1.nwk.txt", "~vextA3F1.graphml.bak"};
    for (const auto& name : doomed)
        Touch(folder / name);
    for (const auto& name : kept)
        Touch(folder / name);
    fs::create_directory(folder / "~vextdir.tmp");
    Touch(folder / "~vextdir.tmp" / "~vextinner.tmp");

    // The count is the number of files removed, 10 here. The folder ~vextdir.tmp matches the
    // pattern but is neither counted nor removed, and neither is the file inside it.
    EXPECT_EQ(TempFiles::DeleteTemporaryFiles(folder.path()), static_cast<int>(doomed.size()));
    std::set<std::string> left = kept;
    left.insert("~vextdir.tmp");
    EXPECT_EQ(Names(folder), left);
    EXPECT_TRUE(fs::exists(folder / "~vextdir.tmp" / "~vextinner.tmp"));
}

TEST(TempFilesTest, CleanUpOfAMissingFolderDoesNothing) {
    ScratchFolder folder;
    // A missing folder gives 0 whether or not its path ends with a slash.
    EXPECT_EQ(TempFiles::DeleteTemporaryFiles(folder.path() + "missing/"), 0);
    EXPECT_EQ(TempFiles::DeleteTemporaryFiles(folder.path() + "missing"), 0);
}

TEST(TempFilesTest, CleanUpRemovesTheReservationsOfGenTempName) {
    ScratchFolder folder;
    for (int i = 0; i < 3; ++i) {
        const auto name = TempFiles::GenTempName(folder.path());
        ASSERT_TRUE(name);
        Touch(*name + ".wmf");
        Touch(*name + ".svg");
    }
    // Three names, each with a .tmp reservation, a .wmf and a .svg, make 9 files.
    EXPECT_EQ(TempFiles::DeleteTemporaryFiles(folder.path()), 9);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Released names leave no empty file behind, and are not handed out again while their files are
// there, whichever thread asks: the threads here write their files, then release, as callers do.
TEST(TempFilesTest, ReleasedNamesLeaveNoReservationAndStayUnique) {
    ScratchFolder folder;
    constexpr int kThreads = 4;
    constexpr int kNamesEach = 200;
    // Each thread writes only its own vector, taken[t], so the threads share no container.
    std::vector<std::vector<std::string>> taken(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kNamesEach; ++i) {
                    const auto name = TempFiles::GenTempName(folder.path());
                    // On failure the thread stops early, and the size check below reports the
                    // short list.
                    if (!name)
                        return;
                    Touch(*name + (i % 2 == 0 ? ".svg" : ".graphml"), "drawn");
                    TempFiles::ReleaseName(*name);
                    taken[static_cast<std::size_t>(t)].push_back(*name);
                }
            });
    }
    std::set<std::string> names;
    for (const auto& list : taken) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kNamesEach));
        for (const auto& name : list)
            EXPECT_TRUE(names.insert(name).second) << name;
    }
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    // With every .tmp gone, each of the 800 names has exactly one file left, its .svg or .graphml.
    EXPECT_EQ(Names(folder).size(), names.size());

    // A released name with no file of its own is free again; the files of others stay.
    const auto name = TempFiles::GenTempName(folder.path());
    ASSERT_TRUE(name);
    TempFiles::ReleaseName(*name);
    // ReleaseName removed the empty reservation, and the other names' files are untouched.
    EXPECT_FALSE(fs::exists(*name + ".tmp"));
    EXPECT_EQ(Names(folder).size(), names.size());
}

// A run's own folder: made inside the parent, private, and removed with all it holds (folders
// too) when it goes; one that cannot be made says why.
TEST(PrivateTempFolderTest, MadeInTheParentAndRemovedWithItsContents) {
    ScratchFolder parent;
    std::string path;
    {
        PrivateTempFolder folder(parent.path(), "tavrin-batch-");
        ASSERT_TRUE(folder.Made()) << folder.Error();
        path = folder.Path();
        EXPECT_TRUE(std::regex_match(path.substr(parent.path().size()),
                                     std::regex("tavrin-batch-[A-Za-z0-9]{6}/")))
            << path;
        // Masking with perms::all drops the special bits, leaving read, write and search for the
        // owner only.
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
        const auto name = TempFiles::GenTempName(path);
        ASSERT_TRUE(name);
        Touch(*name + ".wmf", "x");
        fs::create_directory(path + "sub");
        Touch(path + "sub/inner.txt", "y");

        PrivateTempFolder other(parent.path(), "tavrin-batch-");
        EXPECT_NE(other.Path(), path);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(Names(parent).empty());

    PrivateTempFolder missing(parent.path() + "no/such/folder", "x-");
    EXPECT_FALSE(missing.Made());
    EXPECT_EQ(missing.Path(), "");
    // The error is the system's text for a missing path.
    EXPECT_EQ(missing.Error(), "No such file or directory");
}
