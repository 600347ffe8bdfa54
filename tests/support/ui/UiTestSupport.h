#pragma once

#include "TempDir.h"
#include "core/ui/MessagePresenter.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Records the message boxes and questions a window shows instead of waiting for a click.
class RecordingPresenter : public MessagePresenter {
public:
    std::vector<MessageBox> shown;
    std::vector<MessageBox> asked;
    bool answer = false;

    void Show(QWidget*, const MessageBox& box) override { shown.push_back(box); }
    bool Ask(QWidget*, const MessageBox& question) override {
        asked.push_back(question);
        return answer;
    }
    std::vector<std::pair<MessageBox, std::string>> textAsked; // question, proposal
    std::optional<std::string> textAnswer;
    std::optional<std::string> AskText(QWidget*, const MessageBox& question,
                                       const std::string& proposal) override {
        textAsked.emplace_back(question, proposal);
        return textAnswer;
    }
    SaveChoice AskSave(QWidget*, const MessageBox& question) override {
        asked.push_back(question);
        return saveAnswer;
    }
    SaveChoice saveAnswer = SaveChoice::Discard;
    std::vector<std::string> Titles() const;
};

// An application folder holding what the program needs beside it (the genetic code file, unless
// told otherwise) and a temporary folder, both removed after the test.
struct ProgramFolders {
    explicit ProgramFolders(bool withGeneticCode = true);
    TempDir app;
    TempDir temp;
};

// Runs `action` once a modal window named objectName is open (a dialog or a file dialog), from
// the event loop that window's exec() starts. Fails the test when none opens within a minute.
void WhenModalOpens(const char* objectName, std::function<void(QWidget*)> action);

// Chooses path in an open file dialog and accepts it, as a user typing the path would; fails the
// test (and closes the dialog) when the dialog does not take it, rather than leaving the test
// waiting on a dialog that never closes.
void ChooseInFileDialog(QWidget* dialog, const QString& path);

// The example data shipped with the program.
std::string ExampleFile(const std::string& name);

// Runs the Qt Test class named by the first argument, or every class without one.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
int RunQtTests(int argc, char** argv, const std::map<std::string, TestFactory>& tests);
