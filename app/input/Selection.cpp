#include "input/Selection.h"

#include "core/TextCase.h"
#include "core/Workspace.h"

#include <charconv>
#include <unordered_map>

namespace Selection {

namespace {

// Looks every name up with find, then sets the flags: all cleared first when there is a list to
// select, then the selected names set and the deselected ones cleared.
template <class Find, class Flags>
std::optional<std::string> Apply(const std::vector<std::string>& select,
                                 const std::vector<std::string>& deselect, Find find,
                                 Flags& flags) {
    std::vector<int> selected, deselected;
    for (const auto& [names, found] : {std::pair{&select, &selected}, {&deselect, &deselected}})
        for (const auto& name : *names) {
            const int i = find(name);
            if (i == 0)
                return name;
            found->push_back(i);
        }
    if (!select.empty())
        flags.Fill(false);
    for (int i : selected)
        flags(i) = true;
    for (int i : deselected)
        flags(i) = false;
    return std::nullopt;
}

} // namespace

int FindSingleSequence(const Workspace& ws, std::string_view name) {
    const std::string_view locus = ws.SingleLocusName;
    if (name.size() <= locus.size() || !SameText(name.substr(0, locus.size()), locus))
        return 0;
    const std::string_view digits = name.substr(locus.size());
    if (digits.front() == '0')
        return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return number >= 1 && number <= ws.SingleNumSeqs && !ws.SingleAlleleAbsent(number) ? number : 0;
}

std::optional<std::string> SelectStrains(Workspace& ws, const std::vector<std::string>& select,
                                         const std::vector<std::string>& deselect) {
    // Long lists against long tables: one look-up table rather than a scan per name.
    std::unordered_map<std::string, int> byName;
    for (int s = ws.NumStrains; s >= 1; --s)
        byName[Lowercase(ws.StrainName(s))] = s;
    const auto find = [&](const std::string& name) {
        const auto it = byName.find(Lowercase(name));
        return it == byName.end() ? 0 : it->second;
    };
    return Apply(select, deselect, find, ws.StrainSelected);
}

std::optional<std::string> SelectSingleSequences(Workspace& ws,
                                                 const std::vector<std::string>& select,
                                                 const std::vector<std::string>& deselect) {
    const auto find = [&](const std::string& name) { return FindSingleSequence(ws, name); };
    return Apply(select, deselect, find, ws.SingleAlleleSelected);
}

} // namespace Selection
