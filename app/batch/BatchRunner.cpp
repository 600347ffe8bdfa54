#include "batch/BatchRunner.h"

#include "batch/BatchAnalyses.h"
#include "batch/BatchFrontend.h"
#include "core/CommandRunner.h"
#include "core/Launch.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "platform/AppPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

namespace {

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

class Batch {
public:
    Batch(const BatchOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_err(err), m_ui(out, err),
          m_session(m_ui,
                    AppPaths::WithTrailingSlash(
                        options.appDir.value_or(AppPaths::ApplicationDirectory())),
                    options.tempDir ? AppPaths::WithTrailingSlash(*options.tempDir)
                                    : AppPaths::TemporaryDirectory()) {}

    int Run() {
        int status = Step("Tavrin.Launch", [&] { return Launch(m_session); });
        if (status == kBatchDone && m_options.seed)
            m_session.seeding = RandomSeeding{true, *m_options.seed};
        for (auto step : {&Batch::SelectSpecies, &Batch::WriteProfileOptions,
                          &Batch::LoadProfileTable, &Batch::SelectIsolates, &Batch::RunAnalyses}) {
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
            const bool includeST = Settings::ReadIncludeST(ws.IniPath);
            ProfileGrid grid(Settings::ReadMaxStrains(ws.IniPath),
                             ProfileGrid::HeadingsFor(ws, includeST));
            // A table cut short by the maximum number of isolates is not analysed: the run
            // stops, as its results would silently leave isolates out.
            if (!grid.LoadFile(*m_options.profiles, m_ui))
                return false;
            return LoadProfiles::Confirm(grid, ws, includeST, m_ui);
        });
    }

    int SelectIsolates() {
        if (m_options.select.empty() && m_options.deselect.empty())
            return kBatchDone;
        return Step("frmStrain.cmdOK_Click", [&] {
            Workspace& ws = m_session.ws;
            if (!ws.ProfilesLoaded) {
                Refuse("--select and --deselect need a profile table (--profiles)");
                return false;
            }
            auto find = [&](const std::string& name) -> int {
                for (int s = 1; s <= ws.NumStrains; ++s)
                    if (SameText(ws.StrainName(s), name))
                        return s;
                return 0;
            };
            if (!m_options.select.empty())
                ws.StrainSelected.Fill(false);
            for (const auto* names : {&m_options.select, &m_options.deselect})
                for (const auto& name : *names) {
                    const int s = find(name);
                    if (s == 0) {
                        Refuse("Unknown isolate: \"" + name + "\" is not in the profile table");
                        return false;
                    }
                    ws.StrainSelected(s) = names == &m_options.select;
                }
            return true;
        });
    }

    int RunAnalyses() {
        for (const auto& request : m_options.runs) {
            const BatchAnalysis* analysis = FindBatchAnalysis(request.name);
            if (!IsCommandEnabled(analysis->command, m_session.ws))
                return Refuse(std::string("Cannot run ") + analysis->name +
                              ": it needs data that is not loaded (see --profiles"
                              " and --st)");
            const bool ok = RunGuarded(m_session, analysis->command, analysis->qualifiedName,
                                       [&] { return analysis->run(m_session, request); });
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
        std::filesystem::copy_file(from, *m_options.reportCopy,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec)
            return Refuse("Cannot copy the report to " + *m_options.reportCopy + ": " +
                          ec.message());
        return kBatchDone;
    }

    const BatchOptions& m_options;
    std::ostream& m_err;
    BatchFrontend m_ui;
    Session m_session;
};

} // namespace

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    Batch batch(options, out, err);
    return batch.Run();
}
