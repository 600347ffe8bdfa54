#include "input/FastaReader.h"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimSpaces(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = line.find_last_not_of(' ');
    return line.substr(first, last - first + 1);
}

} // namespace

FastaContent ParseFasta(std::string_view text) {
    FastaContent content;
    std::string* current = nullptr;
    bool lastWasHeader = false;
    std::size_t start = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos)
            start = text.size();
        else
            start = end +
                    ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);

        lastWasHeader = !line.empty() && line.front() == '>';
        if (lastWasHeader) {
            content.sequences.emplace_back();
            current = &content.sequences.back();
        } else if (current != nullptr) {
            current->append(TrimSpaces(line));
        }
    }
    content.endsOnHeader = lastWasHeader;
    return content;
}
