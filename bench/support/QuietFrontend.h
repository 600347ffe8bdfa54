#pragma once

#include "core/Frontend.h"

#include <string>
#include <vector>

// A Frontend for benchmarks: shows nothing, keeps the texts of the boxes that came up so that a
// benchmark can tell a run that was refused from one that did its work.
class QuietFrontend : public Frontend {
public:
    std::vector<std::string> problems;

    void ShowMessage(const MessageBox& box) override { problems.push_back(box.Text()); }
    bool AskYesNo(const MessageBox&) override { return true; }
    void Log(const std::string&) override {}
    void SetStatus(const std::string&) override {}
    void PlaceProgressBar(bool) override {}
    void SetProgressMax(int) override {}
    void SetProgress(int) override {}
    void ShowReport(const std::string&, const std::string&) override {}
    void ShowConvertedFile(const std::string&, const std::string&) override {}
    void RunWork(const std::function<void()>& work) override { work(); }
    void Yield() override {}
    void MenuEnable(const DataState&) override {}
    void MenuDisable() override {}
    void ShowCodonWarning(Session&) override {}
    void ReportRuntimeError(const MessageBox& report) override {
        problems.push_back(report.Text());
    }
};
