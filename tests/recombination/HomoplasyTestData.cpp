/*
 * Reads the real allele sequences of one locus for the real-data tests. It prefers the full
 * equal-length scheme file and falls back to the bundled example of 200 records. It returns an
 * empty list when neither file can be used.
 */
#include "HomoplasyTestData.h"

#include "core/TextLines.h"
#include "input/FastaReader.h"

std::vector<std::string> SchemeAlleles(const std::string& scheme, const std::string& locus,
                                       std::size_t count) {
    std::string text;
    // The bundled example holds the first 200 records of the Neisseria files, unchanged.
    const std::string example =
        std::string(TAVRIN_EXAMPLE_DATA) + "/" + scheme + "/" + locus + ".fas";
    // The example is used only when it can hold the request (count no more than 200). Otherwise a
    // missing scheme file gives an empty result.
    if (!ReadWholeFile(std::string(TAVRIN_MLST_DATA) + "/" + scheme + "/equal_length/" + locus +
                           ".fas",
                       text) &&
        (count > 200 || !ReadWholeFile(example, text)))
        return {};
    FastaContent content = ParseFasta(text);
    // Extra records are cut to count. A shorter list is returned as it is, and callers compare its
    // size.
    if (content.sequences.size() > count)
        content.sequences.resize(count);
    return content.sequences;
}
