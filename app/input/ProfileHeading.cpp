#include "input/ProfileHeading.h"

#include "core/TextCase.h"
#include "core/TextLines.h"

#include <algorithm>

namespace ProfileHeading {

namespace {

std::optional<int> FieldNamed(const std::vector<std::string>& fields, std::string_view name) {
    for (std::size_t f = 0; f < fields.size(); ++f)
        if (SameText(fields[f], name))
            return static_cast<int>(f);
    return std::nullopt;
}

// The fields of a line, split at every tab.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

bool IsWholeNumber(std::string_view value) {
    return !value.empty() &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The codes the databases and spreadsheets write for an allele not known. Narrower than what the
// profile checks take as missing (any text that is not a number), so that a metadata column of
// words ends the loci.
bool IsMissingAlleleCode(std::string_view value) {
    for (const char* code : {"", "N", "-", "?", "NA"})
        if (SameText(value, code))
            return true;
    return false;
}

bool IsMetadataName(std::string_view name) {
    return name.empty() || SameText(name, "clonal_complex") || SameText(name, "species");
}

} // namespace

std::vector<std::string> ListLoci(std::string_view text) {
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty())
        return {};
    const std::vector<std::string_view> heading = Fields(lines.front());
    std::size_t first = 0;
    while (first < heading.size() && !SameText(heading[first], "ST"))
        ++first;
    if (first == heading.size())
        return {};
    ++first;
    auto isName = [](std::string_view f) {
        return SameText(f, "isolate") || SameText(f, "name") || SameText(f, "id");
    };
    while (first < heading.size() && isName(heading[first]))
        ++first;
    std::size_t end = first;
    while (end < heading.size() && !IsMetadataName(heading[end]))
        ++end;
    // For each candidate column: whether a data line holds a whole number in it; a value of
    // another kind cuts the loci short before that column.
    std::vector<bool> numbered(end - first, false);
    for (std::size_t n = 1; n < lines.size() && end > first; ++n) {
        const std::vector<std::string_view> fields = Fields(lines[n]);
        for (std::size_t f = first; f < end; ++f) {
            const std::string_view value = f < fields.size() ? fields[f] : std::string_view();
            if (IsWholeNumber(value)) {
                numbered[f - first] = true;
            } else if (!IsMissingAlleleCode(value)) {
                end = f;
                break;
            }
        }
    }
    std::vector<std::string> loci;
    for (std::size_t f = first; f < end && numbered[f - first]; ++f)
        loci.emplace_back(heading[f]);
    return loci;
}

std::optional<Plan> Read(const std::vector<std::string>& fields,
                         const std::vector<std::string>& loci) {
    if (loci.empty())
        return std::nullopt;
    Plan plan;
    plan.fields = static_cast<int>(fields.size());
    for (const auto& locus : loci) {
        // A locus without a name (a species whose names are missing) names no column.
        const auto field = locus.empty() ? std::nullopt : FieldNamed(fields, locus);
        if (!field)
            return std::nullopt;
        plan.locusFields.push_back(*field);
    }
    auto isLocus = [&](int f) {
        return std::find(plan.locusFields.begin(), plan.locusFields.end(), f) !=
               plan.locusFields.end();
    };
    // A locus may itself be called ST or isolate; the loci are placed first.
    auto unlessLocus = [&](std::optional<int> f) { return f && isLocus(*f) ? std::nullopt : f; };
    plan.stField = unlessLocus(FieldNamed(fields, "ST"));
    for (const char* name : {"isolate", "name", "id"})
        if ((plan.nameField = unlessLocus(FieldNamed(fields, name))))
            break;
    for (int f = 0; f < plan.fields; ++f)
        if (!isLocus(f) && f != plan.stField && f != plan.nameField) {
            plan.metadataFields.push_back(f);
            plan.metadataNames.push_back(fields[static_cast<std::size_t>(f)]);
        }
    return plan;
}

std::string NameFromST(const std::string& st) {
    return st.empty() ? std::string() : "ST" + st;
}

} // namespace ProfileHeading
