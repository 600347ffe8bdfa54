#include "platform/ChildProcess.h"

#include "platform/ScratchFolder.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace std::chrono_literals;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shell is the program under test here, so that one line gives a child that writes to both
// streams, reads its input or ends with a status; the helper itself never uses a shell.
ChildProcess::Request Shell(const std::string& script) {
    ChildProcess::Request r;
    r.arguments = {"sh", "-c", script};
    return r;
}

// Whether a process group still has a running member. A killed grandchild is left to init to
// reap, and some container inits never do: a zombie has ended, so it does not count.
bool GroupRunning(pid_t group) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat))
            continue;
        // "pid (comm) state ppid pgrp ...": comm may hold spaces, so read after its ')'.
        const auto close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        long parent = 0;
        long pgrp = 0;
        fields >> state >> parent >> pgrp;
        if (pgrp == group && state != 'Z')
            return true;
    }
    return false;
}

} // namespace

TEST(ChildProcessTest, CapturesOutputErrorsAndStatus) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        ChildProcess::Request request;
        std::string out;
        std::string err;
        int status;
    };
    ChildProcess::Request echo;
    echo.arguments = {"echo", "two words", "$HOME;", "*"};
    ChildProcess::Request fromText = Shell("tr a-z A-Z");
    fromText.stdinText = "abc\n";
    ChildProcess::Request fromFile = Shell("cat");
    std::ofstream(folder / "in.txt") << "from a file\n";
    fromFile.stdinFile = (folder / "in.txt").string();
    ChildProcess::Request bigText = Shell("wc -c");
    bigText.stdinText = std::string(1 << 20, 'x');
    const Case cases[] = {
        {"ArgumentsReachTheProgramAsTheyAre", echo, "two words $HOME; *\n", "", 0},
        {"StandardErrorAndStatus", Shell("echo out; echo err >&2; exit 3"), "out\n", "err\n", 3},
        {"InputFromText", fromText, "ABC\n", "", 0},
        {"InputFromFile", fromFile, "from a file\n", "", 0},
        {"InputLargerThanThePipe", bigText, "1048576\n", "", 0},
        {"NoInputIsEndOfFile", Shell("cat"), "", "", 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.request.stdoutFile = (folder / "out.txt").string();
        const auto result = ChildProcess::Run(c.request);
        EXPECT_EQ(result.outcome, ChildProcess::Outcome::Exited);
        EXPECT_EQ(result.exitCode, c.status);
        EXPECT_EQ(result.Succeeded(), c.status == 0);
        EXPECT_EQ(ReadFile(folder / "out.txt"), c.out);
        EXPECT_EQ(result.errorText, c.err);
    }
}

TEST(ChildProcessTest, MissingProgramIsNotFound) {
    ScratchFolder folder;
    ChildProcess::Request inPath;
    inPath.arguments = {"tavrin-no-such-program"};
    ChildProcess::Request withSlash;
    withSlash.arguments = {folder.path() + "missing"};
    ChildProcess::Request outsideSearchPath;
    outsideSearchPath.arguments = {"echo", "x"};
    outsideSearchPath.searchPath = folder.path();
    for (const auto& request : {inPath, withSlash, outsideSearchPath}) {
        SCOPED_TRACE(request.arguments.front());
        const auto result = ChildProcess::Run(request);
        EXPECT_EQ(result.outcome, ChildProcess::Outcome::NotFound);
        EXPECT_FALSE(result.Succeeded());
    }
    EXPECT_EQ(ChildProcess::FindProgram("echo", std::string("/nowhere:/bin")), "/bin/echo");
}

TEST(ChildProcessTest, TimeOutAndStopKillTheChildAndWhatItStarted) {
    // The shell starts sleep as a child of its own: the kill must reach it too, or it would hold
    // the error pipe open and the run would wait for it.
    ChildProcess::Request timed = Shell("sleep 10; echo late");
    timed.timeout = 200ms;
    std::atomic<int> polls = 0;
    ChildProcess::Request stopped = Shell("sleep 10; echo late");
    stopped.stopRequested = [&polls] { return ++polls >= 3; };
    const std::pair<ChildProcess::Request, ChildProcess::Outcome> cases[] = {
        {timed, ChildProcess::Outcome::TimedOut},
        {stopped, ChildProcess::Outcome::Stopped},
    };
    for (const auto& [request, outcome] : cases) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = ChildProcess::Run(request);
        EXPECT_EQ(result.outcome, outcome);
        EXPECT_FALSE(result.Succeeded());
        // Far below the ten seconds of the sleep: the child did not run to its end.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    }
    EXPECT_GE(polls.load(), 3);
}

TEST(ChildProcessTest, KilledChildLeavesNoProcessBehind) {
    ScratchFolder folder;
    ChildProcess::Request r = Shell("echo $$; sleep 10");
    r.stdoutFile = (folder / "pid.txt").string();
    r.timeout = 300ms;
    ASSERT_EQ(ChildProcess::Run(r).outcome, ChildProcess::Outcome::TimedOut);
    const pid_t group = std::stoi(ReadFile(folder / "pid.txt"));
    EXPECT_FALSE(GroupRunning(group));
}

TEST(ChildProcessTest, DescribeNamesProgramOutcomeAndErrors) {
    ChildProcess::Result failed;
    failed.outcome = ChildProcess::Outcome::Exited;
    failed.exitCode = 1;
    failed.errorText = "bad input\n";
    EXPECT_EQ(ChildProcess::Describe("mafft", failed), "mafft ended with status 1: bad input");
    ChildProcess::Result timedOut;
    timedOut.outcome = ChildProcess::Outcome::TimedOut;
    EXPECT_EQ(ChildProcess::Describe("mafft", timedOut), "mafft took too long and was ended");
}
