#pragma once

#include "core/Frontend.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A Frontend for tests: records every message box, question, log line, status text and report
// display, so that tests can assert on the exact titles and texts. Questions are answered with
// the answer set in `answer`.
class RecordingFrontend : public Frontend {
public:
    std::vector<MessageBox> messages;
    std::vector<MessageBox> questions;
    std::vector<std::string> log;
    std::vector<std::string> statuses;
    std::vector<std::pair<std::string, std::string>> reportsShown; // path, anchor
    std::vector<MessageBox> runtimeErrors;
    std::vector<std::pair<std::string, std::string>> convertedFiles; // path, format name
    // What a test does while the viewer would be open (read the file, open a real viewer).
    std::function<void(const std::string&, const std::string&)> onConvertedFile;
    int progressMax = 0;
    int progress = 0;
    std::vector<int> progressValues; // every value set, in order
    int menuEnables = 0;
    DataState lastState; // what the latest MenuEnable was told
    int menuDisables = 0;
    int yields = 0;
    int stopAtYield = 0;
    int works = 0;
    int codonWarnings = 0;
    bool answer = false;
    // Text questions (AskText) with the proposal each offered, and the answer they all get.
    std::vector<std::pair<MessageBox, std::string>> textQuestions;
    std::optional<std::string> textAnswer;

    void ShowMessage(const MessageBox& box) override { messages.push_back(box); }
    bool AskYesNo(const MessageBox& question) override {
        questions.push_back(question);
        return answer;
    }
    std::optional<std::string> AskText(const MessageBox& question,
                                       const std::string& proposal) override {
        textQuestions.emplace_back(question, proposal);
        return textAnswer;
    }
    void Log(const std::string& line) override { log.push_back(line); }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void PlaceProgressBar(bool show) override {
        if (show)
            progress = 0;
    }
    void SetProgressMax(int max) override { progressMax = max; }
    void SetProgress(int value) override {
        progress = value;
        progressValues.push_back(value);
    }
    void ShowReport(const std::string& path, const std::string& anchor) override {
        reportsShown.emplace_back(path, anchor);
    }
    void ShowConvertedFile(const std::string& path, const std::string& formatName) override {
        convertedFiles.emplace_back(path, formatName);
        if (onConvertedFile)
            onConvertedFile(path, formatName);
    }
    void RunWork(const std::function<void()>& work) override {
        ++works;
        work();
    }
    // Counts the progress points; throws CommandStopped at the one numbered stopAtYield (1-based),
    // as the window does once the user pressed Stop.
    void Yield() override {
        if (++yields == stopAtYield)
            throw CommandStopped();
    }
    void MenuEnable(const DataState& state) override {
        ++menuEnables;
        lastState = state;
    }
    void MenuDisable() override { ++menuDisables; }
    void ReportRuntimeError(const MessageBox& report) override { runtimeErrors.push_back(report); }
    void ShowCodonWarning(Session&) override { ++codonWarnings; }

    // The titles of the message boxes shown so far, in order.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& m : messages)
            titles.push_back(m.title);
        return titles;
    }
};
