#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace SafeFile {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
    return error != 0 ? std::string(std::strerror(error))
                      : std::string("the file could not be written");
}

// Writes straight into a target that cannot be replaced (a device, a pipe).
std::string WriteInPlace(const std::string& path, const std::function<void(std::ostream&)>& write) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return Reason(errno);
    write(out);
    out.flush();
    const int error = errno;
    if (!out)
        return Reason(error);
    out.close();
    return out.fail() ? Reason(errno) : "";
}

// The mode a new file gets from the user's mask, or the mode of the file it replaces.
mode_t ModeFor(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) {
        const fs::path where = fs::path(target).parent_path();
        const std::string folder = where.empty() ? std::string(".") : where.string();
        std::string pattern =
            folder + "/." + fs::path(target).filename().string() + ".tavrin-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            m_error = errno;
            return;
        }
        ::close(fd);
        m_path = name.data();
    }
    ~TemporaryFile() {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Made() const { return !m_path.empty(); }
    int Error() const { return m_error; }
    const std::string& Path() const { return m_path; }
    // The file now has its place: nothing to remove any more.
    void Keep() { m_path.clear(); }

private:
    std::string m_path;
    int m_error = 0;
};

// The data reaches the disk before the rename makes it the file, so that a crash right after
// never shows an empty file under the name.
bool Sync(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

std::string Write(const std::string& path, const std::function<void(std::ostream&)>& write) {
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
        return WriteInPlace(path, write);
    TemporaryFile temp(path);
    if (!temp.Made())
        return Reason(temp.Error());
    {
        std::ofstream out(temp.Path(), std::ios::binary | std::ios::trunc);
        if (!out)
            return Reason(errno);
        write(out);
        out.flush();
        if (!out)
            return Reason(errno);
        out.close();
        if (out.fail())
            return Reason(errno);
    }
    if (!Sync(temp.Path()))
        return Reason(errno);
    ::chmod(temp.Path().c_str(), ModeFor(path));
    if (std::rename(temp.Path().c_str(), path.c_str()) != 0)
        return Reason(errno);
    temp.Keep();
    return "";
}

std::string Copy(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return "cannot read " + from + ": " + Reason(errno);
    std::error_code same;
    if (fs::equivalent(from, to, same))
        return "";
    bool readFailed = false;
    const std::string problem = Write(to, [&](std::ostream& out) {
        // An empty file inserts nothing, which a stream takes for a failure.
        if (in.peek() != std::ifstream::traits_type::eof())
            out << in.rdbuf();
        readFailed = in.bad();
    });
    if (!problem.empty())
        return problem;
    return readFailed ? "cannot read " + from : "";
}

} // namespace SafeFile
