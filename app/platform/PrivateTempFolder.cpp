#include "platform/PrivateTempFolder.h"

#include "platform/AppPaths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

PrivateTempFolder::PrivateTempFolder(const std::string& parent, const std::string& prefix) {
    const std::string folder =
        parent.empty() ? std::string("./") : AppPaths::WithTrailingSlash(parent);
    std::string pattern = folder + prefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        m_error = std::strerror(errno);
        return;
    }
    m_path = pattern + "/";
}

PrivateTempFolder::~PrivateTempFolder() {
    if (m_path.empty())
        return;
    // Whatever cannot be removed (a file another process holds open elsewhere) stays; the end
    // of a run must not fail on its clean-up.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}
