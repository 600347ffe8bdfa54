/*
 * Renders the profile table, the per-locus sequences and the single-locus alignment of a Workspace
 * as text, and fills those same parts with small fixed data of the kind a successful load leaves.
 * A fuzzer can call SetLoci and the Load functions, attempt a load, and compare the text from
 * before and after. Each text starts with a line of counts and the loaded flag, then one line per
 * strain, sequence or allele. All loops run from 1 to Size().
 */
#include "WorkspaceText.h"

#include "core/Workspace.h"

std::string ProfileTableText(const Workspace& ws) {
    std::string text = std::to_string(ws.NumStrains) + (ws.IncludeST ? " ST" : " no ST") +
                       (ws.ProfilesLoaded ? " loaded\n" : " not loaded\n");
    for (long s = 1; s <= ws.StrainName.Size(); ++s) {
        text += ws.StrainName(s);
        // StrainST can be shorter than StrainName, since LoadEarlierProfiles sizes it to 0 without
        // ST, so this guard keeps the text from reading past it.
        if (s <= ws.StrainST.Size())
            text += " " + std::to_string(ws.StrainST(s));
        for (long l = 1; l <= ws.Profile.Cols(); ++l)
            text += " " + std::to_string(ws.Profile(s, l));
        if (s <= ws.StrainSelected.Size())
            text += ws.StrainSelected(s) ? " +" : " -";
        text += '\n';
    }
    return text;
}

std::string SequencesText(const Workspace& ws) {
    std::string text = std::to_string(ws.MaxNumSeqs) + " " + std::to_string(ws.MaxSeqLength) +
                       (ws.SequencesLoaded ? " loaded\n" : " not loaded\n");
    for (long l = 1; l <= ws.LocusNumSeqs.Size(); ++l) {
        text += std::to_string(ws.LocusNumSeqs(l)) + " " + std::to_string(ws.LocusSeqLength(l)) +
                " " + std::to_string(ws.ReadingFrame(l)) + "\n";
        for (long a = 1; a <= ws.Seq.Cols(); ++a)
            text += ws.Seq(l, a) + "\n";
    }
    return text;
}

std::string SingleLocusText(const Workspace& ws) {
    std::string text = ws.SingleLocusName + " " + ws.SingleSeqFileName + " " +
                       std::to_string(ws.SingleNumSeqs) + " " + std::to_string(ws.SingleSeqLength) +
                       (ws.SingleLocusLoaded ? " loaded\n" : " not loaded\n");
    for (long a = 1; a <= ws.SingleSeq.Size(); ++a)
        text += ws.SingleSeq(a) + (ws.SingleAlleleSelected(a) ? " +\n" : " -\n");
    return text;
}

void SetLoci(Workspace& ws, int numLoci) {
    ws.NumLoci = static_cast<int16_t>(numLoci);
    ws.LocusNames.Resize(numLoci);
    for (int l = 1; l <= numLoci; ++l)
        ws.LocusNames(l) = "locus" + std::to_string(l);
}

void LoadEarlierProfiles(Workspace& ws, bool includeST) {
    constexpr int kStrains = 2;
    ws.NumStrains = kStrains;
    ws.IncludeST = includeST;
    ws.StrainName.Resize(kStrains);
    ws.StrainST.Resize(includeST ? kStrains : 0);
    // SetLoci must run first, because the profile width and the locus loop come from NumLoci.
    // Profile(s, l) holds s + l; for example, strain 2 at locus 3 holds 5.
    ws.Profile.Resize(kStrains, ws.NumLoci);
    for (int s = 1; s <= kStrains; ++s) {
        ws.StrainName(s) = "earlier" + std::to_string(s);
        if (includeST)
            ws.StrainST(s) = static_cast<int16_t>(s);
        for (int l = 1; l <= ws.NumLoci; ++l)
            ws.Profile(s, l) = static_cast<int16_t>(s + l);
    }
    ws.StrainSelected.Resize(kStrains, true);
    ws.ProfilesLoaded = true;
}

void LoadEarlierSequences(Workspace& ws) {
    ws.MaxNumSeqs = 2;
    ws.MaxSeqLength = 6;
    // Each locus gets 2 sequences of 6 bases and reading frame 1, which matches MaxNumSeqs and
    // MaxSeqLength, so the earlier state agrees with itself.
    ws.LocusNumSeqs.Resize(ws.NumLoci, 2);
    ws.LocusSeqLength.Resize(ws.NumLoci, 6);
    ws.ReadingFrame.Resize(ws.NumLoci, 1);
    ws.Seq.Resize(ws.NumLoci, 2);
    for (int l = 1; l <= ws.NumLoci; ++l) {
        ws.Seq(l, 1) = "GATTAC";
        ws.Seq(l, 2) = "GATTCC";
    }
    ws.SequencesLoaded = true;
}

void LoadEarlierSingleLocus(Workspace& ws) {
    ws.SingleLocusName = "earlier";
    ws.SingleSeqFileName = "earlier.fas";
    ws.SingleNumSeqs = 2;
    ws.SingleSeqLength = 4;
    ws.SingleSeq.Resize(2);
    ws.SingleSeq(1) = "GATT";
    ws.SingleSeq(2) = "GACT";
    ws.SingleAlleleSelected.Resize(2, true);
    ws.SingleLocusLoaded = true;
}
