#pragma once

#include <string>
#include <vector>

// The program's own settings in "vext.ini", with their defaults.
namespace Settings {

inline constexpr const char* kFileName = "vext.ini";
inline constexpr const char* kDefaultSpecies = "Neisseria meningitidis";
inline constexpr const char* kDefaultLoci = "abcZ,adk,aroE,fumC,gdh,pdhC,pgm";
inline constexpr const char* kNoFile = "Please Select Filename";

// When the settings file does not exist: creates it and writes the default species.
// Returns true when it was created.
bool CreateWithDefaults(const std::string& iniPath);

// "IncludeST"/"Value": the profile table has an ST column ("Yes", letter case ignored).
bool ReadIncludeST(const std::string& iniPath);
void WriteIncludeST(const std::string& iniPath, bool include);

// "Strains"/"Max": the maximum number of isolates of the profile grid, 2..32766 (default 500).
inline constexpr int kDefaultMaxStrains = 500;
inline constexpr int kMinMaxStrains = 2;
inline constexpr int kMaxMaxStrains = 32766;
int ReadMaxStrains(const std::string& iniPath);
void WriteMaxStrains(const std::string& iniPath, int maxStrains);

// "Please Select Filename" once per locus, comma-separated: a file list with no file chosen.
std::string EmptyFileList(int numLoci);
// "Files"/species: the stored sequence file list split at its commas, as stored ("Please Select
// Filename" alone when there is none).
std::vector<std::string> ReadFileList(const std::string& iniPath, const std::string& species);

} // namespace Settings
