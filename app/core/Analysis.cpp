/*
 * Linear lookups, by batch name in an analysis table and by key in a list of settings; the first
 * matching analysis is returned, but the last matching key.
 */
#include "core/Analysis.h"

const Analysis* FindAnalysis(const AnalysisTable& table, std::string_view batchName) {
    for (const Analysis& a : table)
        if (batchName == a.batchName)
            return &a;
    return nullptr;
}

const std::string* FindKey(const KeyValues& keys, const std::string& key) {
    const std::string* found = nullptr;
    for (const auto& [name, value] : keys)
        if (name == key)
            found = &value;
    return found;
}
