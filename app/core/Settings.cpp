/*
 * Reads and writes the program's keys in the settings file through the IniFile helpers, supplying
 * defaults where a key is missing or unusable. CreateWithDefaults writes the default species, its
 * seven loci and an empty file list, and only into a file that does not exist yet.
 */
#include "core/Settings.h"

#include "core/IniFile.h"
#include "core/Numeric.h"
#include "core/TextCase.h"
#include "platform/AppError.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace Settings {

using namespace IniFile;

bool CreateWithDefaults(const std::string& iniPath) {
    std::error_code ec;
    if (std::filesystem::exists(iniPath, ec))
        return false;
    {
        // The stream closes at the end of this block, before INISetValue writes into the file.
        std::ofstream create(iniPath, std::ios::binary);
        if (!create)
            throw AppError(AppError::kPathFileAccess, "Path/File access error: " + iniPath);
    }
    INISetValue(iniPath, "NumSpecies", "Species", "1");
    INISetValue(iniPath, "Species", kDefaultSpecies, "1");
    // Seven matches the seven names in kDefaultLoci and the seven entries of the file list below.
    INISetValue(iniPath, "NumLoci", kDefaultSpecies, "7");
    INISetValue(iniPath, "Loci", kDefaultSpecies, kDefaultLoci);
    INISetValue(iniPath, "User", "Default", kDefaultSpecies);
    INISetValue(iniPath, "Files", kDefaultSpecies, EmptyFileList(7));
    return true;
}

bool ReadIncludeST(const std::string& iniPath) {
    return SameText(IniGetValue(iniPath, "IncludeST", "Value", "No"), "Yes");
}

void WriteIncludeST(const std::string& iniPath, bool include) {
    INISetValue(iniPath, "IncludeST", "Value", include ? "Yes" : "No");
}

int ReadMaxStrains(const std::string& iniPath) {
    const std::string digits = Numeric(IniGetValue(iniPath, "Strains", "Max", "500"));
    if (digits.empty())
        return kDefaultMaxStrains;
    // A hand-edited value outside the range the dialog allows is brought back into it.
    const double value = digits.size() > 6 ? kMaxMaxStrains : std::stod(digits);
    return static_cast<int>(std::clamp<double>(value, kMinMaxStrains, kMaxMaxStrains));
}

void WriteMaxStrains(const std::string& iniPath, int maxStrains) {
    INISetValue(iniPath, "Strains", "Max", std::to_string(maxStrains));
}

std::string EmptyFileList(int numLoci) {
    std::string list;
    for (int i = 0; i < numLoci; ++i) {
        if (i > 0)
            list += ",";
        list += kNoFile;
    }
    return list;
}

std::vector<std::string> ReadFileList(const std::string& iniPath, const std::string& species) {
    const std::string stored = IniGetValue(iniPath, "Files", species, kNoFile);
    std::vector<std::string> files;
    std::size_t start = 0;
    while (true) {
        // Empty pieces are kept, so "a,,b" gives three entries, one of them empty; a missing key
        // gives kNoFile alone.
        const auto comma = stored.find(',', start);
        files.push_back(stored.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return files;
}

} // namespace Settings
