#include "platform/AppPaths.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace AppPaths {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeDirectory() {
    std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr)
        home = found->pw_dir;
    return home;
}

// Makes the folder and any missing parent, each for its owner only, as the XDG base directory
// rules ask of the configuration folders a program makes.
void MakePrivateDirectories(const std::filesystem::path& folder) {
    // A folder that exists already fails with EEXIST, or with EACCES where its parent is not
    // ours: either way the next one is tried, and a real failure shows when a file is written.
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        ::mkdir(partial.c_str(), 0700);
    }
}

} // namespace

std::string WithTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ApplicationDirectory() {
    // The kernel's link names the executable itself, whatever link it was started through.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return WithTrailingSlash(std::filesystem::current_path().string());
    return WithTrailingSlash(exe.parent_path().string());
}

std::string TemporaryDirectory() {
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec);
    if (ec)
        return "";
    return WithTrailingSlash(dir.string());
}

std::string UserConfigDirectory() {
    std::string base = Environment("XDG_CONFIG_HOME");
    if (base.empty() || base.front() != '/') {
        const std::string home = HomeDirectory();
        if (home.empty())
            return "";
        base = WithTrailingSlash(home) + ".config";
    }
    return WithTrailingSlash(base) + kConfigFolderName + "/";
}

bool IsWritableDirectory(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string UserFilesDirectory(const std::string& appDir) {
    const std::string app = WithTrailingSlash(appDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(app, ec))
        return app;
    const bool installed = std::filesystem::exists(app + kInstalledMarker, ec);
    if (!installed && IsWritableDirectory(app))
        return app;
    const std::string config = UserConfigDirectory();
    if (config.empty())
        return app;
    MakePrivateDirectories(config);
    return config;
}

} // namespace AppPaths
