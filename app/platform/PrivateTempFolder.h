#pragma once

#include <string>

// A temporary folder of one run's own, made inside a parent folder (normally the system's
// temporary folder) and removed with everything in it when the object goes. Its name is taken
// atomically (mkdtemp), so runs side by side never share one, and each run starts with the full
// range of the "~vextXXXX" temporary names (TempFiles::GenTempName) however many runs left files
// in the parent before. Only its user can read it.
class PrivateTempFolder {
public:
    // prefix starts the folder's name, six random characters end it. An empty parent means the
    // current folder.
    PrivateTempFolder(const std::string& parent, const std::string& prefix);
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    bool Made() const { return !m_path.empty(); }
    // The folder with a trailing '/', or "" when it could not be made.
    const std::string& Path() const { return m_path; }
    // Why it could not be made (the system's words), when it could not.
    const std::string& Error() const { return m_error; }

private:
    std::string m_path;
    std::string m_error;
};
