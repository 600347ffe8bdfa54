#pragma once

#include "core/SilentFrontend.h"

#include <string>
#include <vector>

// The Frontend of the fuzzers: keeps the message boxes and log lines of one input so that a
// fuzzer can check them, answers every question with `answer`, and treats a runtime error report
// as a finding (no fuzzer goes through the command wrapper, so nothing should report one).
class FuzzFrontend : public SilentFrontend {
public:
    std::vector<MessageBox> messages;
    std::vector<std::string> log;
    bool answer = true;

    void ShowMessage(const MessageBox& box) override { messages.push_back(box); }
    bool AskYesNo(const MessageBox&) override { return answer; }
    void Log(const std::string& line) override { log.push_back(line); }
    void ReportRuntimeError(const MessageBox& report) override;

    void Reset() {
        messages.clear();
        log.clear();
    }
    // The title of the last message box, "" when none was shown.
    std::string LastTitle() const { return messages.empty() ? "" : messages.back().title; }
};
