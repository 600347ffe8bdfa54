#pragma once

#include "core/GeneticCode.h"
#include "core/Vec1.h"

#include <cstdint>
#include <string>
#include <vector>

// The one data set of the running program: the species and its loci, the profile table, the
// allele sequences, the selections, the reading frames, the codon table and the loaded flags.
// Arrays are numbered from 1; allele numbers, ST numbers, counts and indices are 16-bit, so
// they run from 1 to 32767.
//
// Member names are those the rest of the program and its documentation use for the data set.
//
// Who may touch it: while a command's body runs (Frontend::RunWork; a worker thread in the
// desktop program), only that body reads or writes the data set. The window is sent what it
// shows as values (DataState through Frontend::MenuEnable, texts through the other calls) and
// reads the data set itself only when no body runs: its dialogs open while the program is idle,
// and a command's dialog that opens during the body (BURST's, the reading-frame warning) is asked
// for by the worker, which waits for it. Only one body runs at a time.
struct Workspace {
    // Program paths (set at launch), folders with their trailing separator: the temporary
    // folder; the application folder (genetic code file, libraries, user guide); the folder of
    // the files the program writes for itself (the application folder, or the user's
    // configuration folder when the program may not write beside itself); the settings file in
    // that folder.
    std::string TempPath;
    std::string AppPath;
    std::string ConfigPath;
    std::string IniPath;

    // Species and loci (species configuration).
    std::string CurrentSpecies;
    Vec1<std::string> LocusNames;
    int16_t NumLoci = 0;

    // Profile table.
    bool IncludeST = false;
    int16_t NumStrains = 0;
    Vec1<std::string> StrainName;
    Vec1<int16_t> StrainST;
    Mat1<int16_t> Profile; // (strain, locus)
    Vec1<bool> StrainSelected;

    // Multi-locus sequences: Seq(locus, allele), "" where the locus' file has no such allele.
    Mat1<std::string> Seq;
    Vec1<int16_t> LocusNumSeqs;
    Vec1<int16_t> LocusSeqLength;
    int16_t MaxNumSeqs = 0;
    int16_t MaxSeqLength = 0;
    Vec1<int16_t> ReadingFrame;
    // Alleles of each locus's file that the load left out, as aligning them with the others would
    // shift the reading frame: LeftOutAlleles(l), ascending. An isolate carrying one has no
    // sequence there, and is deselected by the load (see LoadData::DeselectLeftOut).
    Vec1<std::vector<int>> LeftOutAlleles;

    // Single-locus sequence file (independent of species and profiles): the locus name the user
    // typed and the path of the file as it was loaded.
    std::string SingleLocusName;
    std::string SingleSeqFileName;
    Vec1<std::string> SingleSeq;
    int16_t SingleNumSeqs = 0;
    int16_t SingleSeqLength = 0;
    Vec1<bool> SingleAlleleSelected;

    // Allele counts among the selected isolates, refreshed by CalcAlleleFreq.
    Mat1<int16_t> AlleleCounts; // (locus, allele)
    Vec1<int16_t> NumAllelesPresent;

    GeneticCodeTable GeneticCode;
    std::string ConvertedFormatName;

    // Metadata of the profile table: the columns of a table read with a heading that are neither
    // isolate name, ST nor locus (clonal complex, country, year...), kept as text for later use.
    // StrainMetadata(strain)[k] is the text of column MetadataNames[k]; both empty for tables
    // without metadata. Set with the profiles, by the same load.
    std::vector<std::string> MetadataNames;
    Vec1<std::vector<std::string>> StrainMetadata;

    bool ProfilesLoaded = false;
    bool SequencesLoaded = false;
    bool SingleLocusLoaded = false;
    bool Idle = true;

    // Shared queries over the profile table and the sequences.
    int16_t CountStrainSelect() const;
    int16_t HighProfSeqNum() const;
    int16_t HighestProfileAllele(int l) const;
    int16_t HighestSeqAllele(int l) const;
    int16_t LowestAllele(int l) const;
    // Whether allele a of the single-locus file is one the file leaves out: its headers number
    // the alleles and skip a. Every allele a file holds has SingleSeqLength bases.
    bool SingleAlleleAbsent(int a) const;
};
