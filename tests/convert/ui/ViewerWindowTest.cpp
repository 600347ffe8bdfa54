/*
 * Drives the file viewer through its real widgets. The tests cover caption, status, menus and
 * toolbar, the save and open dialogs, editing commands, saving, opening, resizing, and the
 * conversion commands that open the viewer. Fixture builds a session with a three-sequence locus
 * and a shown, non-modal viewer. Tests find its controls by object name with Get and trigger
 * actions with Run. Modal windows and file dialogs block, so each test first arranges their answer
 * with WhenModalOpens or AnswerFileDialog, and only then triggers the step that opens them.
 * NoViewerGuard catches a modal viewer that must not appear and closes it so the test can end.
 */
#include "ViewerWindowTest.h"

#include "ConvertTestData.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "UiTestSupport.h"
#include "convert/ConvertAnalyses.h"
#include "convert/ConvertFormat.h"
#include "convert/ui/ViewerWindow.h"
#include "core/CommandRunner.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <memory>

namespace {

// The conversion command as the menu runs it, with the session's recording frontend opening the
// real viewer where the window's frontend would.
void RunConversionCommand(Session& session, ConvertFormat::Format format) {
    // Every session in this file is built on a RecordingFrontend, so the cast reaches its
    // onConvertedFile hook, which here opens the real viewer on the converted file.
    auto& ui = static_cast<RecordingFrontend&>(session.ui);
    ui.onConvertedFile = [&](const std::string& path, const std::string& name) {
        ViewerWindow::View(ui, path, name, nullptr);
    };
    const char* command = format == ConvertFormat::Format::Nexus ? "nexus" : "mega";
    // QVERIFY returns from the enclosing function when it fails, which is why this helper returns
    // void.
    const Analysis* conversion = FindAnalysis(ConvertAnalyses(), command);
    QVERIFY(conversion != nullptr);
    // TrapErrors gets the qualified name that unexpectedErrorNamesTheConversion later finds in the
    // runtime error's lines.
    TrapErrors(ui, conversion->qualifiedName, [&] { return conversion->run(session, {}); });
}

template <typename W> W* Get(const QWidget& window, const char* name) {
    W* widget = window.findChild<W*>(name);
    // A missing control stops the whole run, since every caller uses the pointer at once.
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A viewer on its own, shown (not modal), with a NEXUS file written for it.
struct Fixture {
    explicit Fixture(const std::string& formatName = "NEXUS")
        : session(ui, dir.Path(), dir.Path()) {
        // The locus name holds a blank, which the written NEXUS comment shows as [gd h]; the
        // second sequence is deselected.
        SetSingleLocus(session.ws, "gd h", "/data/gdh.fas", {Bases(50), Bases(50, 1), Bases(50, 2)},
                       {2});
        viewer = std::make_unique<ViewerWindow>(ui, formatName);
        viewer->show();
        // Waiting for exposure makes later focus changes and key clicks reach a window that is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    }

    // The conversion written to name in the test folder; returns its bytes.
    std::string WriteNexus(const std::string& name) {
        if (!ConvertFormat::WriteNexus(session, dir.File(name)))
            qFatal("conversion not written");
        return dir.Read(name);
    }
    // Actions are found by object name, so one helper triggers both toolbar buttons such as "Save"
    // and menu items such as "mnuFileSave".
    void Run(const char* action) const { Get<QAction>(*viewer, action)->trigger(); }
    QPlainTextEdit* Box() const { return Get<QPlainTextEdit>(*viewer, "rtbFileViewer"); }

    TempDir dir;
    RecordingFrontend ui;
    Session session;
    std::unique_ptr<ViewerWindow> viewer;
};

// What a file dialog showed before it was answered.
struct DialogSeen {
    QString title;
    QStringList filters;
    bool opened = false;
};

// Answers the next file dialog named objectName with path, or cancels it when path is empty.
void AnswerFileDialog(const char* objectName, const QString& path, DialogSeen& seen) {
    // The callback runs when the dialog opens. seen is captured by reference, so it must outlive
    // the dialog; path is copied.
    WhenModalOpens(objectName, [path, &seen](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        seen.opened = true;
        seen.title = files->windowTitle();
        seen.filters = files->nameFilters();
        if (path.isEmpty())
            files->reject();
        else
            ChooseInFileDialog(files, path);
    });
}

// Guards a step that must not open the viewer: a viewer that opens anyway is closed again (so
// that the test fails instead of waiting forever) and reported.
class NoViewerGuard {
public:
    NoViewerGuard() {
        // The check only runs while an event loop turns, as it does inside a modal viewer's own
        // loop, so a wrongly opened viewer is still caught.
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Only a modal window named frmViewer counts; other modal windows are left alone.
            if (modal != nullptr && modal->objectName() == QLatin1String("frmViewer")) {
                m_opened = true;
                modal->close();
            }
        });
        m_timer.start();
    }
    bool Opened() const { return m_opened; }

private:
    // The timer belongs to the guard, so checking stops when the guard goes out of scope.
    QTimer m_timer;
    bool m_opened = false;
};

} // namespace

void ViewerWindowTest::opensWithCaptionStatusAndControls_data() {
    // Each row gives the format name passed to the viewer, and the caption and status text it must
    // then show.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::newRow("NEXUS") << "NEXUS"
                           << "NEXUS Format"
                           << "Output in NEXUS format.";
    QTest::newRow("MEGA") << "MEGA"
                          << "MEGA Format"
                          << "Output in MEGA format.";
}

void ViewerWindowTest::opensWithCaptionStatusAndControls() {
    QFETCH(QString, format);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    Fixture f(format.toStdString());
    const ViewerWindow& v = *f.viewer;
    QCOMPARE(v.objectName(), QStringLiteral("frmViewer"));
    QCOMPARE(v.windowTitle(), caption);
    // StatusText and the status label must agree.
    QCOMPARE(v.StatusText(), status);
    QCOMPARE(Get<QLabel>(v, "lblStatus")->text(), status);
    QVERIFY(Get<QStatusBar>(v, "stbViewer")->isVisible());
    // QFontInfo reports the font actually in use, so this checks that a fixed-pitch face was
    // found, not just asked for.
    QVERIFY(QFontInfo(f.Box()->font()).fixedPitch());
    QCOMPARE(f.Box()->lineWrapMode(), QPlainTextEdit::NoWrap);

    // Each pair is an action's object name and its text, with the ampersand marking the mnemonic.
    const std::vector<std::pair<const char*, const char*>> items = {
        {"mnuFileOpen", "&Open"},
        {"mnuFileSave", "&Save"},
        {"mnuFileClose", "&Close"},
        {"mnuFileExit", "E&xit Viewer"},
        {"mnuEditCut", "Cu&t"},
        {"mnuEditCopy", "&Copy"},
        {"mnuEditPaste", "&Paste"},
        {"mnuEditUndo", "&Undo"},
        {"mnuEditSelectAll", "Select &All"},
    };
    for (const auto& [name, text] : items)
        QCOMPARE(Get<QAction>(v, name)->text(), QString::fromLatin1(text));
    QCOMPARE(Get<QMenu>(v, "mnuFile")->title(), QStringLiteral("&File"));
    QCOMPARE(Get<QMenu>(v, "mnuEdit")->title(), QStringLiteral("&Edit"));

    QStringList buttons;
    // Separators are skipped so that only the buttons are compared, in toolbar order.
    for (QAction* a : Get<QToolBar>(v, "tbViewer")->actions())
        if (!a->isSeparator())
            buttons << a->objectName();
    QCOMPARE(buttons, (QStringList{"Open", "Save", "Cut", "Copy", "Paste", "Undo"}));
    // The button's name is the failure message, so a missing icon says which button lacks it.
    for (const QString& b : buttons)
        QVERIFY2(!Get<QAction>(v, qPrintable(b))->icon().isNull(), qPrintable(b));
}

void ViewerWindowTest::saveDialogOffersTheFormatsFiles_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("filter");
    // What a name typed without an extension is saved as.
    QTest::addColumn<QString>("savedAs");
    QTest::newRow("NEXUS") << "NEXUS"
                           << "Nexus Files (*.nex)"
                           << "typed.nex";
    QTest::newRow("MEGA") << "MEGA"
                          << "Mega Files (*.meg)"
                          << "typed.meg";
    // The FASTA row stands for a format without its own filter: All Files, and a typed name kept
    // as typed.
    QTest::newRow("any other") << "FASTA"
                               << "All Files (*)"
                               << "typed";
}

void ViewerWindowTest::saveDialogOffersTheFormatsFiles() {
    QFETCH(QString, format);
    QFETCH(QString, filter);
    QFETCH(QString, savedAs);
    Fixture f(format.toStdString());
    f.Box()->setPlainText(QStringLiteral("text"));
    DialogSeen seen;
    // Cancelled first; the title and filter are captured before the dialog is rejected.
    AnswerFileDialog("dlgSave", {}, seen);
    f.Run("Save");
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Save File"));
    QCOMPARE(seen.filters, QStringList{filter});
    // The static SaveFilter must give the same filter the dialog showed.
    QCOMPARE(ViewerWindow::SaveFilter(format.toStdString()), filter);
    // Cancelled: nothing written, nothing said.
    QVERIFY(f.ui.messages.empty());
    // An empty test folder proves nothing was written; the fixture itself writes no file.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(f.dir.Path()),
                           std::filesystem::directory_iterator()),
             0);

    const QString path = Q(f.dir.File("chosen.out"));
    AnswerFileDialog("dlgSave", path, seen);
    // The toolbar button was tried above and the menu item here, each with its own answer queued
    // first.
    f.Run("mnuFileSave");
    // The box holds one line, so saving adds one CR LF.
    QCOMPARE(f.dir.Read("chosen.out"), std::string("text\r\n"));

    // A name without an extension gets the filter's.
    AnswerFileDialog("dlgSave", Q(f.dir.File("typed")), seen);
    f.Run("mnuFileSave");
    // The name typed without an extension is checked under savedAs, which takes the filter's
    // extension or none.
    QVERIFY(f.dir.Exists(savedAs.toStdString()));
    QCOMPARE(f.dir.Read(savedAs.toStdString()), std::string("text\r\n"));
}

// What the batch tool writes, what the viewer shows and what its Save writes are the same bytes.
void ViewerWindowTest::savingAnUnchangedFileWritesItsBytes() {
    Fixture f;
    // These bytes are the reference for both what the viewer shows and what its Save writes.
    const std::string bytes = f.WriteNexus("converted.nex");
    QVERIFY(f.viewer->ShowFile(Q(f.dir.File("converted.nex"))));
    QCOMPARE(f.viewer->Text(), Q(ConvertFormat::ViewerText(bytes)));
    // The start and end show the text split into lines at CR LF, with the file's last line end
    // dropped.
    QVERIFY(f.viewer->Text().startsWith(QStringLiteral("#NEXUS\n[gd h]\n\n[File converted")));
    QVERIFY(f.viewer->Text().endsWith(QStringLiteral("\n    ;\nEND;")));
    QCOMPARE(f.viewer->StatusText(), QStringLiteral("Output in NEXUS format."));

    DialogSeen seen;
    AnswerFileDialog("dlgSave", Q(f.dir.File("saved.nex")), seen);
    f.Run("Save");
    QCOMPARE(f.dir.Read("saved.nex"), bytes);
    QVERIFY(f.ui.messages.empty());
}

void ViewerWindowTest::saveWritesTheTextAndALineBreak() {
    Fixture f;
    // Focus on the box so typed keys reach it; Select All makes the typing replace whatever the
    // box held.
    f.Box()->setFocus();
    f.Run("mnuEditSelectAll");
    QTest::keyClicks(f.Box(), QStringLiteral("#MEGA"));
    QTest::keyClick(f.Box(), Qt::Key_Return);
    QTest::keyClicks(f.Box(), QStringLiteral("Title: x"));
    QTest::keyClick(f.Box(), Qt::Key_Return);
    QVERIFY(f.viewer->SaveFile(Q(f.dir.File("typed.meg"))));
    // The empty line after the last line break is text of the box too.
    QCOMPARE(f.dir.Read("typed.meg"), std::string("#MEGA\r\nTitle: x\r\n\r\n"));

    // Close empties the box, and empty text still saves as one CR LF.
    f.Run("mnuFileClose");
    QVERIFY(f.viewer->SaveFile(Q(f.dir.File("empty.meg"))));
    QCOMPARE(f.dir.Read("empty.meg"), std::string("\r\n"));
}

void ViewerWindowTest::saveThatFailsGetsAMessage() {
    Fixture f;
    f.Box()->setPlainText(QStringLiteral("#NEXUS"));
    // A file in a folder that does not exist fails at opening; /dev/full, where present, fails at
    // writing.
    std::vector<std::string> paths = {f.dir.File("missing/x.nex")};
    if (std::filesystem::exists("/dev/full"))
        paths.push_back("/dev/full");
    for (const std::string& path : paths) {
        f.ui.messages.clear();
        QVERIFY(!f.viewer->SaveFile(Q(path)));
        QCOMPARE(f.ui.messages, std::vector<MessageBox>{Messages::FileNotSaved(path)});
        // A failed save leaves the box's text as it was.
        QCOMPARE(f.viewer->Text(), QStringLiteral("#NEXUS"));
    }
    // Save failures must come as messages, never as runtime errors.
    QVERIFY(f.ui.runtimeErrors.empty());
}

void ViewerWindowTest::openLoadsAFileAndEmptiesTheStatus() {
    Fixture f;
    f.dir.Write("other.txt", "line 1\nline 2\n");
    // Text set beforehand so a cancelled open can be seen to keep it.
    f.Box()->setPlainText(QStringLiteral("before"));

    DialogSeen seen;
    AnswerFileDialog("dlgOpen", {}, seen);
    f.Run("Open");
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Open File"));
    QCOMPARE(seen.filters, QStringList{QStringLiteral("All Files (*)")});
    // Cancelled: as before.
    QCOMPARE(f.viewer->Text(), QStringLiteral("before"));
    QCOMPARE(f.viewer->StatusText(), QStringLiteral("Output in NEXUS format."));

    AnswerFileDialog("dlgOpen", Q(f.dir.File("other.txt")), seen);
    // Opening replaces the text, drops the last line end and clears the status line.
    f.Run("mnuFileOpen");
    QCOMPARE(f.viewer->Text(), QStringLiteral("line 1\nline 2"));
    QCOMPARE(f.viewer->StatusText(), QString());
    QVERIFY(f.ui.messages.empty());
}

void ViewerWindowTest::openThatFailsKeepsTheText() {
    Fixture f;
    f.Box()->setPlainText(QStringLiteral("before"));
    // A file that does not exist gives one FileNotRead message and changes neither text nor
    // status.
    QVERIFY(!f.viewer->OpenFile(Q(f.dir.File("gone.nex"))));
    QCOMPARE(f.ui.messages, std::vector<MessageBox>{Messages::FileNotRead(f.dir.File("gone.nex"))});
    QCOMPARE(f.viewer->Text(), QStringLiteral("before"));
    QCOMPARE(f.viewer->StatusText(), QStringLiteral("Output in NEXUS format."));
}

void ViewerWindowTest::closeEmptiesTheText() {
    Fixture f;
    f.WriteNexus("c.nex");
    QVERIFY(f.viewer->ShowFile(Q(f.dir.File("c.nex"))));
    // Close empties the box, but the window stays open and the status stays as it was.
    f.Run("mnuFileClose");
    QCOMPARE(f.viewer->Text(), QString());
    QVERIFY(f.viewer->isVisible());
    QCOMPARE(f.viewer->StatusText(), QStringLiteral("Output in NEXUS format."));
}

void ViewerWindowTest::editCommandsActOnTheText() {
    Fixture f;
    f.Box()->setPlainText(QStringLiteral("#MEGA\nTitle: gdh"));
    QClipboard* clipboard = QApplication::clipboard();
    // The clipboard is cleared first so that Copy is seen to fill it.
    clipboard->clear();

    f.Run("mnuEditSelectAll");
    // selectedText marks the line break as U+2029, the paragraph separator, while the clipboard
    // below holds a plain LF.
    QCOMPARE(f.Box()->textCursor().selectedText(), QStringLiteral("#MEGA\u2029Title: gdh"));
    f.Run("Copy");
    QCOMPARE(clipboard->text(), QStringLiteral("#MEGA\nTitle: gdh"));
    f.Run("mnuEditCut");
    QCOMPARE(f.viewer->Text(), QString());
    f.Run("Undo");
    QCOMPARE(f.viewer->Text(), QStringLiteral("#MEGA\nTitle: gdh"));

    // Moving the cursor to the end makes the paste append.
    QTextCursor end = f.Box()->textCursor();
    end.movePosition(QTextCursor::End);
    f.Box()->setTextCursor(end);
    clipboard->setText(QStringLiteral("\n#gdh1"));
    f.Run("Paste");
    QCOMPARE(f.viewer->Text(), QStringLiteral("#MEGA\nTitle: gdh\n#gdh1"));
    // One Undo takes back the whole paste.
    f.Run("mnuEditUndo");
    QCOMPARE(f.viewer->Text(), QStringLiteral("#MEGA\nTitle: gdh"));
}

void ViewerWindowTest::filesThatAreNotUtf8SaveBackByteForByte() {
    Fixture f;
    // The file is not valid UTF-8; it must show as the text below and save back byte for byte, CR
    // LF included.
    const std::string latin1 = "[Caf\xE9 \xA0locus]\r\n#x\xFF\r\n";
    f.dir.Write("latin1.txt", latin1);
    QVERIFY(f.viewer->OpenFile(Q(f.dir.File("latin1.txt"))));
    QCOMPARE(f.viewer->Text(), QStringLiteral(u"[Caf\u00e9 \u00a0locus]\n#x\u00ff"));
    QVERIFY(f.viewer->SaveFile(Q(f.dir.File("latin1.out"))));
    QCOMPARE(f.dir.Read("latin1.out"), latin1);

    // A UTF-8 file that starts with a byte order mark must keep the mark and its bytes when saved.
    const std::string utf8 = "\xEF\xBB\xBF[Caf\xC3\xA9]\r\n";
    f.dir.Write("utf8.txt", utf8);
    QVERIFY(f.viewer->OpenFile(Q(f.dir.File("utf8.txt"))));
    QVERIFY(f.viewer->SaveFile(Q(f.dir.File("utf8.out"))));
    QCOMPARE(f.dir.Read("utf8.out"), utf8);
}

void ViewerWindowTest::textBoxFollowsTheWindowSize() {
    Fixture f;
    f.viewer->resize(500, 400);
    // processEvents lets the resize reach the layout before the sizes are read.
    QCoreApplication::processEvents();
    const QSize small = f.Box()->size();
    f.viewer->resize(900, 700);
    QCoreApplication::processEvents();
    // The box grows by exactly what the window grows, 400 by 300, so every pixel the window gains
    // goes to the box.
    QCOMPARE(f.Box()->width() - small.width(), 400);
    QCOMPARE(f.Box()->height() - small.height(), 300);
}

void ViewerWindowTest::exitViewerEndsTheModalWindow() {
    TempDir dir;
    RecordingFrontend ui;
    dir.Write("d.nex", "#NEXUS\r\n[distances]\r\n");
    bool modal = false;
    bool stillOpen = false;
    QString caption;
    QString text;
    // View runs the viewer modally and returns only when it closes, so all work on the open viewer
    // is queued here first and ends with Exit.
    WhenModalOpens("frmViewer", [&](QWidget* window) {
        auto* viewer = static_cast<ViewerWindow*>(window);
        modal = viewer->isModal();
        caption = viewer->windowTitle();
        text = viewer->Text();
        // Escape keeps the viewer, and the text typed in it, open.
        QTest::keyClick(Get<QPlainTextEdit>(*viewer, "rtbFileViewer"), Qt::Key_Escape);
        stillOpen = viewer->isVisible();
        // Exit closes the modal viewer and lets View return.
        Get<QAction>(*viewer, "mnuFileExit")->trigger();
    });
    QVERIFY(ViewerWindow::View(ui, dir.File("d.nex"), "NEXUS", nullptr));
    QVERIFY(modal);
    QVERIFY(stillOpen);
    QCOMPARE(caption, QStringLiteral("NEXUS Format"));
    QCOMPARE(text, QStringLiteral("#NEXUS\n[distances]"));
    // The viewer leaves the file it was given alone.
    QVERIFY(dir.Exists("d.nex"));

    // A file that cannot be read opens no window.
    NoViewerGuard guard;
    QVERIFY(!ViewerWindow::View(ui, dir.File("none.nex"), "NEXUS", nullptr));
    // The guard would have closed a viewer that opened, so Opened tells a wrongly opened viewer
    // from none at all.
    QVERIFY(!guard.Opened());
    QCOMPARE(ui.messages, std::vector<MessageBox>{Messages::FileNotRead(dir.File("none.nex"))});
}

void ViewerWindowTest::conversionShowsTheFileAndDeletesIt_data() {
    // The format travels as an int column and is cast back to the enum in the test.
    QTest::addColumn<int>("format");
    QTest::newRow("NEXUS") << int(ConvertFormat::Format::Nexus);
    QTest::newRow("MEGA") << int(ConvertFormat::Format::Mega);
}

void ViewerWindowTest::conversionShowsTheFileAndDeletesIt() {
    QFETCH(int, format);
    const auto which = static_cast<ConvertFormat::Format>(format);
    const std::string name = ConvertFormat::FormatName(which);
    TempDir dir;
    RecordingFrontend ui;
    Session session(ui, dir.Path(), dir.Path());
    SetSingleLocus(session.ws, "gdh", "/data/gdh.fas", {Bases(25), Bases(25, 1), Bases(25, 2)},
                   {2});
    QString caption;
    QString status;
    QString shown;
    std::string file;
    // The temporary file is read while the viewer is still open, because it must be gone once the
    // conversion returns, as checked below.
    WhenModalOpens("frmViewer", [&](QWidget* window) {
        auto* viewer = static_cast<ViewerWindow*>(window);
        caption = viewer->windowTitle();
        status = viewer->StatusText();
        shown = viewer->Text();
        file = dir.Read("~vext.tmp");
        viewer->close();
    });
    RunConversionCommand(session, which);
    QCOMPARE(caption, Q(name + " Format"));
    QCOMPARE(status, Q("Output in " + name + " format."));
    QCOMPARE(shown, Q(ConvertFormat::ViewerText(file)));
    // MEGA output must match MegaText exactly; for NEXUS, the taxon list holds gdh1 and gdh3 only,
    // since the second sequence is deselected.
    if (which == ConvertFormat::Format::Mega)
        QCOMPARE(file, ConvertFormat::MegaText(session.ws));
    else
        QVERIFY(shown.contains(QStringLiteral("\nTAXLABELS\n    gdh1\n    gdh3\n;\n")));
    QVERIFY(!dir.Exists("~vext.tmp"));
    // Exactly one log line, naming the source path and the format.
    QCOMPARE(ui.log,
             std::vector<std::string>{"/data/gdh.fas converted to " + name + " file format"});
    QCOMPARE(session.ws.ConvertedFormatName, name);
    QVERIFY(ui.messages.empty());
}

void ViewerWindowTest::conversionThatCannotWriteShowsNoViewer() {
    TempDir dir;
    RecordingFrontend ui;
    // The output folder gone/ does not exist, so writing ~vext.tmp there fails before any viewer
    // could open.
    Session session(ui, dir.Path(), dir.File("gone/"));
    SetSingleLocus(session.ws, "gdh", "/data/gdh.fas", {Bases(25)});
    NoViewerGuard guard;
    RunConversionCommand(session, ConvertFormat::Format::Nexus);
    QVERIFY(!guard.Opened());
    QCOMPARE(ui.messages,
             std::vector<MessageBox>{Messages::FileNotSaved(dir.File("gone/~vext.tmp"))});
    QVERIFY(ui.runtimeErrors.empty());
}

void ViewerWindowTest::unexpectedErrorNamesTheConversion() {
    for (const auto format : {ConvertFormat::Format::Nexus, ConvertFormat::Format::Mega}) {
        TempDir dir;
        RecordingFrontend ui;
        Session session(ui, dir.Path(), dir.Path());
        SetSingleLocus(session.ws, "gdh", "/data/gdh.fas", {Bases(25)});
        // Counts that disagree with the arrays: a broken data set, not a user's mistake.
        session.ws.SingleNumSeqs = 2;
        NoViewerGuard guard;
        RunConversionCommand(session, format);
        QVERIFY(!guard.Opened());
        // Exactly one runtime error per format, and the third line of its text names the
        // conversion's qualified name.
        QCOMPARE(ui.runtimeErrors.size(), std::size_t(1));
        QCOMPARE(ui.runtimeErrors[0].title, std::string("Runtime Error!"));
        QCOMPARE(ui.runtimeErrors[0].lines.at(2),
                 std::string("in sub/function ") + ConvertFormat::QualifiedName(format));
    }
}
