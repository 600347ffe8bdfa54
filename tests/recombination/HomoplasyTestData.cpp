#include "HomoplasyTestData.h"

#include "core/TextLines.h"
#include "input/FastaReader.h"

std::vector<std::string> SchemeAlleles(const std::string& scheme, const std::string& locus,
                                       std::size_t count) {
    std::string text;
    if (!ReadWholeFile(
            std::string(TAVRIN_MLST_DATA) + "/" + scheme + "/equal_length/" + locus + ".fas", text))
        return {};
    FastaContent content = ParseFasta(text);
    if (content.sequences.size() > count)
        content.sequences.resize(count);
    return content.sequences;
}
