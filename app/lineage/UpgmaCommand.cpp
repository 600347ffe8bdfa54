/*
 * Runs a UPGMA cluster analysis of the selected strains and adds the tree to the report. CalcUPGMA
 * builds the distance triangle and the joins, makes a drawn label and a plain name for each
 * strain, and saves the tree picture under a temporary base name. It then writes a Newick file
 * beside the picture, adds both to the report, and can copy the Newick file to a path the user
 * named. RunWithSettingKeys lays key/value settings over the workspace defaults and checks them
 * before CalcUPGMA runs.
 */
#include "core/Html.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SettingKeys.h"
#include "lineage/SelectedProfiles.h"
#include "lineage/UPGMA.h"
#include "platform/Metafile.h"
#include "platform/SafeFile.h"
#include "platform/TempFiles.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>

namespace UPGMA {

namespace {

// Creates or truncates the file and writes the bytes unchanged. The stream state after close
// reflects a failed open, write or close, so false means the file may be missing or partial.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

// Succeeds only when SafeFile::Copy reports no problem text.
bool CopyTo(const std::string& from, const std::string& to) {
    return SafeFile::Copy(from, to).empty();
}

} // namespace

// Returns false when nothing is selected, memory runs out, the picture is not saved, or the Newick
// file is not written or copied. The report gets the tree whenever the picture is saved, even when
// a later Newick step fails.
bool CalcUPGMA(Session& session, const UpgmaOptions& options) {
    Workspace& ws = session.ws;
    Report& report = session.report;
    Frontend& ui = session.ui;

    const SelectedProfiles profiles = SelectProfiles(ws);
    const int n = profiles.Size();
    if (n == 0) {
        ui.ShowMessage(Messages::NoStrainsSelected());
        return false;
    }

    std::vector<Join> joins;
    try {
        DistanceTriangle distances = DisMat(ws, profiles, ui);
        joins = Cluster(distances, ui);
    } catch (const std::bad_alloc&) {
        // A selection too large for this computer is the user's to change, not a fault.
        ui.SetProgress(0);
        // Clears the progress and status left behind by the interrupted distance or clustering
        // step.
        ui.SetStatus("");
        // Size of the n(n-1)/2 float triangle, worked in double so a large n cannot overflow int.
        // For 20000 strains that is 199,990,000 entries times 4 bytes, shown as 800 MB.
        const auto bytes = static_cast<double>(n) * (n - 1) / 2 * sizeof(float);
        ui.ShowMessage(Messages::NotEnoughMemoryForTree(n, std::lround(bytes / 1e6)));
        return false;
    }

    // Labels are what the picture shows; names go into the Newick text. Both follow
    // profiles.strains, so entry i is node i+1 in the joins.
    std::vector<std::string> labels;
    std::vector<std::string> names;
    labels.reserve(static_cast<std::size_t>(n));
    names.reserve(static_cast<std::size_t>(n));
    for (const int s : profiles.strains) {
        labels.push_back(TreeLabel(ws, s, options));
        names.push_back(ws.StrainName(s));
    }

    ui.SetStatus("Drawing tree ...");
    // No name means nothing is drawn, and the metafile error is shown.
    const auto base = TempFiles::GenTempName(ws.TempPath);
    bool drawn = false;
    if (base) {
        Gdi::Metafile mf;
        DrawTree(mf, labels, joins);
        drawn = mf.Save(*base, TreeFrame(n, TreeWidth(labels)));
        // The name is given back only when nothing was saved under it.
        if (!drawn)
            TempFiles::ReleaseName(*base);
    }
    bool ok = drawn;
    if (!drawn) {
        ui.ShowMessage(Messages::ErrorCreatingMetafile());
    } else {
        // Shares the picture's base name, so the tree's two files sit side by side.
        const std::string newick = *base + ".nwk";
        const bool newickWritten = WriteText(newick, NewickTree(names, joins));
        TempFiles::ReleaseName(*base);
        if (!newickWritten)
            ui.ShowMessage(Messages::FileNotSaved(newick));

        // UpdateWeb gets the same anchor as the heading.
        const std::string anchor = report.NewAnchor();
        report.AddHTML("<h3>UPGMA Tree</h3>", anchor);
        report.AddHTML(Report::StrainsSelectedHeading(ws));
        // Paths are escaped because they go into HTML attributes.
        report.AddHTML("<img src=\"" + HtmlEscape(*base + ".svg") + "\">");
        if (newickWritten)
            report.AddHTML("<br><a href=\"" + HtmlEscape(newick) +
                           "\">Newick file of this tree</a>");
        report.AddHTML("<br>");
        report.AddHTML("<hr>");
        report.UpdateWeb(anchor);

        // Copies only when a target was asked for and the Newick file exists. A failed copy makes
        // the result false but leaves the report entry in place.
        if (options.newick && newickWritten && !CopyTo(newick, *options.newick)) {
            ui.ShowMessage(Messages::FileNotSaved(*options.newick));
            ok = false;
        }
        // A Newick file that was not written also fails the run, even though its message was
        // already shown.
        ok = ok && newickWritten;
    }
    // Reached on every path after the memory check, including a failed drawing.
    ui.SetProgress(0);
    ui.SetStatus("");
    ui.Log("UPGMA cluster analysis performed (" + std::to_string(n) + " isolates).");
    return ok;
}

// Defaults come first, so the keys override only what they name.
bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    UpgmaOptions options = DefaultOptions(session.ws);
    SettingValue::RequireChecked("UPGMA", ApplySettingKeys(keys, options));
    return CalcUPGMA(session, options);
}

} // namespace UPGMA
