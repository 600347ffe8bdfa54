#pragma once

#include "core/ReportExport.h"

#include <string>

class QProgressBar;

// Saves the report page with the files it links to (ReportExport::SaveReport) on a thread of its
// own and waits for it with the window's events going on: a report over every ST of a large scheme
// carries hundreds of megabytes of pictures, which would keep the window from repainting for
// seconds. The bar (may be null) shows how many of the linked files are done and is left as it
// was found. The caller keeps the user from changing the report meanwhile.
ReportExport::Outcome SaveReportAside(const std::string& page, const std::string& destination,
                                      const std::string& tempFolder,
                                      const ReportExport::Provenance& provenance,
                                      QProgressBar* bar);
