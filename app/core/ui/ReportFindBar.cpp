/*
 * Builds the find bar and runs the text search of whichever page the view shows, as the user types
 * or presses keys. Every search goes through Find, which takes a new number from m_searches and
 * asks the page to find the text. The page answers later from its own process, and only an answer
 * whose number still equals m_searches reaches ShowCount, which sets the count label and emits
 * Found. Close also takes a number, so an answer still on its way when the bar closes is dropped.
 * An event filter on the text field claims Enter, F3 and Esc before the window's shortcuts can.
 */
#include "core/ui/ReportFindBar.h"

#include "core/ui/ReportView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

namespace {

// With its caption too: the desktop's icon theme may have no icon of that name.
QToolButton* MakeButton(const char* objectName, const QString& caption, const char* icon,
                        const QString& toolTip) {
    // Made without a parent; adding it to the bar's layout gives it the bar as its parent.
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(objectName));
    button->setText(caption);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setToolTip(toolTip);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// The main keyboard's Return and the keypad's Enter both count.
bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ReportFindBar::ReportFindBar(ReportView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    setObjectName(QStringLiteral("barFind"));
    auto* label = new QLabel(tr("Find:"));
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("txtFind"));
    m_text->setPlaceholderText(tr("Text to find in the report"));
    m_text->setClearButtonEnabled(true);
    label->setBuddy(m_text);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("lblFindCount"));
    m_previous = MakeButton("cmdFindPrevious", tr("Previous"), "go-up",
                            tr("Previous match (Shift+Enter, Shift+F3)"));
    m_next = MakeButton("cmdFindNext", tr("Next"), "go-down", tr("Next match (Enter, F3)"));
    m_close =
        MakeButton("cmdFindClose", tr("Close"), "window-close", tr("Close the find bar (Esc)"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_count);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_close);
    setFocusProxy(m_text);

    // Every edit starts a new forward search, so the count follows the typing; clearing the field
    // reaches Find's empty-text branch, which removes the marks.
    connect(m_text, &QLineEdit::textChanged, this, [this] { Find(false); });
    connect(m_previous, &QToolButton::clicked, this, &ReportFindBar::FindPrevious);
    connect(m_next, &QToolButton::clicked, this, &ReportFindBar::FindNext);
    connect(m_close, &QToolButton::clicked, this, &ReportFindBar::Close);
    // The window's own uses of these keys (Esc stops a run) wait while the bar has the keyboard.
    m_text->installEventFilter(this);
    // The bar starts hidden; Open, FindNext and FindPrevious show it.
    setVisible(false);
}

void ReportFindBar::Open() {
    setVisible(true);
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void ReportFindBar::Close() {
    setVisible(false);
    // The marks go with the bar; the text stays for the next Find.
    ++m_searches;
    m_view.ShownPage()->findText(QString());
    m_view.setFocus();
}

void ReportFindBar::FindNext() {
    if (!isVisible())
        Open();
    Find(false);
}

void ReportFindBar::FindPrevious() {
    if (!isVisible())
        Open();
    Find(true);
}

QString ReportFindBar::Text() const {
    return m_text->text();
}

QString ReportFindBar::CountText() const {
    return m_count->text();
}

void ReportFindBar::Find(bool backward) {
    // Typing "a" then "ab" quickly gives searches 1 and 2; if the answer for 1 arrives after 2 has
    // started, 1 != m_searches and it is ignored.
    const int search = ++m_searches;
    const QString text = m_text->text();
    QWebEnginePage* page = m_view.ShownPage();
    if (text.isEmpty()) {
        // An empty search takes the marks away.
        page->findText(QString());
        ShowCount(0, 0);
        return;
    }
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    page->findText(
        text, flags,
        [bar = QPointer<ReportFindBar>(this), search](const QWebEngineFindTextResult& r) {
            if (bar && search == bar->m_searches)
                bar->ShowCount(r.numberOfMatches(), r.activeMatch());
        });
}

void ReportFindBar::ShowCount(int matches, int active) {
    // The count is blank for empty text, "No matches" for zero, otherwise the active match over
    // the total, e.g. 2 and 7 give "2 of 7".
    if (m_text->text().isEmpty())
        m_count->clear();
    else if (matches == 0)
        m_count->setText(tr("No matches"));
    else
        m_count->setText(tr("%1 of %2").arg(active).arg(matches));
    emit Found(matches, active);
}

bool ReportFindBar::eventFilter(QObject* watched, QEvent* event) {
    // Only key events of the text field are handled here; all others take the default path.
    if (watched != m_text ||
        (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
    const bool ours =
        IsEnter(key->key()) || key->key() == Qt::Key_F3 || key->key() == Qt::Key_Escape;
    if (!ours)
        return QWidget::eventFilter(watched, event);
    // A ShortcutOverride comes before the KeyPress. Accepting it keeps the window's shortcut for
    // the key (Esc stops a run) from firing, so the key arrives again as a KeyPress of the field
    // and is handled below.
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as a key press of the field, not as a shortcut of the window.
        event->accept();
        return true;
    }
    if (key->key() == Qt::Key_Escape)
        Close();
    else
        Find(shift);
    return true;
}
