/*
 * Finds one outside program and runs it with posix_spawn. Its standard input comes from a file, a
 * text or /dev/null, its standard output goes to a file, and its standard error is captured
 * through a pipe. Run drives one poll loop that writes the input text as fast as the pipe takes
 * it, reads the error text up to a cap, checks the stop callback and the deadline, and reaps the
 * child with a non-blocking waitpid. Pipe and SpawnSetup release their descriptors and spawn
 * structures on every return path.
 */
#include "platform/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ChildProcess {

namespace {

// ReadSome keeps at most this many bytes of standard error; any later bytes are still read but
// dropped.
constexpr std::size_t kMaxErrorText = 64 * 1024;
// How often the stop check and the time-out are looked at while the child is silent.
constexpr int kPollMilliseconds = 50;

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// A pipe whose ends are closed when it goes out of scope, and never inherited past exec.
struct Pipe {
    int read = -1;
    int write = -1;
    bool Open() {
        int fds[2];
        // O_CLOEXEC on both ends keeps them out of the child, except where a dup2 file action
        // copies one onto descriptor 0 or 2, since the copy does not carry the flag.
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    // Resets the descriptor to -1, so the destructor and the loop's fd >= 0 tests skip it once it
    // is closed.
    static void Close(int& fd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    ~Pipe() {
        Close(read);
        Close(write);
    }
};

// posix_spawn's attributes and file actions, destroyed with the scope.
struct SpawnSetup {
    posix_spawnattr_t attr{};
    posix_spawn_file_actions_t actions{};
    SpawnSetup() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The whole process group of the child: MAFFT's helpers as well as the script.
void KillGroup(pid_t pid) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
}

// Writes as much of text from offset as the pipe takes now; a reader that went away (SIGPIPE,
// blocked in this thread so that it does not end the program) ends the writing.
bool WriteSome(int fd, const std::string& text, std::size_t& offset) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t old;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    const ssize_t n = ::write(fd, text.data() + offset, text.size() - offset);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec zero{0, 0};
        // Takes the SIGPIPE that the failed write left pending, with a zero wait, so it is not
        // delivered when the old mask is restored.
        sigtimedwait(&pipeSignal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (n > 0)
        offset += static_cast<std::size_t>(n);
    // EAGAIN (the pipe is full on the non-blocking end) and EINTR keep the writer going; any other
    // error, EPIPE included, makes the caller close the input.
    if (n < 0 && error != EAGAIN && error != EINTR)
        return false;
    // Also false once the whole text is written, which makes the caller close the end so the child
    // sees end of file.
    return offset < text.size();
}

// Reads what the pipe holds now into text (up to the cap; the rest is read and dropped so the
// child never blocks on a full pipe). False at end of file.
bool ReadSome(int fd, std::string& text) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0)
        return false;
    if (n < 0)
        return errno == EAGAIN || errno == EINTR;
    // Example: with 65000 bytes kept and 4096 read, room is 536 and only those bytes are appended;
    // at the cap, room is 0.
    const std::size_t room = kMaxErrorText - std::min(kMaxErrorText, text.size());
    text.append(buffer, std::min(room, static_cast<std::size_t>(n)));
    return true;
}

Result Exited(int status, std::string errorText) {
    Result r;
    r.errorText = std::move(errorText);
    if (WIFEXITED(status)) {
        r.outcome = Outcome::Exited;
        r.exitCode = WEXITSTATUS(status);
    } else {
        r.outcome = Outcome::Signalled;
        r.exitCode = WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }
    return r;
}

Result StartFailure(const std::string& what, int error) {
    Result r;
    r.outcome = Outcome::StartFailed;
    r.errorText = what + ": " + std::strerror(error);
    return r;
}

} // namespace

std::optional<std::string> FindProgram(const std::string& name,
                                       const std::optional<std::string>& searchPath) {
    if (name.empty())
        return std::nullopt;
    // A name with a slash is taken as a path and checked as it stands, with no search.
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    std::string folders;
    if (searchPath)
        folders = *searchPath;
    else if (const char* env = std::getenv("PATH"))
        folders = env;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const auto colon = folders.find(':', start);
        const std::size_t end = colon == std::string::npos ? folders.size() : colon;
        std::string folder = folders.substr(start, end - start);
        // An empty PATH entry (a leading, trailing or doubled colon) means the current folder;
        // with no PATH at all, folders is empty and the single pass looks only in ".".
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return std::nullopt;
}

Result Run(const Request& request) {
    if (request.arguments.empty())
        return StartFailure("no program given", EINVAL);
    // Not found is kept apart from a failed start so the caller can say how to install the
    // program; this result has no error text.
    const auto program = FindProgram(request.arguments.front(), request.searchPath);
    if (!program) {
        Result r;
        r.outcome = Outcome::NotFound;
        return r;
    }

    SpawnSetup setup;
    Pipe input;
    Pipe errors;
    // A file, when given, wins over a text; the input pipe is made only in the text case.
    const bool textInput = !request.stdinFile && request.stdinText;
    if (!errors.Open() || (textInput && !input.Open()))
        return StartFailure("cannot create a pipe", errno);

    auto& actions = setup.actions;
    if (request.stdinFile)
        posix_spawn_file_actions_addopen(&actions, 0, request.stdinFile->c_str(), O_RDONLY, 0);
    else if (textInput)
        posix_spawn_file_actions_adddup2(&actions, input.read, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string out = request.stdoutFile.empty() ? "/dev/null" : request.stdoutFile;
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, errors.write, 2);

    // The child gets default signal handling and an empty mask whatever this thread has, and a
    // process group of its own so that a kill reaches everything it started.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // SIGPIPE is reset to its default in the child, so writing to a closed pipe ends the child as
    // usual even if this process ignores the signal.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&setup.attr, &none);
    posix_spawnattr_setsigdefault(&setup.attr, &defaults);
    // Group 0 with SETPGROUP makes the child the leader of a new group whose id is its pid, which
    // KillGroup's kill(-pid) relies on.
    posix_spawnattr_setpgroup(&setup.attr, 0);
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const auto& a : request.arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (const int error =
            posix_spawn(&pid, program->c_str(), &actions, &setup.attr, argv.data(), environ);
        error != 0)
        return StartFailure("cannot start " + *program, error);

    // The parent's copies of the child's ends must be closed: while errors.write stays open here
    // the error pipe never reaches end of file, and while input.read stays open the child never
    // sees one.
    Pipe::Close(errors.write);
    Pipe::Close(input.read);
    std::size_t written = 0;
    if (textInput) {
        ::fcntl(input.write, F_SETFL, O_NONBLOCK);
        if (request.stdinText->empty())
            Pipe::Close(input.write);
    }
    ::fcntl(errors.read, F_SETFL, O_NONBLOCK);

    const auto deadline = std::chrono::steady_clock::now() + request.timeout;
    std::string errorText;
    std::optional<Outcome> killedFor;
    int status = 0;
    bool reaped = false;
    while (!reaped) {
        pollfd fds[2];
        nfds_t count = 0;
        if (errors.read >= 0)
            fds[count++] = {errors.read, POLLIN, 0};
        if (input.write >= 0)
            fds[count++] = {input.write, POLLOUT, 0};
        // When both pipes are closed, the loop sleeps instead, so it still comes round every 50 ms
        // for waitpid and the checks.
        if (count > 0)
            ::poll(fds, count, kPollMilliseconds);
        else
            ::usleep(kPollMilliseconds * 1000);
        for (nfds_t i = 0; i < count; ++i) {
            // revents also reports POLLHUP and POLLERR, so end of file or a read error reaches
            // ReadSome, which then returns false and the end is closed.
            if (fds[i].fd == errors.read && fds[i].revents != 0 &&
                !ReadSome(errors.read, errorText))
                Pipe::Close(errors.read);
            if (fds[i].fd == input.write && fds[i].revents != 0 &&
                !WriteSome(input.write, *request.stdinText, written))
                Pipe::Close(input.write);
        }
        // The wait ends only once the child's status has been collected, after a kill as well.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            reaped = true;
            break;
        }
        // After a kill, only the reap is awaited; the stop and time-out checks are not repeated.
        if (killedFor)
            continue;
        if (request.stopRequested && request.stopRequested())
            killedFor = Outcome::Stopped;
        else if (request.timeout.count() > 0 && std::chrono::steady_clock::now() >= deadline)
            killedFor = Outcome::TimedOut;
        if (killedFor) {
            KillGroup(pid);
            Pipe::Close(input.write);
        }
    }
    // What the program wrote last is still in the pipe; a helper it left behind may hold the
    // pipe open, so read only what is there now.
    while (errors.read >= 0) {
        pollfd fd{errors.read, POLLIN, 0};
        if (::poll(&fd, 1, 0) <= 0 || !ReadSome(errors.read, errorText))
            break;
    }
    // A stop or time-out is reported as such, whatever status the killed child left; exitCode
    // stays -1.
    if (killedFor) {
        Result r;
        r.outcome = *killedFor;
        r.errorText = std::move(errorText);
        return r;
    }
    return Exited(status, std::move(errorText));
}

std::string Describe(const std::string& program, const Result& result) {
    std::string line;
    switch (result.outcome) {
    case Outcome::Exited:
        line = program + " ended with status " + std::to_string(result.exitCode);
        break;
    case Outcome::NotFound:
        line = program + " was not found";
        break;
    case Outcome::StartFailed:
        line = program + " could not be started";
        break;
    case Outcome::TimedOut:
        line = program + " took too long and was ended";
        break;
    case Outcome::Stopped:
        line = program + " was stopped";
        break;
    case Outcome::Signalled:
        line = program + " ended on signal " + std::to_string(result.exitCode);
        break;
    }
    std::string text = result.errorText;
    // Only trailing line ends are trimmed; line ends inside the text stay.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (!text.empty())
        line += ": " + text;
    return line;
}

} // namespace ChildProcess
