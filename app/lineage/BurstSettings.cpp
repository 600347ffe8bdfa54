/*
 * Reads and writes the drawing options in the "BURST" section of the settings file, and gives the
 * range of group definitions a data set's locus count allows. Each value that is read falls back
 * to the default-constructed BurstOptions field when it is missing or out of range. The group
 * definition is neither read nor written here.
 */
#include "core/IniFile.h"
#include "core/Numeric.h"
#include "lineage/BURST.h"

namespace BURST {

namespace {

constexpr const char* kSection = "BURST";
constexpr long kLargestColour = 0xFFFFFF;
constexpr long kLastStyle = 4;

// A stored value, or the fallback when it is missing, not a whole number or out of range: a
// hand-edited settings file must not make the drawing unreadable.
long ReadWhole(const std::string& iniPath, const char* key, long low, long high, long fallback) {
    // The fallback also serves as the default for a missing key, so an absent key parses to the
    // fallback itself.
    const auto value =
        ParseWholeNumber(IniFile::IniGetValue(iniPath, kSection, key, std::to_string(fallback)),
                         {.blanksAround = true, .sign = true});
    return value && *value >= low && *value <= high ? *value : fallback;
}

void WriteWhole(const std::string& iniPath, const char* key, long value) {
    IniFile::INISetValue(iniPath, kSection, key, std::to_string(value));
}

} // namespace

// With 7 loci the lowest definition is 3, the highest 6 and the starting one 5; with 4 loci the
// lowest is 2.
int LowestGroupDefinition(int numLoci) {
    return numLoci < 5 ? 2 : 3;
}

int HighestGroupDefinition(int numLoci) {
    return numLoci - 1;
}

int StartingGroupDefinition(int numLoci) {
    return numLoci - 2;
}

// With 7 loci this holds for definitions 5 and 6.
bool OffersExpandedView(int groupDefinition, int numLoci) {
    return groupDefinition > numLoci - 3;
}

BurstOptions ReadBurstSettings(const std::string& iniPath) {
    const BurstOptions d;
    BurstOptions o;
    auto colour = [&](const char* key, Gdi::Rgb fallback) {
        return static_cast<Gdi::Rgb>(ReadWhole(iniPath, key, 0, kLargestColour, fallback));
    };
    o.slvLink = colour("SLVLink", d.slvLink);
    o.dlvLink = colour("DLVLink", d.dlvLink);
    o.slvSt = colour("SLVST", d.slvSt);
    o.dlvSt = colour("DLVST", d.dlvSt);
    o.satSt = colour("SATST", d.satSt);
    o.slvStyle = static_cast<int>(ReadWhole(iniPath, "SLVStyle", 0, kLastStyle, d.slvStyle));
    o.dlvStyle = static_cast<int>(ReadWhole(iniPath, "DLVStyle", 0, kLastStyle, d.dlvStyle));
    o.displaySlv = ReadWhole(iniPath, "DisplaySLV", 0, 1, d.displaySlv ? 1 : 0) == 1;
    o.displayDlv = ReadWhole(iniPath, "DisplayDLV", 0, 1, d.displayDlv ? 1 : 0) == 1;
    return o;
}

void WriteBurstSettings(const std::string& iniPath, const BurstOptions& o) {
    WriteWhole(iniPath, "SLVLink", o.slvLink);
    WriteWhole(iniPath, "DLVLink", o.dlvLink);
    WriteWhole(iniPath, "SLVST", o.slvSt);
    WriteWhole(iniPath, "DLVST", o.dlvSt);
    WriteWhole(iniPath, "SATST", o.satSt);
    WriteWhole(iniPath, "SLVStyle", o.slvStyle);
    WriteWhole(iniPath, "DLVStyle", o.dlvStyle);
    WriteWhole(iniPath, "DisplaySLV", o.displaySlv ? 1 : 0);
    WriteWhole(iniPath, "DisplayDLV", o.displayDlv ? 1 : 0);
}

// Every drawing field returns to its default; only the group definition is carried over.
BurstOptions WithDefaultDrawing(const BurstOptions& options) {
    BurstOptions o;
    o.groupDefinition = options.groupDefinition;
    return o;
}

} // namespace BURST
