#pragma once

#include "core/Frontend.h"

#include <QMessageBox>
#include <memory>
#include <optional>
#include <string>

class QWidget;

// The Qt box for one of the program's message boxes: its title, its lines one below the other,
// its icon and an OK button; a question gets Yes and No, with No as the default.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const MessageBox& box,
                                            bool question = false);

// Shows message boxes and asks questions. The program shows real modal boxes; tests record them
// instead, so that no box waits for a click.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void Show(QWidget* parent, const MessageBox& box) = 0;
    // True for Yes.
    virtual bool Ask(QWidget* parent, const MessageBox& question) = 0;
    // A line of text, offered with proposal; nothing on Cancel.
    virtual std::optional<std::string> AskText(QWidget* parent, const MessageBox& question,
                                               const std::string& proposal) = 0;
    // Save, Discard or Cancel, for work that would be lost.
    enum class SaveChoice { Save, Discard, Cancel };
    virtual SaveChoice AskSave(QWidget* parent, const MessageBox& question) = 0;
};

class ModalMessagePresenter : public MessagePresenter {
public:
    void Show(QWidget* parent, const MessageBox& box) override;
    bool Ask(QWidget* parent, const MessageBox& question) override;
    std::optional<std::string> AskText(QWidget* parent, const MessageBox& question,
                                       const std::string& proposal) override;
    SaveChoice AskSave(QWidget* parent, const MessageBox& question) override;
};
