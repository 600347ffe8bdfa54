#include "platform/TempFiles.h"

#include "platform/AppPaths.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace TempFiles {
namespace {

constexpr std::string_view kPrefix = "~vext";
constexpr std::string_view kReportName = "~vextout.htm";
constexpr std::array<std::string_view, 6> kExtensions = {".tmp", ".wmf", ".ps",
                                                         ".svg", ".nwk", ".graphml"};

std::string Hex4(unsigned value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i, value >>= 4)
        text[i] = kHex[value & 0xF];
    return text;
}

bool IsTemporaryName(std::string_view name) {
    if (name == kReportName)
        return true;
    if (!name.starts_with(kPrefix))
        return false;
    for (std::string_view extension : kExtensions)
        if (name.size() >= kPrefix.size() + extension.size() && name.ends_with(extension))
            return true;
    return false;
}

bool HasFilesOfName(const std::string& base) {
    std::error_code ec;
    for (std::string_view extension : kExtensions)
        if (extension != ".tmp" && std::filesystem::exists(base + std::string(extension), ec))
            return true;
    return false;
}

} // namespace

void ReleaseName(const std::string& base) noexcept {
    ::unlink((base + ".tmp").c_str());
}

std::optional<std::string> GenTempName(const std::string& tempPath) {
    const std::string folder = AppPaths::WithTrailingSlash(tempPath);
    // Start at a random number so that successive runs do not all probe the same names first.
    const unsigned start = std::random_device{}() & 0xFFFF;
    for (unsigned i = 0; i < 0x10000; ++i) {
        const unsigned number = (start + i) & 0xFFFF;
        if (number == 0)
            continue;
        const std::string base = folder + std::string(kPrefix) + Hex4(number);
        const std::string path = base + ".tmp";
        // O_EXCL makes taking the name atomic: the file did not exist and now is ours. A caller
        // gives its reservation back only after writing its own files, so the name is free only
        // when none of them is there either.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            if (!HasFilesOfName(base))
                return base;
            ::unlink(path.c_str());
            continue;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

int DeleteTemporaryFiles(const std::string& tempPath) noexcept {
    namespace fs = std::filesystem;
    try {
        std::error_code ec;
        const fs::path folder = tempPath.empty() ? fs::path(".") : fs::path(tempPath);
        std::vector<fs::path> doomed;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code statusError;
            if (fs::is_directory(it->symlink_status(statusError)) ||
                !IsTemporaryName(it->path().filename().string()))
                continue;
            doomed.push_back(it->path());
        }
        int deleted = 0;
        for (const fs::path& path : doomed)
            if (fs::remove(path, ec))
                ++deleted;
        return deleted;
    } catch (...) {
        // Only allocation can fail here; the clean-up at closing must never stop the program.
        return 0;
    }
}

} // namespace TempFiles
