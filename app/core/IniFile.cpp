/*
 * Reads and edits the settings file as a list of lines that lives only for one call. ReadLines
 * loads the whole file, SectionOf and KeyOf classify each line, and ForEachKey walks the key lines
 * of one section for every getter and setter. An edit changes the line vector in memory, then
 * WriteLines replaces the file through a temporary copy, so lines that are neither sections nor
 * keys come back unchanged. A missing or unreadable file reads as no lines: getters then return
 * their fallback or nothing, and setters start from an empty file.
 */
#include "core/IniFile.h"

#include "core/TextCase.h"
#include "core/TextLines.h"
#include "platform/AppError.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

namespace IniFile {

namespace {

// Only spaces and tabs count as padding; any other character stays part of a name or value.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    const auto t = Trim(line);
    // "[]" passes and gives an empty name; "[ab" with no "]" is not a section. Text after the
    // first "]" is dropped, so "[Main] ; note" names section "Main".
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line) {
    const auto t = Trim(line);
    // Comments (";") and section lines are never keys, even when they hold an "=".
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c", and "=x" has an
    // empty key and is skipped.
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const auto key = Trim(t.substr(0, eq));
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, Trim(t.substr(eq + 1))};
}

std::vector<std::string> ReadLines(const std::string& file) {
    std::string contents;
    // An absent or unreadable file is not an error here: it reads as a file of no lines.
    if (!ReadWholeFile(file, contents))
        return {};
    return SplitLines(contents);
}

void WriteLines(const std::string& file, const std::vector<std::string>& lines) {
    // Written beside the file and renamed over it, so that a failed write never leaves the
    // settings half written.
    const std::string temp = file + ".new";
    {
        // Binary mode keeps "\r\n" exactly as written, with no newline translation on any
        // platform.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const auto& line : lines)
            out << line << "\r\n";
        out.close();
        // Checking after close catches a failure in flushing the last buffer as well as in earlier
        // writes.
        if (!out)
            throw AppError(AppError::kPathFileAccess, "Path/File access error: " + file);
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    // On a failed rename the temporary is removed, so no ".new" file is left behind, and the old
    // settings stay as they were.
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw AppError(AppError::kPathFileAccess, "Path/File access error: " + file);
    }
}

// Calls visit(index, key line) for every key line of the section, in file order.
template <class Visit>
void ForEachKey(const std::vector<std::string>& lines, std::string_view section, Visit visit) {
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A section line both ends the section before it and may open the wanted one, so a section
        // named twice is walked in both places. visit returns false to stop the walk early.
        if (const auto name = SectionOf(lines[i])) {
            inSection = SameText(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto kv = KeyOf(lines[i]))
            if (!visit(i, *kv))
                return;
    }
}

} // namespace

std::string IniGetValue(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view fallback) {
    const auto lines = ReadLines(file);
    std::optional<std::string> found;
    ForEachKey(lines, section, [&](std::size_t, const KeyLine& kv) {
        // The first matching line wins; a later line with the same key is never read.
        if (!SameText(kv.key, key))
            return true;
        found = std::string(kv.value);
        return false;
    });
    // A key that is present with an empty value gives "", not the fallback.
    return found ? *found : std::string(fallback);
}

void INISetValue(const std::string& file, std::string_view section, std::string_view key,
                 std::string_view value) {
    auto lines = ReadLines(file);
    // A line break inside a value would start a line of its own and could forge a section.
    std::string flat(value);
    for (char& c : flat)
        if (c == '\r' || c == '\n')
            c = ' ';
    const std::string newLine = std::string(key) + "=" + flat;

    // Only the first line of the key is replaced; any later duplicates stay as they are.
    std::optional<std::size_t> keyLine;
    ForEachKey(lines, section, [&](std::size_t i, const KeyLine& kv) {
        if (!SameText(kv.key, key))
            return true;
        keyLine = i;
        return false;
    });
    if (keyLine) {
        lines[*keyLine] = newLine;
        WriteLines(file, lines);
        return;
    }

    // A new key goes after the last key line of the first section of that name.
    std::optional<std::size_t> sectionLine;
    // Only the first section of that name takes new keys, even when the same name appears again
    // further down.
    for (std::size_t i = 0; i < lines.size() && !sectionLine; ++i)
        if (const auto name = SectionOf(lines[i]); name && SameText(*name, section))
            sectionLine = i;
    if (!sectionLine) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(newLine);
        WriteLines(file, lines);
        return;
    }
    std::size_t insertAt = *sectionLine + 1;
    // The scan ends at the next section line. Example: lines "[S]", "a=1", "", "; x", "[T]" give
    // insertAt 2, so the new key goes straight after "a=1", ahead of the blank line and the
    // comment. A section with no keys gets it right under its header.
    for (std::size_t i = *sectionLine + 1; i < lines.size() && !SectionOf(lines[i]); ++i)
        if (KeyOf(lines[i]))
            insertAt = i + 1;
    lines.insert(lines.begin() + static_cast<long>(insertAt), newLine);
    WriteLines(file, lines);
}

void INIDeleteValue(const std::string& file, std::string_view section, std::string_view key) {
    auto lines = ReadLines(file);
    // Indices come from every block of the section, in rising order, because ForEachKey walks the
    // file from the top.
    std::vector<std::size_t> doomed;
    ForEachKey(lines, section, [&](std::size_t i, const KeyLine& kv) {
        if (SameText(kv.key, key))
            doomed.push_back(i);
        return true;
    });
    // Nothing matched, so the file is not rewritten at all.
    if (doomed.empty())
        return;
    // Erasing from the highest index down keeps the lower indices still to be erased valid.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        lines.erase(lines.begin() + static_cast<long>(*it));
    WriteLines(file, lines);
}

std::vector<std::string> INIGetKeys(const std::string& file, std::string_view section) {
    const auto lines = ReadLines(file);
    std::vector<std::string> keys;
    ForEachKey(lines, section, [&](std::size_t, const KeyLine& kv) {
        // The case-insensitive check keeps the first spelling met, so "Locus" and "LOCUS" give one
        // key, "Locus".
        for (const auto& k : keys)
            if (SameText(k, kv.key))
                return true;
        keys.emplace_back(kv.key);
        return true;
    });
    return keys;
}

bool IsValidKey(std::string_view name) {
    // Padding would be trimmed away on reading, so a padded name could never be found again under
    // its own spelling.
    if (name.empty() || Trim(name).size() != name.size())
        return false;
    // A leading "[" would read back as a section and a leading ";" as a comment.
    if (name.front() == '[' || name.front() == ';')
        return false;
    for (char c : name)
        if (c == '=' || c == '\r' || c == '\n')
            return false;
    return true;
}

} // namespace IniFile
