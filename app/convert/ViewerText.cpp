// The viewer's text box and the files it opens and saves.
#include "convert/ConvertFormat.h"
#include "core/Frontend.h"
#include "core/Messages.h"
#include "core/TextLines.h"
#include "platform/SafeFile.h"

#include <fstream>

namespace ConvertFormat {

namespace {

// Line break that SavedFileText writes after every line, the last one included.
constexpr std::string_view kEol = "\r\n";

} // namespace

// Turns a file's bytes into the viewer's text: each CR LF pair and each lone CR become one LF, and
// one trailing LF is dropped, so "a\r\nb\r\n" gives "a\nb".
std::string ViewerText(std::string_view fileBytes) {
    std::string text;
    text.reserve(fileBytes.size());
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        const char c = fileBytes[i];
        if (c == '\r') {
            // A CR directly followed by LF counts as one break, so the LF is skipped.
            if (i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n')
                ++i;
            text += '\n';
        } else {
            text += c;
        }
    }
    // Only one trailing break is removed, and SavedFileText appends one back; "a\r\n\r\n" becomes
    // "a\n\n" and then "a\n".
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Undoes ViewerText: every LF, lone CR or CR LF becomes CR LF, and one CR LF is appended, so
// "a\nb" gives "a\r\nb\r\n".
std::string SavedFileText(std::string_view viewerText) {
    std::string bytes;
    // Reserves the text's size plus an eighth for widened breaks and the final CR LF; this is an
    // estimate, and the string still grows if it is exceeded.
    bytes.reserve(viewerText.size() + viewerText.size() / 8 + kEol.size());
    for (std::size_t i = 0; i < viewerText.size(); ++i) {
        const char c = viewerText[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < viewerText.size() && viewerText[i + 1] == '\n')
                ++i;
            bytes += kEol;
        } else {
            bytes += c;
        }
    }
    bytes += kEol;
    return bytes;
}

// On a read failure it shows the not-read message, returns false and leaves viewerText as it was.
bool LoadViewerFile(const std::string& path, std::string& viewerText, Frontend& ui) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ui.ShowMessage(Messages::FileNotRead(path));
        return false;
    }
    viewerText = ViewerText(bytes);
    return true;
}

bool SaveViewerFile(const std::string& path, std::string_view viewerText, Frontend& ui) {
    const std::string bytes = SavedFileText(viewerText);
    // A non-empty result from SafeFile::Write is treated as a failed save.
    if (!SafeFile::Write(path, [&](std::ostream& out) {
             out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
         }).empty()) {
        ui.ShowMessage(Messages::FileNotSaved(path));
        return false;
    }
    return true;
}

} // namespace ConvertFormat
