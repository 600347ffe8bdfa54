#pragma once

#include <QWidget>

class QTabWidget;
class QTextBrowser;

// The user guide: a navigation pane with the table of contents and the index beside the page
// being read. The guide is a folder of HTML pages beside the program ("help/").
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    enum class Pane { Contents, Index };

    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // Opens the introduction with the contents or the index shown beside it.
    void ShowTopic(Pane pane);

    static constexpr const char* kIntroduction = "introduction.html";
    static constexpr const char* kContents = "contents.html";
    static constexpr const char* kIndex = "keywords.html";

private:
    QString m_folder;
    QTabWidget* m_navigation;
    QTextBrowser* m_page;
};
