#pragma once

#include "core/Frontend.h"

#include <functional>
#include <string>

// A Frontend that shows nothing and answers every question No (or cancels it): for checks run on
// data the user has not asked to load, and the base of front ends that keep only some of what they
// are told.
class SilentFrontend : public Frontend {
public:
    void ShowMessage(const MessageBox&) override {}
    bool AskYesNo(const MessageBox&) override { return false; }
    std::optional<std::string> AskText(const MessageBox&, const std::string&) override {
        return std::nullopt;
    }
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
    void ReportRuntimeError(const MessageBox&) override {}
};
