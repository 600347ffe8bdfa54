// The settings file "vext.ini": every value the program reads from it (the ST option, the
// maximum number of isolates, the species and their loci, the sequence file lists, the reading
// frames, the BURST drawing settings), then the changes the program writes into it (the options,
// a new species with loci moved and removed, a species removed), each read back.
//
// Input: the file's text. Its first line, when it can be a key name, is also written as a key
// and read back.
//
// Checked besides the sanitizers: values read are within the ranges the program relies on; the
// species' loci count matches their names; what is written reads back, and the species cache is
// what the file says once it is read again.
#include "FuzzCheck.h"
#include "FuzzFrontend.h"
#include "ScratchFolder.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/Species.h"
#include "core/TextCase.h"
#include "core/Workspace.h"
#include "input/LoadData.h"
#include "input/ORFs.h"
#include "lineage/BURST.h"

#include <cstdint>
#include <string>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder scratch;
    return scratch;
}

constexpr const char* kNewSpecies = "Fuzz species";

void CheckSpecies(const SpeciesConfig& species, const Workspace& ws) {
    FUZZ_CHECK(ws.NumLoci >= 0 && ws.NumLoci == ws.LocusNames.Size(),
               "the loci count (" + std::to_string(ws.NumLoci) + ") matches the names (" +
                   std::to_string(ws.LocusNames.Size()) + ")");
    const auto& list = species.SpeciesList();
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            FUZZ_CHECK(!SameText(list[i], list[j]), "species " + list[i] + " listed once");
    if (!list.empty()) {
        bool found = false;
        for (const auto& s : list)
            found = found || s == ws.CurrentSpecies;
        FUZZ_CHECK(found, "the current species is one of the list");
    }
}

void ReadEveryValue(Workspace& ws) {
    const int maxStrains = Settings::ReadMaxStrains(ws.IniPath);
    FUZZ_CHECK(maxStrains >= Settings::kMinMaxStrains && maxStrains <= Settings::kMaxMaxStrains,
               "maximum isolates " + std::to_string(maxStrains));
    Settings::ReadIncludeST(ws.IniPath);
    const auto files = LoadData::ReadFileList(ws);
    FUZZ_CHECK(static_cast<long>(files.size()) == ws.NumLoci, "one file per locus");
    ORFs::ReadOrfIni(ws);
    FUZZ_CHECK(ws.ReadingFrame.Size() == ws.NumLoci, "one frame per locus");
    for (const auto frame : ws.ReadingFrame)
        FUZZ_CHECK(frame >= 1 && frame <= 3, "frame " + std::to_string(frame));
    const BURST::BurstOptions burst = BURST::ReadBurstSettings(ws.IniPath);
    for (const auto colour : {burst.slvLink, burst.dlvLink, burst.slvSt, burst.dlvSt, burst.satSt})
        FUZZ_CHECK(colour <= 0xFFFFFF, "a colour");
    FUZZ_CHECK(burst.slvStyle >= 0 && burst.slvStyle <= 4 && burst.dlvStyle >= 0 &&
                   burst.dlvStyle <= 4,
               "a pen style");
}

void CheckKeyReadsBack(const std::string& iniPath, std::string_view text) {
    const std::string key(text.substr(0, text.find_first_of("\r\n")));
    if (!IniFile::IsValidKey(key))
        return;
    IniFile::INISetValue(iniPath, "Fuzz", key, "value 1");
    FUZZ_CHECK(IniFile::IniGetValue(iniPath, "Fuzz", key, "none") == "value 1", "key " + key);
    IniFile::INISetValue(iniPath, "fuzz", key, "value 2");
    FUZZ_CHECK(IniFile::IniGetValue(iniPath, "FUZZ", key, "none") == "value 2", "key " + key);
    IniFile::INIDeleteValue(iniPath, "Fuzz", key);
    FUZZ_CHECK(IniFile::IniGetValue(iniPath, "Fuzz", key, "none") == "none", "key " + key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder& scratch = Scratch();
    scratch.Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    FuzzFrontend ui;
    Workspace ws;
    ws.AppPath = scratch.Path();
    ws.IniPath = scratch.Write(Settings::kFileName, text);

    SpeciesConfig species(ws, ui);
    species.Load();
    CheckSpecies(species, ws);
    ReadEveryValue(ws);

    const bool includeST = Settings::ReadIncludeST(ws.IniPath);
    Settings::WriteIncludeST(ws.IniPath, !includeST);
    FUZZ_CHECK(Settings::ReadIncludeST(ws.IniPath) == !includeST, "the ST option reads back");
    Settings::WriteMaxStrains(ws.IniPath, 1234);
    FUZZ_CHECK(Settings::ReadMaxStrains(ws.IniPath) == 1234, "the maximum reads back");
    CheckKeyReadsBack(ws.IniPath, text);

    FUZZ_CHECK(species.AddSpecies(kNewSpecies), "a new species is accepted");
    FUZZ_CHECK(SameText(ws.CurrentSpecies, kNewSpecies), "the new species is current");
    species.AddLocus("fz1");
    species.AddLocus("fz2");
    species.MoveLocusDown(0);
    species.MoveLocusUp(1);
    species.RemoveLocus(0);
    CheckSpecies(species, ws);
    ReadEveryValue(ws);
    const std::string cached = species.LociList();
    const std::string current = ws.CurrentSpecies;
    species.Done();
    species.Load();
    CheckSpecies(species, ws);
    FUZZ_CHECK(ws.CurrentSpecies == current, "the species stays current");
    FUZZ_CHECK(species.LociList() == cached, "the loci read back: " + cached);

    if (species.RemoveSpecies()) {
        for (const auto& s : IniFile::INIGetKeys(ws.IniPath, "Species"))
            FUZZ_CHECK(!SameText(s, current), "the removed species is gone");
        CheckSpecies(species, ws);
        ReadEveryValue(ws);
    }
    return 0;
}
