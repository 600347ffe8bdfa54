/*
 * Turns lists of names and field conditions into changes of a Workspace's isolate and single-locus
 * selection flags. Name lists go through Apply with a look-up that returns a 1-based index, or 0
 * when the name is unknown. Field selections resolve the name with FindField, then compare each
 * isolate's FieldText with the value. Metadata fields exist only while StrainMetadata has one row
 * per isolate.
 */
#include "input/Selection.h"

#include "core/TextCase.h"
#include "core/Workspace.h"

#include <algorithm>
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
    // Both lists are resolved into indices before any flag is touched. Index 0 is the not-found
    // answer of both finds in this file, since isolates and sequences are numbered from 1.
    std::vector<int> selected, deselected;
    for (const auto& [names, found] : {std::pair{&select, &selected}, {&deselect, &deselected}})
        for (const auto& name : *names) {
            const int i = find(name);
            if (i == 0)
                return name;
            found->push_back(i);
        }
    // Deselection runs after selection, so a name in both lists ends cleared: select {a, b} with
    // deselect {b} leaves only a set. With an empty select list, the other flags are kept.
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
    // The name must be longer than the locus name, so digits below is never empty and front() has
    // a character to read.
    if (name.size() <= locus.size() || !SameText(name.substr(0, locus.size()), locus))
        return 0;
    const std::string_view digits = name.substr(locus.size());
    // A leading zero refuses names such as gdh02, so each sequence has one spelling.
    if (digits.front() == '0')
        return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be digits. gdh2a leaves end short of the end and gives 0, as does a
    // number too large for int.
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return number >= 1 && number <= ws.SingleNumSeqs && !ws.SingleAlleleAbsent(number) ? number : 0;
}

std::optional<std::string> SelectStrains(Workspace& ws, const std::vector<std::string>& select,
                                         const std::vector<std::string>& deselect) {
    // Long lists against long tables: one look-up table rather than a scan per name.
    std::unordered_map<std::string, int> byName;
    // Filled from the last isolate down, so when names are equal apart from letter case, the
    // lowest-numbered isolate is the one kept.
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

std::vector<std::string> FieldNames(const Workspace& ws) {
    std::vector<std::string> names;
    if (ws.IncludeST)
        names.emplace_back("ST");
    for (int l = 1; l <= ws.NumLoci; ++l)
        names.push_back(ws.LocusNames(l));
    // Metadata a load left without its values would give fields without any text.
    if (ws.StrainMetadata.Size() == ws.NumStrains)
        names.insert(names.end(), ws.MetadataNames.begin(), ws.MetadataNames.end());
    return names;
}

std::optional<Field> FindField(const Workspace& ws, std::string_view name) {
    // Looked up in table order: ST, then loci, then metadata. A column that shares its name with
    // an earlier field cannot be reached by name.
    if (ws.IncludeST && SameText(name, "ST"))
        return Field{Field::Kind::St, 0};
    for (int l = 1; l <= ws.NumLoci; ++l)
        if (SameText(name, ws.LocusNames(l)))
            return Field{Field::Kind::Locus, l};
    if (ws.StrainMetadata.Size() == ws.NumStrains)
        for (std::size_t k = 0; k < ws.MetadataNames.size(); ++k)
            if (SameText(name, ws.MetadataNames[k]))
                return Field{Field::Kind::Metadata, static_cast<int>(k)};
    return std::nullopt;
}

std::string FieldText(const Workspace& ws, const Field& field, int strain) {
    switch (field.kind) {
    case Field::Kind::St:
        return std::to_string(ws.StrainST(strain));
    case Field::Kind::Locus:
        return std::to_string(ws.Profile(strain, field.index));
    case Field::Kind::Metadata:
        return ws.StrainMetadata(strain).at(static_cast<std::size_t>(field.index));
    }
    return {};
}

std::vector<ValueCount> FieldValues(const Workspace& ws, const Field& field) {
    std::vector<ValueCount> values;
    if (field.kind != Field::Kind::Metadata) {
        // Numbers are 16-bit: one count per possible number rather than a look-up table.
        std::vector<int> counts(1 << 16, 0);
        for (int s = 1; s <= ws.NumStrains; ++s) {
            const int16_t number =
                field.kind == Field::Kind::St ? ws.StrainST(s) : ws.Profile(s, field.index);
            ++counts[static_cast<std::size_t>(number + 32768)];
        }
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > 0)
                values.push_back({std::to_string(static_cast<int>(i) - 32768), counts[i]});
        return values;
    }
    // Holds each text's position in values, so every isolate adds to its entry with a single
    // look-up. Entries stay in first-seen order until the sort.
    std::unordered_map<std::string, int> index;
    for (int s = 1; s <= ws.NumStrains; ++s) {
        const std::string& text = ws.StrainMetadata(s).at(static_cast<std::size_t>(field.index));
        const auto [it, isNew] = index.try_emplace(text, static_cast<int>(values.size()));
        if (isNew)
            values.push_back({text, 0});
        ++values[static_cast<std::size_t>(it->second)].isolates;
    }
    // Ordered by lowercase text, with byte order breaking ties between texts that differ only in
    // case (Abc before abc). The empty text sorts first.
    std::sort(values.begin(), values.end(), [](const ValueCount& a, const ValueCount& b) {
        const std::string la = Lowercase(a.value), lb = Lowercase(b.value);
        return la != lb ? la < lb : a.value < b.value;
    });
    return values;
}

bool Matches(std::string_view text, std::string_view value, Match match) {
    if (match == Match::Exact)
        return text == value;
    // Contains with an empty value matches every isolate, including those whose text is empty.
    if (value.empty())
        return true;
    return Lowercase(text).find(Lowercase(value)) != std::string::npos;
}

int SelectWhere(Workspace& ws, const Field& field, std::string_view value, Action action,
                Match match) {
    return SelectWhere(ws, ws.StrainSelected, field, value, action, match);
}

int SelectWhere(const Workspace& ws, Vec1<bool>& flags, const Field& field, std::string_view value,
                Action action, Match match) {
    int changed = 0;
    for (int s = 1; s <= ws.NumStrains && s <= flags.Size(); ++s) {
        const bool matches = Matches(FieldText(ws, field, s), value, match);
        bool selected = flags(s);
        // A matching isolate is set by Select and SelectOnly and cleared by Deselect. Only
        // SelectOnly clears the others. Just real flips are counted, so reselecting a selected
        // isolate adds nothing.
        if (matches)
            selected = action != Action::Deselect;
        else if (action == Action::SelectOnly)
            selected = false;
        if (selected != flags(s)) {
            flags(s) = selected;
            ++changed;
        }
    }
    return changed;
}

std::optional<std::string> SelectWhereAny(Workspace& ws,
                                          const std::vector<FieldCondition>& conditions) {
    // Built in the order of conditions, so the loop below can pair fields[i] with
    // conditions[i].value.
    std::vector<Field> fields;
    for (const FieldCondition& c : conditions) {
        const auto field = FindField(ws, c.field);
        if (!field)
            return c.field;
        fields.push_back(*field);
    }
    // Every isolate is overwritten, selected or not, so an empty condition list deselects all of
    // them. The comparison is byte for byte, as with Match::Exact.
    for (int s = 1; s <= ws.NumStrains; ++s) {
        bool any = false;
        for (std::size_t i = 0; i < fields.size() && !any; ++i)
            any = FieldText(ws, fields[i], s) == conditions[i].value;
        ws.StrainSelected(s) = any;
    }
    return std::nullopt;
}

} // namespace Selection
