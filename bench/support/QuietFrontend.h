#pragma once

#include "core/SilentFrontend.h"

#include <string>
#include <vector>

// A Frontend for benchmarks: shows nothing, keeps the texts of the boxes that came up so that a
// benchmark can tell a run that was refused from one that did its work.
class QuietFrontend : public SilentFrontend {
public:
    std::vector<std::string> problems;

    void ShowMessage(const MessageBox& box) override { problems.push_back(box.Text()); }
    bool AskYesNo(const MessageBox&) override { return true; }
    void ReportRuntimeError(const MessageBox& report) override {
        problems.push_back(report.Text());
    }
};
