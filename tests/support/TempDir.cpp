#include "TempDir.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern + "/";
}

namespace {

// The report a test leaves in its folder is kept for the check of the report's markup, in the
// folder ctest makes for it before the tests (tests/CMakeLists.txt); a test program run by hand,
// without that folder, keeps nothing.
void KeepReport(const std::string& folder) {
    namespace fs = std::filesystem;
    static std::atomic<int> kept{0};
    std::error_code ec;
    const fs::path archive(TAVRIN_REPORT_ARCHIVE);
    const fs::path report = fs::path(folder) / "~vextout.htm";
    if (!fs::is_directory(archive, ec) || !fs::is_regular_file(report, ec))
        return;
    // A folder's name may come again once it is gone: the process and a count make the copy's.
    const std::string name = fs::path(folder).parent_path().filename().string() + "-" +
                             std::to_string(::getpid()) + "-" + std::to_string(++kept) + ".htm";
    fs::copy_file(report, archive / name, fs::copy_options::overwrite_existing, ec);
}

} // namespace

TempDir::~TempDir() {
    KeepReport(m_path);
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void TempDir::Write(const std::string& name, const std::string& contents) const {
    std::ofstream out(File(name), std::ios::binary);
    out << contents;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(const std::string& name) const {
    return std::filesystem::exists(File(name));
}
