#pragma once

#include <string>
#include <string_view>
#include <vector>

// The settings file: "[Section]" lines, each followed by "Key=Value" lines. Section and key
// names match with letter case ignored; spaces around names and values are not part of them.
// Every call reads or rewrites the file at once; there is no cache. Lines that are neither a
// section nor a key (comments, blank lines, junk) are kept as they are when the file is
// rewritten. New lines are ended by CR LF.
namespace IniFile {

// The value of key in section, or fallback when the file, the section or the key is absent.
// Values are read whole, however long: a file list of seven loci in deep folders runs past the
// 511 characters that settings files were once read with, and a cut list would lose loci.
std::string IniGetValue(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view fallback);

// Writes or replaces the key; creates the section and the file when needed.
void INISetValue(const std::string& file, std::string_view section, std::string_view key,
                 std::string_view value);

// Removes the key (every line of it); nothing happens when it is absent.
void INIDeleteValue(const std::string& file, std::string_view section, std::string_view key);

// The key names of the section in file order, each once.
std::vector<std::string> INIGetKeys(const std::string& file, std::string_view section);

// Whether a name can be stored as a key and read back as the same key: not empty, no "=", no
// line break, no spaces around it, and not starting with "[" or ";".
bool IsValidKey(std::string_view name);

} // namespace IniFile
