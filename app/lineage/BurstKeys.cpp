/*
 * Translates batch KEY=VALUE settings to and from BurstOptions. A single table of numeric keys,
 * built once, gives each key its inclusive range and the field it sets; SettingKeys lists those
 * names followed by "graphml", and ApplySettingKeys checks each pair against the table before
 * setting anything. SettingKeysFor writes the same names from a set of options, so its output can
 * be read back by ApplySettingKeys.
 */
#include "core/SettingKeys.h"
#include "lineage/BURST.h"

#include <functional>

namespace BURST {

namespace {

// The one setting that is a file name rather than a number.
constexpr const char* kGraphmlKey = "graphml";

// A numeric key: its name, the inclusive range low..high its value must lie in, and the setter
// that is called only once the value has been read inside that range.
struct Key {
    const char* name;
    long low;
    long high;
    std::function<void(BurstOptions&, long)> set;
};

// Built on the first call and kept; its order is the order in which SettingKeys lists the names.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {"group", 1, 32767, [](BurstOptions& o, long v) { o.groupDefinition = int(v); }},
        {"slvlink", 0, 0xFFFFFF, [](BurstOptions& o, long v) { o.slvLink = Gdi::Rgb(v); }},
        {"dlvlink", 0, 0xFFFFFF, [](BurstOptions& o, long v) { o.dlvLink = Gdi::Rgb(v); }},
        {"slvst", 0, 0xFFFFFF, [](BurstOptions& o, long v) { o.slvSt = Gdi::Rgb(v); }},
        {"dlvst", 0, 0xFFFFFF, [](BurstOptions& o, long v) { o.dlvSt = Gdi::Rgb(v); }},
        {"satst", 0, 0xFFFFFF, [](BurstOptions& o, long v) { o.satSt = Gdi::Rgb(v); }},
        {"slvstyle", 0, 4, [](BurstOptions& o, long v) { o.slvStyle = int(v); }},
        {"dlvstyle", 0, 4, [](BurstOptions& o, long v) { o.dlvStyle = int(v); }},
        {"displayslv", 0, 1, [](BurstOptions& o, long v) { o.displaySlv = v == 1; }},
        {"displaydlv", 0, 1, [](BurstOptions& o, long v) { o.displayDlv = v == 1; }},
    };
    return keys;
}

} // namespace

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& k : Keys())
            n.emplace_back(k.name);
        // The file-name key is not in the numeric table, so it is appended last by hand.
        n.emplace_back(kGraphmlKey);
        return n;
    }();
    return names;
}

// Stops at the first bad pair and returns its problem text; fields set by earlier pairs stay set.
// A repeated key is applied each time, so the last one wins, and an empty list returns "".
std::string ApplySettingKeys(const KeyValues& keys, BurstOptions& options) {
    for (const auto& [name, text] : keys) {
        if (name == kGraphmlKey) {
            if (auto problem =
                    SettingValue::ReadText(name, text, "the name of a file", options.graphmlCopy);
                !problem.empty())
                return problem;
            continue;
        }
        const Key* key = nullptr;
        for (const auto& k : Keys())
            if (name == k.name)
                key = &k;
        if (key == nullptr)
            return SettingValue::Unknown(name);
        long value = 0;
        if (auto problem = SettingValue::ReadWholeNumber(name, text, key->low, key->high, value);
            !problem.empty())
            return problem;
        // For example "slvstyle" with "3" lies within 0..4 and sets slvStyle to 3, while "5"
        // returns the reader's problem and leaves slvStyle unchanged.
        key->set(options, value);
    }
    return "";
}

KeyValues SettingKeysFor(const BurstOptions& options) {
    auto number = [](long v) { return std::to_string(v); };
    KeyValues keys = {
        {"group", number(options.groupDefinition)},
        {"slvlink", number(long(options.slvLink))},
        {"dlvlink", number(long(options.dlvLink))},
        {"slvst", number(long(options.slvSt))},
        {"dlvst", number(long(options.dlvSt))},
        {"satst", number(long(options.satSt))},
        {"slvstyle", number(options.slvStyle)},
        {"dlvstyle", number(options.dlvStyle)},
        {"displayslv", options.displaySlv ? "1" : "0"},
        {"displaydlv", options.displayDlv ? "1" : "0"},
    };
    // An empty file name means no copy, so the key is left out rather than written blank.
    if (!options.graphmlCopy.empty())
        keys.emplace_back(kGraphmlKey, options.graphmlCopy);
    return keys;
}

} // namespace BURST
