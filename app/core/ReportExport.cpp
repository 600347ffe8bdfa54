/*
 * Saves a report page so that it travels. SaveReport reads the page. FindLocalLinks then scans
 * <img src> and <a href> values with ReadAttributes and resolves each one through LocalTarget,
 * which decodes references and %-escapes. For each link, NameAt picks a readable name from the
 * section around the link, and FolderNames turns that wanted name into a unique name in the files
 * folder. The copy step makes that folder on its first use, and appendPage splices the rewritten
 * link values and the TopOfSavedReport block into the output in page order. The new page is
 * written last, after every copy; the first failed copy returns its Outcome at once.
 */
#include "core/ReportExport.h"

#include "core/Html.h"
#include "core/Reproduce.h"
#include "core/TextCase.h"
#include "core/Version.h"
#include "core/Workspace.h"
#include "platform/SafeFile.h"
#include "platform/Sha256.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace ReportExport {

namespace {

// Only space, tab, LF, CR and form feed count as white space; any other control character becomes
// part of a name or value.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// An attribute of a start tag, by the range of its value in the page.
struct Attribute {
    std::string name; // lower case
    // A half-open range [begin, end) of the value, with quotes excluded; attributes without '='
    // are never added to out, so the range always comes from a written value.
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Reads the attributes of the start tag whose name ends at pos, as an HTML parser does: quoted
// values (either quote) run to the closing quote, unquoted ones to white space or '>'. Returns the
// position after the tag.
std::size_t ReadAttributes(std::string_view page, std::size_t pos, std::vector<Attribute>& out) {
    const std::size_t n = page.size();
    while (pos < n) {
        // Slashes are skipped like white space, so "<img/src=x>" and a self-closing "/>" both read
        // as separators.
        while (pos < n && (IsSpace(page[pos]) || page[pos] == '/'))
            ++pos;
        // The '>' is left unconsumed; the caller resumes its search for '<' from the returned
        // position.
        if (pos >= n || page[pos] == '>')
            return pos;
        const std::size_t nameStart = pos;
        // A name runs to white space, '=', '>' or '/'; for example "SRC = 'a b'" gives the name
        // "src" and the value "a b".
        while (pos < n && !IsSpace(page[pos]) && page[pos] != '=' && page[pos] != '>' &&
               page[pos] != '/')
            ++pos;
        Attribute a;
        a.name.reserve(pos - nameStart);
        for (std::size_t i = nameStart; i < pos; ++i)
            a.name += LowerChar(page[i]);
        while (pos < n && IsSpace(page[pos]))
            ++pos;
        // The attribute is not pushed, and the loop reads the next name from this position.
        if (pos >= n || page[pos] != '=')
            continue; // an attribute without a value
        ++pos;
        while (pos < n && IsSpace(page[pos]))
            ++pos;
        // A quoted value may hold spaces and '>'; an unterminated quote takes the rest of the
        // page, so end becomes n.
        if (pos < n && (page[pos] == '"' || page[pos] == '\'')) {
            const char quote = page[pos++];
            a.begin = pos;
            while (pos < n && page[pos] != quote)
                ++pos;
            a.end = pos;
            // The closing quote is skipped only when it is there.
            if (pos < n)
                ++pos;
        } else {
            a.begin = pos;
            // An unquoted value stops at white space or '>', so "src=a.png>" yields "a.png".
            while (pos < n && !IsSpace(page[pos]) && page[pos] != '>')
                ++pos;
            a.end = pos;
        }
        out.push_back(std::move(a));
    }
    // Reached only when the page ends inside the tag; the return value is then n.
    return pos;
}

// Encodes one code point as 1 to 4 UTF-8 bytes; for example 0xE9 takes the two-byte branch:
// 0xC0|(0xE9>>6)=0xC3, then 0x80|(0xE9&0x3F)=0xA9.
void AppendUtf8(std::string& out, unsigned long code) {
    // NUL, surrogates and values past U+10FFFF become U+FFFD, so a numeric reference can produce
    // neither a NUL byte nor an invalid sequence.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// Copies the text one character at a time; at each '&' it tries the five entries of kNamed, each
// of which needs its ';', and then "&#" numeric forms.
std::string DecodeReferences(std::string_view text) {
    static const std::array<std::pair<std::string_view, char>, 5> kNamed{
        {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::string_view rest = text.substr(i + 1);
        bool done = false;
        for (const auto& [name, c] : kNamed)
            if (rest.size() >= name.size() && SameText(rest.substr(0, name.size()), name)) {
                out += c;
                // Moves i to the last character of the reference; the loop's ++i then steps past
                // it.
                i += name.size();
                done = true;
                break;
            }
        if (!done && !rest.empty() && rest[0] == '#') {
            const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
            std::size_t j = hex ? 2 : 1;
            unsigned long code = 0;
            const std::size_t digits = j;
            // At most 8 digits are read, so code always fits in 32 bits; further digits stay as
            // text. For example, "&#123456789;" reads 12345678, which is above 0x10FFFF and so
            // becomes U+FFFD, and "9;" is copied as it stands.
            while (j < rest.size() && j < digits + 8 &&
                   (hex ? std::isxdigit(static_cast<unsigned char>(rest[j]))
                        : std::isdigit(static_cast<unsigned char>(rest[j])))) {
                code = code * (hex ? 16 : 10) +
                       static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(rest[j]))
                                                      ? rest[j] - '0'
                                                      : LowerChar(rest[j]) - 'a' + 10);
                ++j;
            }
            // A form such as "&#;" or "&#x" has no digits and falls through, so the '&' is kept as
            // literal text.
            if (j > digits) {
                AppendUtf8(out, code);
                // The ';' is optional. For "&#x41;B", rest is "#x41;B", j stops at 4 with code
                // 0x41, and i advances by 5 to the ';'.
                i += j + (j < rest.size() && rest[j] == ';' ? 1 : 0);
                done = true;
            }
        }
        // Any other '&' is kept as written; "&nbsp;", for example, stays as "&nbsp;".
        if (!done)
            out += '&';
    }
    return out;
}

namespace {

// Returns -1 for a character that is not a hex digit; the caller treats -1 as "not an escape".
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerChar(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "%41" becomes 'A'. An invalid escape such as "%zz", or a '%' with fewer than two characters
// after it, is copied unchanged.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A link's value in a path of a URL: everything but unreserved characters and '/' escaped, so
// that spaces and '#', '?', '%' in names reach the file and no quote can end the attribute.
std::string PercentEncodePath(std::string_view text) {
    // Escapes each other byte as an upper-case %XX, one escape per byte of a multi-byte character;
    // for example, "a b#1.svg" becomes "a%20b%231.svg".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' ||
            c == '(' || c == ')' || c == '+' || c == ',' || c == '=' || c == '@' || c == '!' ||
            c == '$' || c == ';' || c == ':') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

bool HasScheme(std::string_view value) {
    if (value.empty() || !std::isalpha(static_cast<unsigned char>(value[0])))
        return false;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == ':')
            return true;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

// Only regular files count; directories and errors read as absent, and the error_code form never
// throws.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A relative path is joined to the page's folder; lexically_normal then collapses "." and ".."
// without touching the disk, so "/r/tmp" with "../a.svg" gives "/r/a.svg".
fs::path Resolve(const std::string& path, const std::string& pageFolder) {
    fs::path p(path);
    if (p.is_relative())
        p = fs::path(pageFolder) / p;
    return p.lexically_normal();
}

// The local file a link's value names, with its query and fragment; nothing for links elsewhere.
std::optional<std::pair<std::string, std::string>> LocalTarget(std::string_view raw,
                                                               const std::string& pageFolder) {
    // The value is decoded first, as a browser would decode it: "a&amp;b.svg" becomes "a&b.svg".
    const std::string value = DecodeReferences(raw);
    // Empty values, anchors within the page and scheme-relative "//host/…" addresses are not
    // local.
    if (value.empty() || value[0] == '#' || value.rfind("//", 0) == 0)
        return std::nullopt;
    // Splits at the first '?' or '#': "x.svg#p2" becomes ("x.svg", "#p2").
    auto split = [](const std::string& v) {
        const std::size_t cut = v.find_first_of("?#");
        return cut == std::string::npos ? std::make_pair(v, std::string())
                                        : std::make_pair(v.substr(0, cut), v.substr(cut));
    };
    if (HasScheme(value)) {
        // Only file: addresses are followed; every other scheme (http:, data: and so on) yields
        // nothing.
        if (!StartsWithText(value, "file:"))
            return std::nullopt;
        // Drops the five characters "file:" before splitting.
        auto [path, suffix] = split(value.substr(5));
        // file:///path, file://localhost/path and file:/path name the same file.
        if (path.rfind("//", 0) == 0) {
            // The host is the text between "//" and the next '/': "//localhost/tmp/a.svg" gives
            // host "localhost" and path "/tmp/a.svg", while "///tmp/a.svg" gives an empty host.
            const std::size_t slash = path.find('/', 2);
            const std::string host =
                path.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            if (!host.empty() && !SameText(host, "localhost"))
                return std::nullopt;
            path = slash == std::string::npos ? "/" : path.substr(slash);
        }
        // Paths from file: addresses are always %-decoded.
        return std::make_pair(Resolve(PercentDecode(path), pageFolder).string(), suffix);
    }
    // The report writer puts file paths into links as they are, so a name holding '#', '?' or
    // '%' is first taken whole; browsers read the same text as an address.
    if (Exists(Resolve(value, pageFolder)))
        return std::make_pair(Resolve(value, pageFolder).string(), std::string());
    // When the whole value is not a file, the part before '?' or '#' is tried raw and then
    // %-decoded. The decoded path is returned even when it does not exist, so the caller can
    // record it as missing; for example, "a%20b.svg#p" gives "<folder>/a b.svg" with the suffix
    // "#p".
    auto [path, suffix] = split(value);
    fs::path file = Resolve(path, pageFolder);
    if (!Exists(file))
        file = Resolve(PercentDecode(path), pageFolder);
    return std::make_pair(file.string(), suffix);
}

// Includes the dot, as the keys of kKinds do: "X.SVG" gives ".svg", and a file with no extension
// gives an empty string.
std::string LowerExtension(const fs::path& p) {
    return Lowercase(p.extension().string());
}

// Pictures and expanded views: what the analyses link to, and what a browser shows as a picture.
bool IsPictureOrView(const fs::path& p) {
    static const std::set<std::string> kKinds{".svg", ".wmf",  ".emf",     ".ps",  ".eps",
                                              ".nwk", ".tre",  ".graphml", ".png", ".gif",
                                              ".jpg", ".jpeg", ".bmp",     ".pdf"};
    return kKinds.count(LowerExtension(p)) != 0;
}

// True when file lies at any depth beneath folder, or is the folder itself (its relative path is
// then "."); an empty folder name is never a match.
bool IsInFolder(const std::string& file, const std::string& folder) {
    if (folder.empty())
        return false;
    std::error_code ec;
    auto normal = [&](const std::string& p) {
        // weakly_canonical resolves links in the part of the path that exists; when it fails, a
        // purely lexical form is used instead.
        fs::path c = fs::weakly_canonical(fs::path(p), ec);
        if (ec)
            c = fs::path(p).lexically_normal();
        return c;
    };
    const fs::path f = normal(file);
    const fs::path d = normal(folder);
    const fs::path rel = f.lexically_relative(d);
    // The relative path is empty when the two have unrelated roots, and it starts with ".." when
    // file lies outside folder.
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

} // namespace

// Scans every '<' and reads the alphanumeric tag name after it; closing tags such as "</a>" have
// an empty name and are skipped. Text inside comments or scripts is scanned the same way. Links
// come out in page order with ascending begin, which SaveReport relies on.
std::vector<LocalLink> FindLocalLinks(std::string_view page, const std::string& pageFolder,
                                      const std::string& tempFolder) {
    std::vector<LocalLink> links;
    std::vector<Attribute> attributes;
    std::size_t pos = 0;
    while ((pos = page.find('<', pos)) != std::string_view::npos) {
        // pos moves past the '<', so the next search starts after it even when this tag is
        // skipped.
        std::size_t nameEnd = ++pos;
        while (nameEnd < page.size() && std::isalnum(static_cast<unsigned char>(page[nameEnd])))
            ++nameEnd;
        const std::string_view name = page.substr(pos, nameEnd - pos);
        const bool image = SameText(name, "img");
        if (!image && !SameText(name, "a"))
            continue;
        attributes.clear();
        // Jumps past the tag, so a '<' inside a quoted value is not scanned again as a tag.
        pos = ReadAttributes(page, nameEnd, attributes);
        for (const Attribute& a : attributes) {
            if (a.name != (image ? "src" : "href"))
                continue;
            const auto target = LocalTarget(page.substr(a.begin, a.end - a.begin), pageFolder);
            if (!target)
                continue;
            // A picture source is kept for any local file. A link is kept only when it points into
            // tempFolder or at a picture or view type, so links to other local pages stay as they
            // are.
            if (!image && !IsInFolder(target->first, tempFolder) && !IsPictureOrView(target->first))
                continue;
            links.push_back(LocalLink{a.begin, a.end, target->first, target->second});
        }
    }
    return links;
}

// "/out/run.htm" gives "run_files"; stem drops only the last extension, so "a.b.htm" gives
// "a.b_files".
std::string FilesFolderName(const std::string& destination) {
    return fs::path(destination).stem().string() + "_files";
}

namespace {

// Gives each linked file its name in the folder: its own, or with "_2", "_3"… when another
// file of that name was there first.
class FolderNames {
public:
    // A file already named gets the same name on every later call, whatever wanted is; SaveReport
    // relies on this when it calls here for the link text, for the copy and for the metafile name.
    std::string NameFor(const std::string& file, const std::string& wanted) {
        const auto known = m_byFile.find(file);
        if (known != m_byFile.end())
            return known->second;
        const fs::path p(wanted);
        std::string name = p.filename().string();
        // Each retry is built from the original stem and extension. If "tree.svg" is taken,
        // another file wanting "Tree.svg" folds to the same key and becomes "Tree_2.svg".
        for (int n = 2; m_taken.count(Folded(name)) != 0; ++n)
            name = p.stem().string() + "_" + std::to_string(n) + p.extension().string();
        m_taken.insert(Folded(name));
        m_byFile.emplace(file, name);
        return name;
    }

private:
    // Names that differ in letter case only would be one file on some file systems.
    static std::string Folded(const std::string& s) { return Lowercase(s); }
    // Maps each source path to the name it was given; m_taken holds the folded forms of the names
    // in use.
    std::map<std::string, std::string> m_byFile;
    std::set<std::string> m_taken;
};

Outcome Failed(const std::string& path, const std::error_code& ec) {
    Outcome o;
    o.failedPath = path;
    // An error_code that holds no error still yields a message, so error is never empty.
    o.error = ec ? ec.message() : "write error";
    return o;
}

Outcome Failed(const std::string& path, const std::string& why) {
    Outcome o;
    o.failedPath = path;
    o.error = why;
    return o;
}

// Reads the whole file in binary mode; it returns false when the file cannot be opened or the read
// fails, and out is left untouched in that case.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return false;
    out = std::move(text).str();
    return true;
}

// Copies file to target unless they are one file already (a page saved again over itself);
// "" when done, else why not. An old copy stays whole until the new one is complete.
std::string CopyInto(const fs::path& file, const fs::path& target) {
    std::error_code ec;
    // equivalent is asked only when the target exists, since it reports an error for a missing
    // path; an error leaves the result false, and the copy then goes ahead.
    if (fs::exists(target, ec) && fs::equivalent(file, target, ec))
        return {};
    return SafeFile::Copy(file.string(), target.string());
}

} // namespace

namespace {

// Whether the attribute value at pos is that of an <img> tag (a picture shown in the page) rather
// than of a link.
bool IsImageSource(std::string_view page, std::size_t pos) {
    // Judges the tag by the three characters after the nearest '<' before the value.
    const std::size_t open = page.rfind('<', pos);
    return open != std::string_view::npos && page.size() >= open + 4 &&
           SameText(page.substr(open + 1, 3), "img");
}

// Lower-case letters and digits with single '-' between words: "BURST analysis" ->
// "burst-analysis".
std::string Slug(std::string_view text) {
    // Characters that are not ASCII letters or digits only open a gap; leading and trailing gaps
    // add no '-', so "  UPGMA (tree) " becomes "upgma-tree".
    std::string slug;
    bool gap = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !slug.empty())
                slug += '-';
            slug += LowerChar(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    return slug;
}

// The text of the element that starts after the tag at pos, to its next '<'.
std::string_view TextAfterTag(std::string_view page, std::size_t pos) {
    // "<h3 id=x>BURST analysis</h3>" gives "BURST analysis"; "<h3><b>X</b>" gives an empty string,
    // because a '<' follows the tag at once.
    const std::size_t close = page.find('>', pos);
    if (close == std::string_view::npos)
        return {};
    const std::size_t next = page.find('<', close + 1);
    return page.substr(close + 1,
                       (next == std::string_view::npos ? page.size() : next) - close - 1);
}

// Formats the current time as, for example, "2000-01-31 09:05 UTC".
std::string NowInUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

} // namespace

namespace {

// Where the page's sections begin, found once for all of its links: the reproduce lines and the
// <h3> headings, in page order.
struct SectionMarks {
    // NameAt binary-searches both vectors by position, so each must be ascending; the headings
    // are, because they are found by a forward search.
    std::vector<Reproduce::Note> notes;
    std::vector<std::size_t> headings;

    explicit SectionMarks(std::string_view page) : notes(Reproduce::FindNotes(page)) {
        // Records each case-sensitive "<h3" occurrence; ++p resumes the search one character
        // later.
        for (std::size_t p = 0; (p = page.find("<h3", p)) != std::string_view::npos; ++p)
            headings.push_back(p);
    }
};

// The section of pos begins at the later of two marks: the last heading before pos and the last
// reproduce note that begins before pos. A note's "--run" argument gives the stem; otherwise the
// heading's text does.
std::string NameAt(std::string_view page, std::size_t pos, const SectionMarks& marks,
                   bool isPicture, const std::string& file, std::size_t numLoci) {
    const std::string extension = LowerExtension(fs::path(file));
    // lower_bound finds the first heading at or after pos, so the entry before it is the last
    // heading that starts before the link.
    const auto headingAfter = std::lower_bound(marks.headings.begin(), marks.headings.end(), pos);
    const std::size_t heading =
        headingAfter == marks.headings.begin() ? std::string_view::npos : *(headingAfter - 1);
    const auto noteAfter =
        std::lower_bound(marks.notes.begin(), marks.notes.end(), pos,
                         [](const Reproduce::Note& n, std::size_t at) { return n.begin < at; });
    const Reproduce::Note* note = noteAfter == marks.notes.begin() ? nullptr : &*(noteAfter - 1);
    std::string stem;
    std::size_t sectionStart = heading == std::string_view::npos ? 0 : heading;
    // The note wins only when it begins after that heading, that is, nearer the link.
    if (note != nullptr && (heading == std::string_view::npos || note->begin > heading)) {
        sectionStart = note->begin;
        const auto words = Reproduce::ShellSplit(note->command);
        // A "--run" word followed by a value sets the stem, and a later "--run" overrides an
        // earlier one.
        for (std::size_t i = 0; words && i + 1 < words->size(); ++i)
            if ((*words)[i] == "--run") {
                const std::string& run = (*words)[i + 1];
                // The part before ':' names the analysis: "burst:group=6" gives "burst".
                stem = Slug(run.substr(0, run.find(':')));
                if (stem == "burst") {
                    // The default group definition comes from the loci count: 7 loci give "5", and
                    // 2 or fewer give none. A "group=" in the run overrides it, so "burst:group=6"
                    // becomes "burst-gd6".
                    std::string group = numLoci > 2 ? std::to_string(numLoci - 2) : "";
                    static const std::regex kGroup(R"re([:,]group=(\d+))re");
                    if (std::smatch m; std::regex_search(run, m, kGroup))
                        group = m[1];
                    if (!group.empty())
                        stem += "-gd" + group;
                }
            }
    }
    // The heading also supplies the stem when the note's command has no "--run" or cannot be
    // split.
    if (stem.empty() && heading != std::string_view::npos)
        stem = Slug(TextAfterTag(page, heading));
    // A page of no section that we know of keeps the file's own name.
    if (stem.empty())
        return fs::path(file).filename().string();
    // Within a BURST group of the section: its summary picture, or its expanded view.
    static constexpr std::string_view kGroupHeading = "<h4>Group: ";
    // Only the text between the section's start and the link is searched, and the last "<h4>Group:
    // " in it counts. "<h4>Group: 12</h4>" before a link that is not a picture gives
    // "burst-gd6-group-12-expanded.svg".
    const std::string_view section = page.substr(sectionStart, pos - sectionStart);
    const std::size_t group = section.rfind(kGroupHeading);
    if (group != std::string_view::npos) {
        const std::string_view rest = section.substr(group + kGroupHeading.size());
        std::size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        if (digits > 0)
            stem +=
                "-group-" + std::string(rest.substr(0, digits)) + (isPicture ? "" : "-expanded");
    }
    return stem + extension;
}

} // namespace

std::string ReadableName(std::string_view before, bool isPicture, const std::string& file,
                         std::size_t numLoci) {
    // The link is taken to sit at the end of before, so every heading and note in that text lies
    // ahead of it.
    return NameAt(before, before.size(), SectionMarks(before), isPicture, file, numLoci);
}

// Loci are numbered from 1 to NumLoci. date is left empty, so the time of the save is used.
Provenance ProvenanceOf(const Workspace& ws) {
    Provenance provenance;
    provenance.species = ws.CurrentSpecies;
    for (long l = 1; l <= ws.NumLoci; ++l)
        provenance.loci.push_back(ws.LocusNames(l));
    return provenance;
}

// The title reads "<program> report", with ": species" added when a species is known. Loci appear
// only together with a species, joined by ", ".
std::string TopOfSavedReport(std::string_view page, const Provenance& provenance) {
    const std::string title =
        std::string(Program::kName) + " report" +
        (provenance.species.empty() ? std::string() : ": " + provenance.species);
    std::string top =
        "<head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) + "</title></head>\r\n";
    top += "<div class=\"provenance\"><h2>" + HtmlEscape(title) + "</h2>\r\n";
    top += "<p>" + std::string(Program::kName) + " " + Program::VersionText() + ", saved " +
           HtmlEscape(provenance.date.empty() ? NowInUtc() : provenance.date) + ".";
    if (!provenance.species.empty()) {
        std::string loci;
        for (const auto& locus : provenance.loci)
            loci += (loci.empty() ? "" : ", ") + locus;
        top += "<br>Species: <i>" + HtmlEscape(provenance.species) + "</i>" +
               (loci.empty() ? "" : "; loci: " + HtmlEscape(loci)) + ".";
    }
    top += "</p>\r\n";
    std::vector<std::string> files;
    // Input files are gathered from every note's command in page order, with duplicates dropped;
    // notes whose command ShellSplit rejects add nothing.
    for (const Reproduce::Note& note : Reproduce::FindNotes(page))
        if (const auto words = Reproduce::ShellSplit(note.command))
            for (const auto& file : Reproduce::InputFiles(*words))
                if (std::find(files.begin(), files.end(), file) == files.end())
                    files.push_back(file);
    top += "<table class=\"inputs\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
           "<tr><th>Input file</th><th>Bytes</th><th>SHA-256</th></tr>\r\n";
    for (const auto& file : files) {
        top += std::string(kInputRowStart) + HtmlEscape(file) + "</td>";
        // Each file is hashed at the time of the call, so the table describes the inputs as they
        // are at the moment of saving; when no digest can be had, the row says "not found".
        if (const auto digest = Sha256::OfFile(file))
            top += "<td>" + std::to_string(digest->size) + "</td><td><code>" + digest->hex +
                   "</code></td></tr>\r\n";
        else
            top += "<td colspan=\"2\">not found</td></tr>\r\n";
    }
    if (files.empty())
        top += "<tr><td colspan=\"3\">No section names an input file.</td></tr>\r\n";
    top += "</table><hr></div>\r\n";
    return top;
}

// Works in this order: read the page, find its links, then walk them in page order, rewriting each
// value, copying each file once and adding the top block. The new page is written only after all
// of that.
Outcome SaveReport(const std::string& page, const std::string& destination,
                   const std::string& tempFolder, const Provenance& provenance,
                   const Progress& progress) {
    std::string text;
    if (!ReadFile(page, text))
        return Failed(page, std::error_code(errno, std::generic_category()));

    // The page's folder is absolute, so relative links resolve the same way whatever the current
    // directory is.
    const std::string pageFolder = fs::absolute(fs::path(page)).parent_path().string();
    const std::vector<LocalLink> links = FindLocalLinks(text, pageFolder, tempFolder);
    const std::string folderName = FilesFolderName(destination);
    // For "/out/run.htm" the folder is "/out/run_files".
    const fs::path folder = fs::absolute(fs::path(destination)).parent_path() / folderName;

    Outcome outcome;
    FolderNames names;
    std::string out;
    out.reserve(text.size());
    std::size_t last = 0;
    std::error_code ec;
    bool folderMade = false;
    std::set<std::string> handled;
    // The folder is made on the first copy, so a page with no existing linked file never gets one.
    // Each successful copy appends the file's name to outcome.copied.
    auto copy = [&](const std::string& file, const std::string& wanted) {
        const std::string name = names.NameFor(file, wanted);
        if (!folderMade) {
            fs::create_directories(folder, ec);
            if (ec || !fs::is_directory(folder))
                return Failed(folder.string(), ec);
            folderMade = true;
        }
        if (const std::string why = CopyInto(file, folder / name); !why.empty())
            return Failed((folder / name).string(), why);
        outcome.copied.push_back(name);
        // Only saved is set; SaveReport reads no other field of this result.
        return Outcome{true, {}, {}, {}, {}};
    };
    // The top block goes after the page's first line ("<HTML>"), once: a page saved before has it.
    std::size_t topAt = 0;
    // With "<HTML>\r\n<body>…", topAt is 8, just after the newline; a page not starting with
    // "<HTML>" gets the block at position 0.
    if (StartsWithText(text, "<HTML>")) {
        topAt = text.find('\n');
        topAt = topAt == std::string::npos ? text.size() : topAt + 1;
    }
    // A page saved before already carries a "<head>", so saving it again does not add a second
    // block.
    const bool hasTop = text.find("<head>") != std::string::npos;
    // Copies text[last, to) into out, putting the top block in when topAt falls within that range;
    // to must never be less than last, which the ascending link order ensures.
    auto appendPage = [&](std::size_t to) {
        if (!hasTop && last <= topAt && topAt <= to) {
            out.append(text, last, topAt - last);
            out += TopOfSavedReport(text, provenance);
            last = topAt;
        }
        out.append(text, last, to - last);
        last = to;
    };
    const std::size_t numLoci = provenance.loci.size();
    const SectionMarks marks(text);
    std::size_t done = 0;
    for (const LocalLink& link : links) {
        if (progress)
            progress(done++, links.size());
        // Copies the page up to the link's value, and then moves last past the old value so that
        // it is replaced.
        appendPage(link.begin);
        last = link.end;
        const bool exists = Exists(link.file);
        const bool picture = IsImageSource(text, link.begin);
        const std::string wanted = NameAt(text, link.begin, marks, picture, link.file, numLoci);
        // A missing file outside the temporary folder keeps its original value; any other link
        // points into the new folder even when its file is missing.
        if (!exists && !IsInFolder(link.file, tempFolder)) {
            out.append(text, link.begin, link.end - link.begin);
        } else {
            // The name is fixed here, before the copy, so the link and the copied file agree.
            // folderName and the name are %-encoded, and the original suffix is appended
            // unchanged.
            out += PercentEncodePath(folderName + "/" + names.NameFor(link.file, wanted)) +
                   link.suffix;
        }
        // A file linked many times is copied, or listed as missing, only once; its later links
        // reuse the same name.
        if (!handled.insert(link.file).second)
            continue;
        if (!exists) {
            outcome.missing.push_back(link.file);
            continue;
        }
        if (Outcome copied = copy(link.file, wanted); !copied.saved)
            return copied;
        // The metafile of a picture goes with it, for the programs that read metafiles.
        fs::path metafile(link.file);
        // For "burst-gd6.svg" the ".wmf" beside the source is wanted as "burst-gd6.wmf"; NameFor
        // may still add "_2" when that name is taken.
        if (LowerExtension(metafile) == ".svg") {
            metafile.replace_extension(".wmf");
            const std::string metafileName =
                fs::path(names.NameFor(link.file, wanted)).replace_extension(".wmf").string();
            if (Exists(metafile) && handled.insert(metafile.string()).second)
                if (Outcome copied = copy(metafile.string(), metafileName); !copied.saved)
                    return copied;
        }
    }
    // Appends the rest of the page after the last link, along with the top block when no link came
    // after topAt.
    appendPage(text.size());
    if (progress)
        progress(links.size(), links.size());

    // Copies already made stay in the folder when this write fails.
    const std::string why = SafeFile::Write(
        destination, [&](std::ostream& file) { file.write(out.data(), std::ssize(out)); });
    if (!why.empty())
        return Failed(destination, why);
    outcome.saved = true;
    return outcome;
}

} // namespace ReportExport
