/*
 * A modal Qt dialog shows a converted file in an editable, unwrapped, fixed-width text box, with
 * File and Edit menus and a toolbar built from one table. Loading goes through
 * ConvertFormat::LoadViewerFile, which normalises line breaks. Decode then reads the bytes as
 * UTF-8, or as Latin-1 after a decoding error, and records that choice in m_latin1. Saving takes
 * Text(), encodes it the same way and passes it to ConvertFormat::SaveViewerFile. Menu and toolbar
 * commands run under Trapped, so an exception becomes the runtime error report for the named
 * operation. View loads the file before it shows the dialog, and shows nothing when the load
 * fails.
 */
#include "convert/ui/ViewerWindow.h"

#include "convert/ConvertFormat.h"
#include "core/CommandRunner.h"
#include "core/Frontend.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/Icons.h"
#include "core/ui/TextConvert.h"
#include "core/ui/Units.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

// The viewer's own icons are compiled into the static GUI library, whose resources must be
// registered by hand, from outside any namespace.
static void RegisterViewerResources() {
    Q_INIT_RESOURCE(viewer);
}

namespace {

// The program's shared icons have no undo arrow: the viewer brings its own for a desktop theme
// without one.
QIcon ViewerIcon(const char* name) {
    if (QLatin1String(name) != QLatin1String("edit-undo"))
        return ThemeIcon(name);
    // The resources are registered once, on the first request for the undo icon; the language runs
    // a local static's initialiser only once.
    static const bool registered = [] {
        RegisterViewerResources();
        return true;
    }();
    (void)registered;
    // The desktop theme's own undo icon wins when it has one; the bundled SVG is only the
    // fallback.
    return QIcon::fromTheme(QStringLiteral("edit-undo"),
                            QIcon(QStringLiteral(":/viewer/edit-undo.svg")));
}

// Text files are mostly ASCII, which both encodings read alike; a file that is not UTF-8 is
// taken byte for byte so that saving it gives back the same bytes.
QString Decode(const std::string& bytes, bool& latin1) {
    // ConvertInitialBom keeps a leading byte order mark in the text as U+FEFF instead of dropping
    // it.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // A single invalid UTF-8 sequence makes the whole file be read again as Latin-1, where each
    // byte is one character.
    latin1 = utf8.hasError();
    if (latin1)
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return text;
}

// Latin-1 is used only while every character still fits in one byte; one character above U+00FF
// typed into a Latin-1 file sends the whole text through FromQt instead.
std::string Encode(const QString& text, bool latin1) {
    if (latin1) {
        bool fits = true;
        for (const QChar c : text)
            fits = fits && c.unicode() <= 0xFF;
        if (fits)
            return text.toLatin1().toStdString();
    }
    return FromQt(text);
}

} // namespace

QString ViewerWindow::Caption(const std::string& formatName) {
    return ToQt(formatName) + QStringLiteral(" Format");
}

QString ViewerWindow::OpeningStatus(const std::string& formatName) {
    return QStringLiteral("Output in ") + ToQt(formatName) + QStringLiteral(" format.");
}

// Only "NEXUS" and "MEGA" get a filter of their own; any other name offers all files.
QString ViewerWindow::SaveFilter(const std::string& formatName) {
    if (formatName == "NEXUS")
        return QStringLiteral("Nexus Files (*.nex)");
    if (formatName == "MEGA")
        return QStringLiteral("Mega Files (*.meg)");
    return QStringLiteral("All Files (*)");
}

ViewerWindow::ViewerWindow(Frontend& ui, std::string formatName, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_formatName(std::move(formatName)) {
    setObjectName(QStringLiteral("frmViewer"));
    setWindowTitle(Caption(m_formatName));
    setSizeGripEnabled(true);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("rtbFileViewer"));
    // The TypeWriter hint and fixed pitch let Qt choose another monospace font when Courier New is
    // missing.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    m_text->setFont(font);
    // Sequence blocks line up only when lines are not wrapped.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("stbViewer"));
    // The status starts with the opening text; OpenNow clears it, but ShowFile keeps it.
    m_status = new QLabel(OpeningStatus(m_formatName));
    m_status->setObjectName(QStringLiteral("lblStatus"));
    statusBar->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // BuildMenusAndToolbar appends the toolbar to this layout, so it must run before the text box
    // is added for the toolbar to sit above it.
    BuildMenusAndToolbar();
    layout->addWidget(m_text, 1);
    layout->addWidget(statusBar);
    // A starting size of 9600 by 7200 twips, converted to pixels.
    resize(Units::TwipsToPixels(9600), Units::TwipsToPixels(7200));
    m_text->setFocus();
}

void ViewerWindow::BuildMenusAndToolbar() {
    auto* menuBar = new QMenuBar;
    menuBar->setObjectName(QStringLiteral("mnuBar"));
    auto* toolBar = new QToolBar;
    toolBar->setObjectName(QStringLiteral("tbViewer"));
    toolBar->setIconSize(QSize(20, 20));

    struct MenuItem {
        const char* menu;       // menu object name
        const char* objectName; // menu item
        const char* caption;
        const char* key; // toolbar button, "" = none
        const char* icon;
        QKeySequence::StandardKey shortcut;
        std::function<void()> run;
        bool separatorBefore = false;
    };
    // Items of one menu must be consecutive, because the loop below opens a new menu whenever the
    // menu name changes; a File item placed after the Edit items would start a second menu.
    const std::vector<MenuItem> items{
        {"mnuFile", "mnuFileOpen", "&Open", "Open", "document-open", QKeySequence::Open,
         [this] { ChooseAndOpen(); }},
        {"mnuFile", "mnuFileSave", "&Save", "Save", "document-save", QKeySequence::Save,
         [this] { ChooseAndSave(); }},
        {"mnuFile", "mnuFileClose", "&Close", "", "", QKeySequence::UnknownKey,
         [this] { CloseText(); }},
        {"mnuFile", "mnuFileExit", "E&xit Viewer", "", "", QKeySequence::UnknownKey,
         [this] { reject(); }, true},
        {"mnuEdit", "mnuEditCut", "Cu&t", "Cut", "edit-cut", QKeySequence::Cut,
         [this] { m_text->cut(); }},
        {"mnuEdit", "mnuEditCopy", "&Copy", "Copy", "edit-copy", QKeySequence::Copy,
         [this] { m_text->copy(); }},
        {"mnuEdit", "mnuEditPaste", "&Paste", "Paste", "edit-paste", QKeySequence::Paste,
         [this] { m_text->paste(); }},
        {"mnuEdit", "mnuEditUndo", "&Undo", "Undo", "edit-undo", QKeySequence::Undo,
         [this] { m_text->undo(); }},
        {"mnuEdit", "mnuEditSelectAll", "Select &All", "", "", QKeySequence::SelectAll,
         [this] { m_text->selectAll(); }, true},
    };
    QMenu* menu = nullptr;
    for (const MenuItem& c : items) {
        // A new menu starts for the first item and at each change of menu name; the item's menu
        // field is compared with the current menu's object name.
        if (menu == nullptr || menu->objectName() != QLatin1String(c.menu)) {
            const bool file = QLatin1String(c.menu) == QLatin1String("mnuFile");
            // Any menu name other than mnuFile gets the Edit caption.
            menu = menuBar->addMenu(file ? QStringLiteral("&File") : QStringLiteral("&Edit"));
            menu->setObjectName(QLatin1String(c.menu));
            // The toolbar separator splits the File buttons from the Edit buttons.
            if (!file)
                toolBar->addSeparator();
        }
        if (c.separatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(QString::fromLatin1(c.caption));
        action->setObjectName(QLatin1String(c.objectName));
        // Close and Exit Viewer carry UnknownKey, so they get no shortcut.
        if (c.shortcut != QKeySequence::UnknownKey)
            action->setShortcuts(c.shortcut);
        // The menu entry and its toolbar button are connected separately to the same callback.
        connect(action, &QAction::triggered, this, c.run);
        // An empty key means the item appears only in the menu, as with Close, Exit Viewer and
        // Select All.
        if (*c.key != '\0') {
            QAction* button = toolBar->addAction(ViewerIcon(c.icon), QString::fromLatin1(c.key));
            button->setObjectName(QLatin1String(c.key));
            connect(button, &QAction::triggered, this, c.run);
        }
    }
    // The menu bar is placed above the layout's contents; the toolbar is appended as the next
    // widget.
    layout()->setMenuBar(menuBar);
    layout()->addWidget(toolBar);
}

bool ViewerWindow::Trapped(const char* operation, const std::function<bool()>& fn) {
    return TrapErrors(m_ui, operation, fn);
}

// On a read failure, LoadViewerFile has already shown its message, and the text box and m_latin1
// are left unchanged.
bool ViewerWindow::Load(const QString& path) {
    std::string bytes;
    if (!ConvertFormat::LoadViewerFile(PathFromQt(path), bytes, m_ui))
        return false;
    // m_latin1 is set again on each successful load, so a later save follows the encoding of the
    // last file read.
    m_text->setPlainText(Decode(bytes, m_latin1));
    return true;
}

// No error trap here: an exception rises to whoever called ShowFile or View.
bool ViewerWindow::ShowFile(const QString& path) {
    return Load(path);
}

bool ViewerWindow::OpenFile(const QString& path) {
    // It uses the same operation names as the menu commands, so a direct call and a menu choice
    // report errors alike.
    return Trapped("frmViewer.mnuFileOpen_Click", [&] { return OpenNow(path); });
}

bool ViewerWindow::SaveFile(const QString& path) {
    return Trapped("frmViewer.mnuFileSave_Click", [&] { return SaveNow(path); });
}

bool ViewerWindow::OpenNow(const QString& path) {
    if (!Load(path))
        return false;
    m_status->clear();
    return true;
}

bool ViewerWindow::SaveNow(const QString& path) {
    // CloseText does not reset m_latin1, so text typed after Close is saved with the last loaded
    // file's encoding.
    return ConvertFormat::SaveViewerFile(PathFromQt(path), Encode(Text(), m_latin1), m_ui);
}

void ViewerWindow::CloseText() {
    m_text->clear();
}

// Cancelling a file dialog does nothing.
void ViewerWindow::ChooseAndOpen() {
    // The trap's result is dropped; a failed load or save has already shown its own message.
    Trapped("frmViewer.mnuFileOpen_Click", [&] {
        const auto path = FileDialogs::ChooseFileToOpen(this, QStringLiteral("Open File"),
                                                        QStringLiteral("All Files (*)"));
        return path && OpenNow(*path);
    });
}

void ViewerWindow::ChooseAndSave() {
    Trapped("frmViewer.mnuFileSave_Click", [&] {
        const auto path = FileDialogs::ChooseFileToSave(this, QStringLiteral("Save File"),
                                                        SaveFilter(m_formatName));
        return path && SaveNow(*path);
    });
}

// The raw text keeps what the plain-text view would change (non-breaking spaces become blanks
// there); only the block separators become line breaks.
QString ViewerWindow::Text() const {
    // Without the loop below, SavedFileText would find no LF between blocks and would write the
    // whole text as one line.
    QString text = m_text->document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return text;
}

void ViewerWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape is swallowed; Escape with a modifier, and every other key, go through
    // QDialog's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString ViewerWindow::StatusText() const {
    return m_status->text();
}

bool ViewerWindow::View(Frontend& ui, const std::string& path, const std::string& formatName,
                        QWidget* parent) {
    // The viewer lives on the stack, and exec blocks until the user closes it.
    ViewerWindow viewer(ui, formatName, parent);
    // When the file cannot be read, the dialog is never shown and false is returned.
    if (!viewer.ShowFile(PathToQt(path)))
        return false;
    viewer.exec();
    return true;
}
