#include "batch/BatchRunner.h"

#include "batch/BatchAnalyses.h"
#include "batch/BatchFrontend.h"
#include "core/CommandRunner.h"
#include "core/Launch.h"
#include "core/Messages.h"
#include "core/ReportExport.h"
#include "core/Reproduce.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/TextCase.h"
#include "core/TextLines.h"
#include "input/LoadData.h"
#include "input/LoadProfiles.h"
#include "input/ORFs.h"
#include "input/ProfileGrid.h"
#include "input/Selection.h"
#include "input/TableSpecies.h"
#include "platform/AppPaths.h"
#include "platform/PrivateTempFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>

namespace {

// Without --temp-dir a run works in a folder of its own inside the system's temporary folder, and
// removes it at the end: runs leave nothing behind, and each has the whole range of temporary
// names (a shared folder fills up with the files of earlier runs).
std::optional<PrivateTempFolder> PrivateFolderFor(const BatchOptions& options) {
    if (options.tempDir)
        return std::nullopt;
    return std::make_optional<PrivateTempFolder>(AppPaths::TemporaryDirectory(), "tavrin-batch-");
}

std::string TempFolderOf(const BatchOptions& options,
                         const std::optional<PrivateTempFolder>& folder) {
    if (options.tempDir)
        return AppPaths::WithTrailingSlash(*options.tempDir);
    return folder->Path();
}

class Batch {
public:
    Batch(const BatchOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_err(err), m_ui(out, err),
          m_privateFolder(PrivateFolderFor(options)),
          m_session(m_ui,
                    AppPaths::WithTrailingSlash(
                        options.appDir.value_or(AppPaths::ApplicationDirectory())),
                    TempFolderOf(options, m_privateFolder)) {}

    // The report copy is made here, before the private folder goes with the Batch.
    int Run() {
        if (m_privateFolder && !m_privateFolder->Made()) {
            const std::string parent = AppPaths::TemporaryDirectory();
            return Refuse("Cannot make a temporary folder in " +
                          (parent.empty() ? std::string("the current folder") : parent) + ": " +
                          m_privateFolder->Error() + " (--temp-dir names another folder)");
        }
        if (m_options.tempDir) {
            // A folder named for the run's files is made when it is not there yet.
            std::error_code ec;
            std::filesystem::create_directories(*m_options.tempDir, ec);
            if (!std::filesystem::is_directory(*m_options.tempDir))
                return Refuse("Cannot use " + *m_options.tempDir + " as the temporary folder" +
                              (ec ? ": " + ec.message() : std::string(": not a folder")));
        }
        int status = Step("Tavrin.Launch", [&] { return Launch(m_session); });
        // What the sections' reproduce lines name as the files read.
        m_session.inputs.profiles = m_options.profiles;
        m_session.inputs.skipMissingAlleles =
            m_options.missingAlleles == LoadProfiles::MissingAllelePolicy::Skip;
        m_session.inputs.alignLengths = m_options.alignLengths;
        m_session.inputs.sequences = m_options.sequences;
        if (status == kBatchDone && m_options.seed)
            m_session.seeding = RandomSeeding{true, *m_options.seed};
        for (auto step :
             {&Batch::SelectSpecies, &Batch::WriteProfileOptions, &Batch::LoadProfileTable,
              &Batch::LoadSequenceFiles, &Batch::LoadSingleLocusFile, &Batch::SelectWhere,
              &Batch::Select, &Batch::SetReadingFrames, &Batch::RunAnalyses}) {
            if (status != kBatchDone)
                return status;
            status = (this->*step)();
        }
        // The report is copied even after a refused analysis, so that what was done is kept.
        const int copied = CopyReport();
        return status != kBatchDone ? status : copied;
    }

private:
    // Runs one step under the error trap; maps its outcome to an exit status.
    int Step(const std::string& qualifiedName, const std::function<bool()>& fn) {
        const bool ok = TrapErrors(m_ui, qualifiedName, fn);
        if (m_ui.RuntimeErrorReported())
            return kBatchRuntimeError;
        return ok ? kBatchDone : kBatchRefused;
    }

    int Refuse(const std::string& text) {
        m_err << text << std::endl;
        return kBatchRefused;
    }

    int SelectSpecies() {
        return Step("frmSpecies.cboSpecies_Click", [&] {
            m_session.species.EnsureLoaded();
            if (!m_options.species)
                return true;
            for (const auto& s : m_session.species.SpeciesList())
                if (SameText(s, *m_options.species)) {
                    m_session.species.Select(s);
                    return true;
                }
            Refuse("Unknown species: \"" + *m_options.species + "\" is not in the settings file " +
                   m_session.ws.IniPath);
            return false;
        });
    }

    // The ST option and the maximum number of isolates are settings of the profile dialog that
    // the load uses, so they are in force before it.
    int WriteProfileOptions() {
        return Step("frmLoadProf.Form_Load", [&] {
            const std::string& ini = m_session.ws.IniPath;
            if (m_options.includeST)
                Settings::WriteIncludeST(ini, *m_options.includeST);
            if (m_options.maxIsolates)
                Settings::WriteMaxStrains(ini, *m_options.maxIsolates);
            return true;
        });
    }

    int LoadProfileTable() {
        if (!m_options.profiles)
            return kBatchDone;
        return Step("frmLoadProf.cmdOK_Click", [&] {
            Workspace& ws = m_session.ws;
            std::string text;
            if (!ReadWholeFile(*m_options.profiles, text)) {
                m_ui.ShowMessage(Messages::FileNotRead(*m_options.profiles));
                return false;
            }
            if (!FollowTableSpecies(text))
                return false;
            const bool includeST = Settings::ReadIncludeST(ws.IniPath);
            ProfileGrid grid(Settings::ReadMaxStrains(ws.IniPath),
                             ProfileGrid::HeadingsFor(ws, includeST));
            // A table cut short by the maximum number of isolates is not analysed: the run
            // stops, as its results would silently leave isolates out.
            // A table with a heading names its own ST column, whatever --st says.
            const bool loaded =
                grid.LoadText(text, m_ui) &&
                LoadProfiles::Confirm(grid, ws, grid.HasHeading() ? grid.HasStColumn() : includeST,
                                      m_ui, m_options.missingAlleles);
            // The message names the dialog's check box; here it is an option.
            if (grid.stColumnHint == ProfileGrid::StColumnHint::TickIncludeST)
                m_err << "(tavrin-batch: give --st for a profile table with an ST column)"
                      << std::endl;
            else if (grid.stColumnHint == ProfileGrid::StColumnHint::UntickIncludeST)
                m_err << "(tavrin-batch: give --no-st for a profile table without an ST column)"
                      << std::endl;
            return loaded;
        });
    }

    // A table whose heading names the loci of another species switches to it (the question is
    // printed with its answer, and the switch logged); one whose loci are those of no species
    // needs --new-species, which names the species made with them.
    bool FollowTableSpecies(const std::string& text) {
        const TableSpecies::Finding finding =
            TableSpecies::Find(text, m_session.ws, m_session.species);
        if (m_options.newSpecies && finding.kind != TableSpecies::Finding::Kind::New)
            m_err << "(tavrin-batch: --new-species " << *m_options.newSpecies
                  << " not used: the profile table's loci are those of "
                  << (finding.kind == TableSpecies::Finding::Kind::Known
                          ? finding.species
                          : m_session.ws.CurrentSpecies)
                  << ")" << std::endl;
        if (finding.kind == TableSpecies::Finding::Kind::New && !m_options.newSpecies) {
            std::string loci;
            for (const auto& locus : finding.loci)
                loci += (loci.empty() ? "" : ", ") + locus;
            Refuse("The profile table's loci (" + loci +
                   ") are not those of any species: give --new-species NAME to create a species "
                   "with them, or --species NAME for the species they belong to");
            return false;
        }
        m_ui.SetTextAnswer(m_options.newSpecies);
        return TableSpecies::Follow(finding, m_options.newSpecies.value_or(""), m_session.species,
                                    m_ui);
    }

    std::string LociOfSpecies() const {
        std::string loci;
        for (long l = 1; l <= m_session.ws.NumLoci; ++l)
            loci += (l > 1 ? ", " : "") + m_session.ws.LocusNames(l);
        return loci;
    }

    // As the sequence dialog: the files are loaded and, when they load, stored for the species.
    int LoadSequenceFiles() {
        if (m_options.sequences.empty())
            return kBatchDone;
        return Step("LoadData.LoadMultiLocus()", [&] {
            Workspace& ws = m_session.ws;
            if (static_cast<long>(m_options.sequences.size()) != ws.NumLoci) {
                Refuse("--sequences: " + std::to_string(m_options.sequences.size()) +
                       " files given for the " + std::to_string(ws.NumLoci) + " loci of " +
                       ws.CurrentSpecies + " (one file per locus, in the order " + LociOfSpecies() +
                       ")");
                return false;
            }
            return LoadData::LoadSequenceFiles(m_session, m_options.sequences,
                                               m_options.alignLengths
                                                   ? LoadData::AlignLengths::Auto
                                                   : LoadData::AlignLengths::Never);
        });
    }

    int LoadSingleLocusFile() {
        if (!m_options.singleLocus)
            return kBatchDone;
        return Step("LoadData.LoadSingleLocus()", [&] {
            const auto& [name, file] = *m_options.singleLocus;
            switch (LoadData::LoadSingleLocusFile(m_session.ws, m_ui, file, name)) {
            case LoadData::SingleLocusOutcome::Loaded:
                return true;
            case LoadData::SingleLocusOutcome::NameMissing:
                Refuse("--single-locus: a locus name is needed (NAME=FILE)");
                return false;
            case LoadData::SingleLocusOutcome::Refused:
                break;
            }
            return false;
        });
    }

    // --select-where: the isolates matching any condition exactly are selected, the others
    // deselected, as "Only these" of the isolate selection does for one condition.
    int SelectWhere() {
        if (m_options.selectWhere.empty())
            return kBatchDone;
        Workspace& ws = m_session.ws;
        if (!ws.ProfilesLoaded)
            return Refuse("--select-where needs a profile table (--profiles)");
        return Step("frmStrain.cmdOnly_Click", [&] {
            const auto unknown = Selection::SelectWhereAny(ws, m_options.selectWhere);
            if (!unknown && ws.SequencesLoaded)
                LoadData::DeselectLeftOut(ws, m_ui);
            if (!unknown)
                return true;
            std::string fields;
            for (const std::string& name : Selection::FieldNames(ws))
                fields += (fields.empty() ? "" : ", ") + name;
            Refuse("Unknown field: \"" + *unknown +
                   "\" is neither ST, a locus nor a metadata column of the profile table "
                   "(fields: " +
                   fields + ")");
            return false;
        });
    }

    // --select and --deselect act as the isolate selection does on the profile table. Without a
    // profile table they act as the allele selection does on the single-locus file, by sequence
    // name (gdh2). With both loaded they take isolate names: the isolates are the data of every
    // analysis, the sequences only of the conversions.
    int Select() {
        if (m_options.select.empty() && m_options.deselect.empty())
            return kBatchDone;
        Workspace& ws = m_session.ws;
        if (ws.ProfilesLoaded)
            return Step("frmStrain.cmdOK_Click", [&] {
                const auto unknown =
                    Selection::SelectStrains(ws, m_options.select, m_options.deselect);
                // A selection by name cannot bring back an isolate without a sequence: one that
                // carries an allele the alignment left out stays out, as the load said.
                if (!unknown && ws.SequencesLoaded)
                    LoadData::DeselectLeftOut(ws, m_ui);
                if (!unknown)
                    return true;
                Refuse("Unknown isolate: \"" + *unknown + "\" is not in the profile table" +
                       (ws.SingleLocusLoaded ? " (with a profile table loaded, --select and "
                                               "--deselect take isolate names)"
                                             : ""));
                return false;
            });
        if (ws.SingleLocusLoaded)
            return Step("frmAllele.cmdOK_Click", [&] {
                const auto unknown =
                    Selection::SelectSingleSequences(ws, m_options.select, m_options.deselect);
                if (!unknown)
                    return true;
                Refuse("Unknown sequence: \"" + *unknown + "\" is not a sequence of the " +
                       "single-locus file (" + ws.SingleLocusName + "1 to " + ws.SingleLocusName +
                       std::to_string(ws.SingleNumSeqs) + ")");
                return false;
            });
        return Refuse("--select and --deselect need a profile table (--profiles) or a "
                      "single-locus file (--single-locus)");
    }

    // As the reading-frame dialog: it opens with the stored frames, detection (or the frames
    // given) changes them, and OK stores them for the species.
    int SetReadingFrames() {
        if (!m_options.frames)
            return kBatchDone;
        return Step("frmRFrames.cmdOK_Click", [&] {
            Workspace& ws = m_session.ws;
            if (!ws.SequencesLoaded) {
                Refuse("--frames needs the allele sequences of every locus (--sequences)");
                return false;
            }
            ORFs::ReadOrfIni(ws);
            const FramesOption& frames = *m_options.frames;
            if (frames.detect) {
                ORFs::FindORF(ws, m_ui);
            } else {
                if (static_cast<long>(frames.frames.size()) != ws.NumLoci) {
                    Refuse("--frames: " + std::to_string(frames.frames.size()) +
                           " frames given for the " + std::to_string(ws.NumLoci) + " loci of " +
                           ws.CurrentSpecies + " (" + LociOfSpecies() + ")");
                    return false;
                }
                for (long l = 1; l <= ws.NumLoci; ++l)
                    ws.ReadingFrame(l) =
                        static_cast<int16_t>(frames.frames[static_cast<std::size_t>(l - 1)]);
            }
            ORFs::SetOrfIni(ws);
            return true;
        });
    }

    int RunAnalyses() {
        const AnalysisTable& table =
            m_options.analyses != nullptr ? *m_options.analyses : BatchAnalysisTable();
        for (const auto& request : m_options.runs) {
            const Analysis* analysis = FindAnalysis(table, request.name);
            if (analysis == nullptr)
                return Refuse("unknown analysis \"" + request.name + "\"");
            if (!analysis->needs.MetBy(DataState::Of(m_session.ws)))
                return Refuse(std::string("Cannot run ") + analysis->batchName +
                              ": it needs data that is not loaded (see --profiles,"
                              " --st and --sequences)");
            bool ok = !analysis->prepare || analysis->prepare(m_session);
            if (ok && !m_ui.RuntimeErrorReported())
                ok = RunGuarded(m_session, analysis->needs, analysis->qualifiedName,
                                [&] { return RunAnalysis(m_session, *analysis, request.keys); });
            if (m_ui.RuntimeErrorReported())
                return kBatchRuntimeError;
            if (!ok)
                return kBatchRefused;
        }
        return kBatchDone;
    }

    int CopyReport() {
        if (!m_options.reportCopy)
            return kBatchDone;
        std::error_code ec;
        const std::string& from = m_session.report.Path();
        if (!std::filesystem::exists(from, ec))
            return Refuse("No report to copy: no analysis has written to " + from);
        // Saved as the window saves it: the pictures and expanded views it links to go into a
        // folder beside the copy, as the temporary folder does not keep them.
        const ReportExport::Outcome saved =
            ReportExport::SaveReport(from, *m_options.reportCopy, m_session.ws.TempPath,
                                     ReportExport::ProvenanceOf(m_session.ws));
        if (!saved.saved)
            return Refuse("Cannot copy the report to " + *m_options.reportCopy + ": " +
                          (saved.failedPath == *m_options.reportCopy
                               ? saved.error
                               : saved.failedPath + ": " + saved.error));
        return kBatchDone;
    }

    const BatchOptions& m_options;
    std::ostream& m_err;
    BatchFrontend m_ui;
    // Declared before the session, so that it goes after it.
    std::optional<PrivateTempFolder> m_privateFolder;
    Session m_session;
};

} // namespace

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    Batch batch(options, out, err);
    return batch.Run();
}
