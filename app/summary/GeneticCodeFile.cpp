/*
 * Turns the genetic code file into a GeneticCodeTable. The text is split into lines, each
 * non-blank line into comma-separated fields, and the flat list of fields is read five at a time
 * as records. ParseCodonTable fills a local table and copies it into the caller's only after every
 * check has passed, so any error return leaves the target unchanged. ReadCodonTable reads the file
 * from the application folder and turns each kind of failure into a message.
 */
#include "core/GeneticCode.h"
#include "core/Launch.h"
#include "core/Messages.h"
#include "core/TextLines.h"
#include "core/Workspace.h"
#include "summary/CodonUsage.h"

#include <vector>

namespace CodonUsage {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Appends the fields of one line: comma-separated, quoted or not.
void SplitFields(std::string_view line, std::vector<std::string>& fields) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        // Blanks before a field are skipped, whether quoted or not.
        while (i < n && IsBlank(line[i]))
            ++i;
        std::string field;
        if (i < n && line[i] == '"') {
            const auto close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line as the field.
            field = line.substr(i + 1, close == std::string_view::npos ? close : close - i - 1);
            // Text between the closing quote and the next comma is not part of the field.
            i = close == std::string_view::npos ? n : close + 1;
            while (i < n && line[i] != ',')
                ++i;
        } else {
            const auto comma = line.find(',', i);
            const auto end = comma == std::string_view::npos ? n : comma;
            auto last = end;
            // Trailing blanks are trimmed, so " G ,A" yields "G" and "A".
            while (last > i && IsBlank(line[last - 1]))
                --last;
            field = line.substr(i, last - i);
            i = end;
        }
        fields.push_back(std::move(field));
        // A comma at the very end leaves i at n and ends the loop, so it adds no empty field; ",,"
        // still gives two empty fields.
        if (i < n)
            ++i; // the comma
    }
}

// Cuts or pads with spaces to exactly width characters: "Stop" becomes "Sto", and "A" becomes "A"
// plus two spaces.
std::string Fit(const std::string& text, std::size_t width) {
    std::string fitted = text.substr(0, width);
    fitted.resize(width, ' ');
    return fitted;
}

int BaseOfField(const std::string& field) {
    // A field of any length other than 1 is not a base, so "GA" or "" is rejected.
    return field.size() == 1 ? BaseIndex(field[0]) : 0;
}

} // namespace

std::string ParseCodonTable(std::string_view text, GeneticCodeTable& table) {
    std::vector<std::string> fields;
    for (const auto& line : SplitLines(text)) {
        // Lines of only spaces and tabs add no fields.
        const bool blank = line.find_first_not_of(" \t") == std::string::npos;
        if (!blank)
            SplitFields(line, fields);
    }
    if (fields.empty())
        return "it holds no records.";
    // With 322 fields, 322 / 5 gives 64 full records and the remainder 2 gives "record 65 is
    // incomplete (it has 2 of 5 fields)".
    if (fields.size() % 5 != 0)
        return "record " + std::to_string(fields.size() / 5 + 1) + " is incomplete (it has " +
               std::to_string(fields.size() % 5) + " of 5 fields).";

    GeneticCodeTable read;
    // Marks the codons that have a record; a repeated codon overwrites the earlier entry and stays
    // marked.
    bool given[4][4][4] = {};
    for (std::size_t r = 0; r < fields.size() / 5; ++r) {
        const std::string* f = &fields[r * 5];
        int index[3];
        for (int k = 0; k < 3; ++k) {
            index[k] = BaseOfField(f[k]);
            if (index[k] == 0)
                return "record " + std::to_string(r + 1) + ": \"" + f[k] +
                       "\" is not a base (G, A, T or C).";
        }
        CodonRecord& codon = read(index[0], index[1], index[2]);
        codon.Code3 = Fit(f[3], 3);
        codon.Code1 = Fit(f[4], 1);
        codon.Count = 0.0f;
        given[index[0] - 1][index[1] - 1][index[2] - 1] = true;
    }
    for (int i1 = 1; i1 <= 4; ++i1)
        for (int i2 = 1; i2 <= 4; ++i2)
            for (int i3 = 1; i3 <= 4; ++i3)
                if (!given[i1 - 1][i2 - 1][i3 - 1])
                    return std::string("codon ") + kBaseLetters[i1] + kBaseLetters[i2] +
                           kBaseLetters[i3] + " has no record.";
    // Reached only when all 64 codons are marked; every error return above leaves table as it was.
    table = read;
    return "";
}

bool ReadCodonTable(Workspace& ws, Frontend& ui) {
    const std::string path = ws.AppPath + kGeneticCodeFileName;
    std::string text;
    // Any failure to read the file is reported as a missing application file.
    if (!ReadWholeFile(path, text)) {
        ui.ShowMessage(Messages::ApplicationFileMissing());
        return false;
    }
    const std::string problem = ParseCodonTable(text, ws.GeneticCode);
    if (!problem.empty()) {
        ui.ShowMessage(Messages::InvalidGeneticCode(path, problem));
        return false;
    }
    return true;
}

} // namespace CodonUsage
