#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class ReportView;

// Find in the report: a small bar over the report view with the text to find, how many times the
// shown page holds it and which of them is marked, and buttons for the next and previous one.
// Typing finds as it goes; Enter and F3 go to the next match, Shift+Enter and Shift+F3 to the
// previous one, Esc closes the bar and takes the marks away. It searches the page the view shows:
// the report, or a followed link.
class ReportFindBar : public QWidget {
    Q_OBJECT
public:
    explicit ReportFindBar(ReportView& view, QWidget* parent = nullptr);

    // Shows the bar with its text selected, ready to be typed over.
    void Open();
    void Close();
    // The next (or previous) match of the text; opens the bar first when it is closed.
    void FindNext();
    void FindPrevious();

    QString Text() const;
    // "2 of 7", "No matches", or nothing while the text is empty.
    QString CountText() const;

signals:
    // A search has its answer (the count shows it).
    void Found(int matches, int active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Find(bool backward);
    void ShowCount(int matches, int active);

    ReportView& m_view;
    QLineEdit* m_text;
    QLabel* m_count;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_close;
    // Each answer comes from the page's process after later typing may have started another
    // search: only the answer to the last one is shown.
    int m_searches = 0;
};
