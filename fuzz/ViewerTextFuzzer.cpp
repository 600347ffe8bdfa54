// The viewer of converted files: the bytes of a file as the viewer's text, and the viewer's text
// as the bytes it saves.
//
// Input: the bytes of a file; they are also taken as text typed into the viewer.
//
// Checked besides the sanitizers: the viewer's text has only LF line ends; saved text reads back
// as the same text with every line end made an LF; a file the viewer saved is saved unchanged
// again; a file saved and opened through the disk gives the text back.
#include "FuzzCheck.h"
#include "FuzzFrontend.h"
#include "ScratchFolder.h"
#include "convert/ConvertFormat.h"

#include <cstdint>
#include <string>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder scratch;
    return scratch;
}

// The text with CR LF, CR and LF each made one LF.
std::string WithLfEnds(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string shown = ConvertFormat::ViewerText(bytes);
    FUZZ_CHECK(shown.find('\r') == std::string::npos, "only LF line ends in the viewer");
    const std::string saved = ConvertFormat::SavedFileText(shown);
    FUZZ_CHECK(ConvertFormat::SavedFileText(ConvertFormat::ViewerText(saved)) == saved,
               "a saved file is saved unchanged again");
    FUZZ_CHECK(ConvertFormat::ViewerText(ConvertFormat::SavedFileText(bytes)) == WithLfEnds(bytes),
               "typed text reads back");

    const ScratchFolder& scratch = Scratch();
    FuzzFrontend ui;
    const std::string path = scratch.File("viewer.txt");
    FUZZ_CHECK(ConvertFormat::SaveViewerFile(path, bytes, ui), "the file is saved");
    std::string opened;
    FUZZ_CHECK(ConvertFormat::LoadViewerFile(path, opened, ui), "the file is opened");
    FUZZ_CHECK(opened == WithLfEnds(bytes), "the saved file opens as the text");
    return 0;
}
