#pragma once

#include "core/Frontend.h"
#include "core/Launch.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "input/LoadData.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The largest bundled scheme: every ST of Neisseria as one isolate, with its allele sequences.
inline const std::string kScheme = std::string(TAVRIN_MLST_DATA) + "/neisseria/";
inline const std::vector<std::string> kSchemeLoci = {"abcZ", "adk",  "aroE", "fumC",
                                                     "gdh",  "pdhC", "pgm"};

inline std::vector<std::string> SchemeFiles() {
    std::vector<std::string> files;
    for (const auto& locus : kSchemeLoci)
        files.push_back(kScheme + "equal_length/" + locus + ".fas");
    return files;
}

// A session in a fresh folder (program and temporary folder in one) with the genetic code file,
// the scheme's loci, every ST as an isolate and the allele sequences loaded; removed afterwards.
struct SchemeSession {
    explicit SchemeSession(Frontend& frontend) : ui(frontend) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        folder = pattern + "/";
        std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/" + kGeneticCodeFileName,
                                   folder + kGeneticCodeFileName);
        session = std::make_unique<Session>(ui, folder, folder);
        if (!Launch(*session))
            return;
        session->species.EnsureLoaded();
        Workspace& ws = session->ws;
        ProfileGrid grid(Settings::kMaxMaxStrains, ProfileGrid::HeadingsFor(ws, true));
        if (!grid.LoadFile(kScheme + "isolates_all_sts.txt", ui) ||
            !LoadProfiles::Confirm(grid, ws, true, ui) ||
            !LoadData::LoadSequenceFiles(ws, ui, SchemeFiles()))
            return;
        ready = true;
    }
    ~SchemeSession() {
        session.reset();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }
    SchemeSession(const SchemeSession&) = delete;
    SchemeSession& operator=(const SchemeSession&) = delete;

    Frontend& ui;
    std::string folder;
    std::unique_ptr<Session> session;
    bool ready = false;
};
