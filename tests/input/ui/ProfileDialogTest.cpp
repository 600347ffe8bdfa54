/*
 * Drives ProfileDialog through its real widgets: the grid where isolates' names, optional STs and
 * alleles are typed, pasted or opened before OK loads them into the session's workspace. The
 * Fixture writes a fresh settings file with the maximum number of isolates and the IncludeST
 * option, loads the species and shows the dialog; its helpers reach controls by object name, read
 * cells and send keys. Tests check the grid, the settings file, the workspace and what
 * RecordingFrontend recorded. Modal file and text dialogs are answered by callbacks given to
 * WhenModalOpens before the action that opens them.
 */
#include "ProfileDialogTest.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "UiTestSupport.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "input/ui/ProfileDialog.h"
#include "input/ui/ProfileTableView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

namespace {

// A profile dialog for the default species (seven loci) on a fresh settings file.
struct Fixture {
    // The settings must be on disk before the dialog is built, since the dialog reads them when it
    // opens. session is initialised from ui and dir, which are declared before it and so are built
    // first.
    explicit Fixture(const std::string& includeST = "No", int maxStrains = 20)
        : session(ui, dir.Path(), dir.Path()) {
        Settings::CreateWithDefaults(session.ws.IniPath);
        Settings::WriteMaxStrains(session.ws.IniPath, maxStrains);
        IniFile::INISetValue(session.ws.IniPath, "IncludeST", "Value", includeST);
        session.species.EnsureLoaded();
        dialog = std::make_unique<ProfileDialog>(session);
        dialog->show();
        // Waiting until the window is exposed lets key and mouse events reach a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // qFatal stops the run when a control is missing, so a renamed object fails at once instead of
    // through a null pointer.
    template <typename W> W* Get(const char* name) const {
        W* widget = dialog->findChild<W*>(name);
        if (widget == nullptr)
            qFatal("no control %s", name);
        return widget;
    }
    ProfileTableView* Grid() const { return Get<ProfileTableView>("grdProfiles"); }
    // Rows are counted from 1, as in the grid's own Set and CurrentRow, and columns from 0 with
    // the name column at 0, so the model index takes row - 1.
    QString Cell(int row, int col) const {
        return Grid()->model()->index(row - 1, col).data().toString();
    }
    QString Heading(int col) const {
        return Grid()->model()->headerData(col, Qt::Horizontal).toString();
    }
    // The open cell editor (closed ones linger hidden until deleted).
    QLineEdit* Editor() const {
        // Returns the first visible editor, or nullptr when none is open.
        for (QLineEdit* e : Grid()->findChildren<QLineEdit*>("txtCellEditor"))
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // A key in the open editor; the editor hands its text over from the event loop.
    void EditorKey(Qt::Key key) const {
        // processEvents lets that hand-over run before the test reads the cell.
        QTest::keyClick(Editor(), key);
        QCoreApplication::processEvents();
    }
    // Types into the grid as a user does: the first key opens the editor, the rest go to it.
    void TypeInCell(const QString& text) const {
        // The first character goes to the grid, which opens the editor with it; Editor() is looked
        // up only after that key.
        QTest::keyClicks(Grid(), text.left(1));
        QTest::keyClicks(Editor(), text.mid(1));
    }
    // Rows are 1-based and columns 0-based, as in Cell. Setting the current cell first and then
    // selecting with ClearAndSelect leaves exactly the rectangle selected, with its top-left cell
    // current, which is where a paste starts.
    void Select(int top, int left, int bottom, int right) const {
        auto* model = Grid()->model();
        Grid()->setCurrentIndex(model->index(top - 1, left));
        Grid()->selectionModel()->select(
            QItemSelection(model->index(top - 1, left), model->index(bottom - 1, right)),
            QItemSelectionModel::ClearAndSelect);
    }
    // Actions are found by object name; the tests use both the menu names (mnuEditCopy) and
    // shorter ones (Cut, Paste).
    void Run(const char* action) const { Get<QAction>(action)->trigger(); }
    std::string Ini(const char* section, const char* key) const {
        return IniFile::IniGetValue(session.ws.IniPath, section, key, "<none>");
    }

    TempDir dir;
    RecordingFrontend ui;
    Session session;
    std::unique_ptr<ProfileDialog> dialog;
};

// Nine fields per line (name, ST, seven alleles) with CR LF endings, so the text fits the grid
// only with the ST option on.
const char* kTwoIsolates = "NM1\t3\t1\t2\t3\t4\t5\t6\t7\r\nNM2\t4\t2\t2\t3\t4\t5\t6\t8\r\n";

} // namespace

void ProfileDialogTest::opensWithTheSettings() {
    // "Yes" and 30 give a ticked box, 30 rows and 9 columns: name, ST and the seven loci, ending
    // with pgm.
    Fixture f("Yes", 30);
    QVERIFY(f.Get<QCheckBox>("chkST")->isChecked());
    QCOMPARE(f.Get<QCheckBox>("chkST")->text(), QStringLiteral("Include &Sequence Types"));
    QCOMPARE(f.Grid()->model()->rowCount(), 30);
    QCOMPARE(f.Grid()->model()->columnCount(), 9);
    QCOMPARE(f.Heading(0), QStringLiteral("Isolate"));
    QCOMPARE(f.Heading(1), QStringLiteral("ST"));
    QCOMPARE(f.Heading(8), QStringLiteral("pgm"));
    QCOMPARE(f.Get<QLineEdit>("txtMaxNumStrains")->text(), QStringLiteral("30"));
    QCOMPARE(f.Get<QScrollBar>("VScrollMax")->value(), 30);
    QCOMPARE(f.Get<QLabel>("lblStatus")->text(), ProfileDialog::StatusHint());
    QCOMPARE(f.Get<QLabel>("lblSpecies")->text(),
             QStringLiteral("Species: Neisseria meningitidis"));
    // The dialog opens with row 1's name cell current.
    QCOMPARE(f.Grid()->CurrentRow(), 1);
    QCOMPARE(f.Grid()->CurrentColumn(), 0);
}

void ProfileDialogTest::stOptionRelayoutsAndKeepsCells() {
    Fixture f;
    QCOMPARE(f.Grid()->model()->columnCount(), 8);
    // The cells are set in the 8-column layout. After ticking they stay at the same column
    // numbers, so column 1 now sits under ST and column 8, the new last locus, is empty.
    f.dialog->Grid().Set(1, 1, "3");
    f.dialog->Grid().Set(1, 7, "7");
    f.Get<QCheckBox>("chkST")->click();
    // The box writes the option to the settings at once.
    QCOMPARE(f.Ini("IncludeST", "Value"), std::string("Yes"));
    QCOMPARE(f.Grid()->model()->columnCount(), 9);
    QCOMPARE(f.Heading(1), QStringLiteral("ST"));
    QCOMPARE(f.Cell(1, 1), QStringLiteral("3"));
    QCOMPARE(f.Cell(1, 7), QStringLiteral("7"));
    QCOMPARE(f.Cell(1, 8), QString());
    // The data set's own option changes only with a loaded table.
    QVERIFY(!f.session.ws.IncludeST);

    f.Get<QCheckBox>("chkST")->click();
    QCOMPARE(f.Ini("IncludeST", "Value"), std::string("No"));
    QCOMPARE(f.Grid()->model()->columnCount(), 8);
    QCOMPARE(f.Heading(1), QStringLiteral("abcZ"));
}

// Each row gives the key pressed on a current cell holding "old" and the text the editor opens
// with: a character replaces the text, Backspace empties it, and Space and Enter open the editor
// on the text.
void ProfileDialogTest::typingOpensTheEditor_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("editorText");
    QTest::newRow("printable character") << int(Qt::Key_A) << "a";
    QTest::newRow("digit") << int(Qt::Key_5) << "5";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "";
    QTest::newRow("space") << int(Qt::Key_Space) << "old";
    QTest::newRow("enter") << int(Qt::Key_Return) << "old";
}

void ProfileDialogTest::typingOpensTheEditor() {
    QFETCH(int, key);
    QFETCH(QString, editorText);
    Fixture f;
    f.dialog->Grid().Set(2, 3, "old");
    f.Grid()->SetCurrentCell(2, 3);
    f.Grid()->setFocus();
    // The key goes to the grid itself, not to an editor, since none is open yet.
    QTest::keyClick(f.Grid(), static_cast<Qt::Key>(key), Qt::NoModifier);
    QVERIFY(f.Editor() != nullptr);
    QCOMPARE(f.Editor()->text(), editorText);
    // The cell itself changes only when the editor keeps its text.
    QCOMPARE(f.Cell(2, 3), QStringLiteral("old"));
}

void ProfileDialogTest::editorKeys() {
    Fixture f;
    // Starts on row 1's name cell.
    f.Grid()->SetCurrentCell(1, 0);
    f.Grid()->setFocus();

    // Enter keeps the text.
    f.TypeInCell(QStringLiteral("NM1"));
    f.EditorKey(Qt::Key_Return);
    QCOMPARE(f.Cell(1, 0), QStringLiteral("NM1"));

    // Escape drops it.
    f.TypeInCell(QStringLiteral("zz"));
    f.EditorKey(Qt::Key_Escape);
    QCOMPARE(f.Cell(1, 0), QStringLiteral("NM1"));

    // Arrows keep it and move one cell that way, staying inside the grid.
    f.TypeInCell(QStringLiteral("12"));
    f.EditorKey(Qt::Key_Right);
    QCOMPARE(f.Cell(1, 0), QStringLiteral("12"));
    QCOMPARE(f.Grid()->CurrentColumn(), 1);
    // After the Right arrow the current cell is (1, 1), where "4" goes.
    f.TypeInCell(QStringLiteral("4"));
    f.EditorKey(Qt::Key_Down);
    QCOMPARE(f.Cell(1, 1), QStringLiteral("4"));
    QCOMPARE(f.Grid()->CurrentRow(), 2);
    // Space opens the editor on row 2's empty cell, so Up keeps nothing new and moves to row 1;
    // the second Up, pressed on row 1, must leave the current row at 1.
    QTest::keyClick(f.Grid(), Qt::Key_Space);
    f.EditorKey(Qt::Key_Up);
    QTest::keyClick(f.Grid(), Qt::Key_Space);
    f.EditorKey(Qt::Key_Up);
    QCOMPARE(f.Grid()->CurrentRow(), 1);

    // A double click (after the click that makes the cell current) opens the editor on the
    // cell's text.
    const QRect cell = f.Grid()->visualRect(f.Grid()->model()->index(0, 1));
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    QVERIFY(f.Editor() != nullptr);
    QCOMPARE(f.Editor()->text(), QStringLiteral("4"));
}

void ProfileDialogTest::clipboardCommands() {
    Fixture f;
    QClipboard* clipboard = QApplication::clipboard();
    f.dialog->Grid().Set(1, 0, "a");
    f.dialog->Grid().Set(1, 1, "b");
    f.dialog->Grid().Set(2, 0, "c");
    // Rows 1 and 2, columns 0 and 1; cell (2, 1) is empty.
    f.Select(1, 0, 2, 1);
    f.Run("mnuEditCopy");
    // Cells are joined by tabs and rows by CR LF, with none after the last row; the empty cell
    // gives the trailing tab.
    QCOMPARE(clipboard->text(), QStringLiteral("a\tb\r\nc\t"));

    // Cut copies as Copy does and then empties the cells.
    f.Run("Cut");
    QCOMPARE(clipboard->text(), QStringLiteral("a\tb\r\nc\t"));
    QCOMPARE(f.Cell(1, 0), QString());
    QCOMPARE(f.Cell(2, 0), QString());

    // Paste at the current cell; a lone LF ends a row too.
    f.Select(3, 2, 3, 2);
    // The CR LF at the end makes no extra row, so row 5 stays empty.
    clipboard->setText(QStringLiteral("x\ty\nz\tw\r\n"));
    f.Run("mnuEditPaste");
    QCOMPARE(f.Cell(3, 2), QStringLiteral("x"));
    QCOMPARE(f.Cell(3, 3), QStringLiteral("y"));
    QCOMPARE(f.Cell(4, 2), QStringLiteral("z"));
    QCOMPARE(f.Cell(4, 3), QStringLiteral("w"));
    QCOMPARE(f.Cell(5, 2), QString());

    // Delete clears the selection without touching the clipboard and shows no message.
    clipboard->setText(QStringLiteral("kept"));
    f.Select(3, 2, 4, 3);
    f.Run("Delete");
    QCOMPARE(f.Cell(3, 2), QString());
    QCOMPARE(f.Cell(4, 3), QString());
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));
    QVERIFY(f.ui.messages.empty());
}

void ProfileDialogTest::pasteBeyondTheGridIsUndone() {
    // "No" gives 8 columns, 0 to 7, and 3 rows, so a paste at column 6 has room for two fields per
    // row.
    Fixture f("No", 3);
    f.dialog->Grid().Set(2, 6, "typed");
    f.dialog->Grid().Set(3, 6, "also typed");
    f.Select(2, 6, 2, 6);
    // Three rows from row 2 of a three-row grid: the last one does not fit.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n5\t6\r\n"));
    f.Run("Paste");
    // The refused paste changes no cell, not even those that would fit in rows 2 and 3.
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"Invalid paste operation!"});
    QCOMPARE(f.Cell(2, 6), QStringLiteral("typed"));
    QCOMPARE(f.Cell(3, 6), QStringLiteral("also typed"));
    QCOMPARE(f.Cell(2, 7), QString());
    QCOMPARE(f.Cell(3, 7), QString());
    // Too wide is refused the same way.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3"));
    // From column 6, three fields need a column 8, which does not exist.
    f.Run("Paste");
    QCOMPARE(f.ui.messages.size(), std::size_t(2));
    QCOMPARE(f.Cell(2, 6), QStringLiteral("typed"));
}

void ProfileDialogTest::maximumNumberOfIsolates() {
    Fixture f("No", 20);
    auto* field = f.Get<QLineEdit>("txtMaxNumStrains");
    auto* spin = f.Get<QScrollBar>("VScrollMax");
    // Row 15 is lost when the maximum falls to 12 below.
    f.dialog->Grid().Set(15, 0, "late row");

    // typed is entered after selecting the field's text, shownWhileTyping is the text before
    // Return, and rows is the row count after Return, which the field, the scroll bar and the
    // settings also show.
    struct Step {
        const char* typed;
        const char* shownWhileTyping;
        int rows;
    };
    // 99999 is cut to 32766 while typing, and 1234567 stops at five digits, 12345. "1" leaves 12
    // rows, and the field goes back to 12.
    const Step steps[] = {
        {"12a", "12", 12},           // only digits are kept
        {"1", "1", 12},              // below 2: nothing changes
        {"99999", "32766", 32766},   // above the limit: the limit
        {"1234567", "12345", 12345}, // five digits at most
        {"300", "300", 300},
    };
    for (const Step& s : steps) {
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(s.typed));
        QCOMPARE(field->text(), QString::fromLatin1(s.shownWhileTyping));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(f.Grid()->model()->rowCount(), s.rows);
        QCOMPARE(field->text(), QString::number(s.rows));
        QCOMPARE(spin->value(), s.rows);
        QCOMPARE(f.Ini("Strains", "Max"), std::to_string(s.rows));
    }
    // Rows above a smaller maximum go with their contents.
    QCOMPARE(f.Cell(15, 0), QString());

    // One scroll bar step adds a row and updates the grid, the field and the settings alike,
    // within the range 2 to 32766.
    spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(spin->value(), 301);
    QCOMPARE(f.Grid()->model()->rowCount(), 301);
    QCOMPARE(field->text(), QStringLiteral("301"));
    QCOMPARE(f.Ini("Strains", "Max"), std::string("301"));
    QCOMPARE(spin->minimum(), 2);
    QCOMPARE(spin->maximum(), 32766);
}

void ProfileDialogTest::failedCheckPointsAtTheProblem() {
    // 200 rows and no ST column, so columns 1 to 7 hold the alleles.
    Fixture f("No", 200);
    auto& grid = f.dialog->Grid();
    grid.LoadText("NM1\t1\t2\t3\t4\t5\t6\t7\r\n", f.ui);
    for (int row = 2; row <= 30; ++row)
        grid.Set(row, 0, "NM" + std::to_string(row));
    for (int row = 2; row <= 30; ++row)
        for (int col = 1; col <= 7; ++col)
            grid.Set(row, col, "1");
    // One allele with a letter in it, in row 30, the last filled row.
    grid.Set(30, 4, "12a");
    // The current cell starts away from the problem, so reaching (30, 4) below is the check's
    // doing.
    f.Grid()->SetCurrentCell(1, 0);
    f.Get<QPushButton>("cmdOK")->click();
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"Invalid Profile"});
    // The failed check keeps the dialog open and the workspace empty, and makes the bad cell
    // current, focused and visible.
    QVERIFY(f.dialog->isVisible());
    QVERIFY(!f.session.ws.ProfilesLoaded);
    QCOMPARE(f.Grid()->CurrentRow(), 30);
    QCOMPARE(f.Grid()->CurrentColumn(), 4);
    QVERIFY(f.Grid()->hasFocus());
    // Model row 29 is grid row 30.
    const QRect shown = f.Grid()->visualRect(f.Grid()->model()->index(29, 4));
    QVERIFY(f.Grid()->viewport()->rect().intersects(shown));

    // A row without a name: that row is scrolled to the top.
    grid.Set(30, 4, "1");
    // Rows 31 to 34 stay empty, while row 35 has an allele but no name.
    grid.Set(35, 2, "9");
    f.Get<QPushButton>("cmdOK")->click();
    QCOMPARE(f.ui.messages.back().title, std::string("Strain name missing"));
    // rowAt(0) gives the model row at the top of the view, 34 for grid row 35.
    QCOMPARE(f.Grid()->rowAt(0), 34);
}

void ProfileDialogTest::okLoadsTheTable() {
    Fixture f;
    // Ticking before loading makes the nine-field lines fit; once OK loads them, the workspace's
    // own IncludeST is set.
    f.Get<QCheckBox>("chkST")->click();
    f.dialog->Grid().LoadText(kTwoIsolates, f.ui);
    f.Get<QPushButton>("cmdOK")->click();
    QVERIFY(f.ui.messages.empty());
    QVERIFY(!f.dialog->isVisible());
    // Accepting closes the dialog.
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QVERIFY(f.session.ws.ProfilesLoaded);
    QVERIFY(f.session.ws.IncludeST);
    QCOMPARE(int(f.session.ws.NumStrains), 2);
    QCOMPARE(f.ui.log.back(), std::string("2 strain profiles (7 loci) successfully loaded."));

    // Cancel loads nothing and keeps what was loaded.
    Fixture g;
    // A second fixture with its own settings and an empty workspace.
    g.dialog->Grid().LoadText("X\t1\t1\t1\t1\t1\t1\t1\r\n", g.ui);
    g.Get<QPushButton>("cmdCancel")->click();
    QVERIFY(!g.session.ws.ProfilesLoaded);
    QCOMPARE(int(g.session.ws.NumStrains), 0);
}

// The question comes through the frontend: No keeps the dialog open with the refusal of any
// invalid profile, Yes loads the other isolates and closes it.
void ProfileDialogTest::missingAllelesAskWhetherToLeaveIsolatesOut() {
    Fixture f;
    // NM2's third allele, that of aroE, is NA.
    f.dialog->Grid().LoadText("NM1\t1\t2\t3\t4\t5\t6\t7\r\nNM2\t1\t2\tNA\t4\t5\t6\t7\r\n"
                              "NM3\t7\t6\t5\t4\t3\t2\t1\r\n",
                              f.ui);
    const MessageBox question = Messages::IsolatesWithMissingAlleles({{"NM2", {"aroE"}}});
    // ui.answer has not been set yet, and the first OK takes it as No.
    f.Get<QPushButton>("cmdOK")->click();
    QCOMPARE(f.ui.questions, std::vector<MessageBox>{question});
    QCOMPARE(f.ui.messages, std::vector<MessageBox>{Messages::InvalidProfile("NM2")});
    QVERIFY(f.dialog->isVisible());
    QVERIFY(!f.session.ws.ProfilesLoaded);

    // With Yes the question is asked again, NM2 is left out, and NM3 becomes isolate 2.
    f.ui.answer = true;
    f.Get<QPushButton>("cmdOK")->click();
    QCOMPARE(f.ui.questions.size(), std::size_t{2});
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(f.session.ws.ProfilesLoaded);
    QCOMPARE(int(f.session.ws.NumStrains), 2);
    QCOMPARE(f.session.ws.StrainName(2), std::string("NM3"));
    QCOMPARE(f.ui.log.back(), std::string("1 isolate with missing alleles left out."));
}

void ProfileDialogTest::largestGridStaysUsable() {
    // The largest maximum, 32766 rows.
    Fixture f("No", 32766);
    QCOMPARE(f.Grid()->model()->rowCount(), 32766);
    f.Select(32766, 0, 32766, 0);
    // Eight fields, a name and seven alleles, fill the last row exactly.
    QApplication::clipboard()->setText(QStringLiteral("last\t1\t2\t3\t4\t5\t6\t7"));
    f.Run("Paste");
    QVERIFY(f.ui.messages.empty());
    f.Grid()->scrollToBottom();
    QCOMPARE(f.Cell(32766, 0), QStringLiteral("last"));
    // Two pixels above the viewport's bottom lies model row 32765, which is grid row 32766, so the
    // last row can be scrolled into view.
    QCOMPARE(f.Grid()->rowAt(f.Grid()->viewport()->height() - 2), 32765);
    // Only the one filled row becomes an isolate; empty rows are passed over.
    f.Get<QPushButton>("cmdOK")->click();
    QVERIFY(f.session.ws.ProfilesLoaded);
    QCOMPARE(int(f.session.ws.NumStrains), 1);
}

void ProfileDialogTest::openAndSaveFiles() {
    Fixture f;
    // Ticking ST makes the nine-field file fit.
    f.Get<QCheckBox>("chkST")->click();
    f.dir.Write("two.txt", kTwoIsolates);
    // The callback is registered before the action that opens the modal dialog, which would
    // otherwise wait for a user.
    WhenModalOpens("dlgOpen", [&](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        QCOMPARE(files->windowTitle(), QStringLiteral("Open allelic profile data"));
        ChooseInFileDialog(files, QString::fromStdString(f.dir.File("two.txt")));
    });
    f.Run("mnuFileOpen");
    QCOMPARE(f.Cell(2, 0), QStringLiteral("NM2"));
    QCOMPARE(f.Cell(2, 8), QStringLiteral("8"));

    // Rows 3 and 4 stay empty.
    f.dialog->Grid().Set(5, 0, "NM5");
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        QCOMPARE(files->windowTitle(), QStringLiteral("Save File"));
        ChooseInFileDialog(files, QString::fromStdString(f.dir.File("saved.txt")));
    });
    f.Run("Save");
    // Saved rows end in CR LF and empty rows are left out, while a row with only a name keeps all
    // nine fields, eight of them empty.
    QCOMPARE(f.dir.Read("saved.txt"), std::string(kTwoIsolates) + "NM5\t\t\t\t\t\t\t\t\r\n");

    // A file with more fields than the grid has columns.
    f.Get<QCheckBox>("chkST")->click();
    // The ST option is now off, which leaves 8 columns for the file's nine fields.
    WhenModalOpens("dlgOpen", [&](QWidget* dialog) {
        ChooseInFileDialog(dialog, QString::fromStdString(f.dir.File("two.txt")));
    });
    f.Run("Open");
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"Invalid data file"});
    // The refused file leaves the grid empty and clears the status line.
    QCOMPARE(f.Cell(1, 0), QString());
    QCOMPARE(f.Get<QLabel>("lblStatus")->text(), QString());
}

// The bundled example has an ST column and the option is off by default: the message names the
// check box, and ticking it loads the file. A table without ST column under the option is told
// to untick it, which lines the cells up under the loci.
void ProfileDialogTest::stColumnHintsPointToTheCheckBox() {
    Fixture f("No", 100);
    // ExampleFile gives the path of a bundled example file.
    const QString withSt = QString::fromStdString(ExampleFile("isolates_small.txt"));
    WhenModalOpens("dlgOpen", [&](QWidget* dialog) { ChooseInFileDialog(dialog, withSt); });
    f.Run("Open");
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"Invalid data file"});
    // The lines are compared word for word, including the hint on the last line.
    QCOMPARE(f.ui.messages[0].lines,
             (std::vector<std::string>{"The data file and the number of alleles required ",
                                       "for the selected species do not match!",
                                       "The datafile cannot be loaded.",
                                       "This file has one column more than expected: if its "
                                       "second column holds sequence types (ST), tick \"Include "
                                       "Sequence Types\" and open it again."}));
    f.Get<QCheckBox>("chkST")->click();
    WhenModalOpens("dlgOpen", [&](QWidget* dialog) { ChooseInFileDialog(dialog, withSt); });
    f.Run("Open");
    // No new message after ticking, and row 60's ST lands in column 1.
    QCOMPARE(f.ui.messages.size(), std::size_t(1));
    QCOMPARE(f.Cell(60, 1), QStringLiteral("2253"));

    Fixture g("Yes", 100);
    WhenModalOpens("dlgOpen", [&](QWidget* dialog) {
        ChooseInFileDialog(dialog, QString::fromStdString(ExampleFile("isolates_small_nost.txt")));
    });
    g.Run("Open");
    // The 8-field lines fit the 9-column grid, so opening succeeds; the empty last column is found
    // only on OK.
    QVERIFY(g.ui.messages.empty());
    g.Get<QPushButton>("cmdOK")->click();
    QCOMPARE(g.ui.Titles(), std::vector<std::string>{"Invalid Profile"});
    QCOMPARE(g.ui.messages[0].lines.size(), std::size_t(4));
    QCOMPARE(g.ui.messages[0].lines.back(),
             std::string("The table seems to have no ST column (its last column is empty in "
                         "every row): untick \"Include Sequence Types\" and press OK again."));
    QVERIFY(g.dialog->isVisible());
    // Unticking keeps cells at their column numbers, so the names and alleles in columns 0 to 7
    // now lie under the name and the loci.
    g.Get<QCheckBox>("chkST")->click();
    g.Get<QPushButton>("cmdOK")->click();
    QCOMPARE(g.ui.messages.size(), std::size_t(1));
    QVERIFY(g.session.ws.ProfilesLoaded);
    QVERIFY(!g.session.ws.IncludeST);
    QCOMPARE(int(g.session.ws.NumStrains), 60);
}

// A database's profile list: the heading ticks the ST option, the isolates are named after their
// ST, and the metadata columns follow the loci, shown but not edited, into the data set and back
// into a saved file.
void ProfileDialogTest::aTableWithHeadingShowsItsMetadata() {
    Fixture f("No", 20);
    const std::string heading = "ST\tabcZ\tadk\taroE\tfumC\tgdh\tpdhC\tpgm\tclonal_complex\n";
    f.dir.Write("list.txt", heading + "11\t2\t3\t4\t3\t8\t4\t6\tST-11 complex\n"
                                      "8\t2\t3\t7\t2\t8\t5\t2\t\n");
    // OpenFile opens a path directly, with no file dialog.
    f.dialog->OpenFile(QString::fromStdString(f.dir.File("list.txt")));
    QVERIFY(f.ui.messages.empty());
    // The heading's ST column ticks the option.
    QVERIFY(f.Get<QCheckBox>("chkST")->isChecked());
    QCOMPARE(f.Heading(1), QStringLiteral("ST"));
    QCOMPARE(f.Heading(9), QStringLiteral("clonal_complex"));
    QCOMPARE(f.Grid()->model()->columnCount(), 10);
    // With no name column in the file, each isolate is named ST followed by its number.
    QCOMPARE(f.Cell(1, 0), QStringLiteral("ST11"));
    QCOMPARE(f.Cell(1, 8), QStringLiteral("6"));
    QCOMPARE(f.Cell(1, 9), QStringLiteral("ST-11 complex"));
    // The metadata column lacks the ItemIsEditable flag.
    QVERIFY(!(f.Grid()->model()->flags(f.Grid()->model()->index(0, 9)) & Qt::ItemIsEditable));

    // Deleting a selection that reaches into the metadata clears only the grid's cells.
    f.Select(2, 8, 2, 9);
    f.Run("mnuEditDelete");
    QCOMPARE(f.Cell(2, 8), QString());
    // The delete leaves the metadata as read, as Metadata(1, 0) shows.
    QCOMPARE(f.dialog->Grid().Metadata(1, 0), std::string("ST-11 complex"));
    // Restoring the cleared allele makes the saved table equal to the one opened.
    f.dialog->Grid().Set(2, 8, "2");

    // SaveFile writes to a path directly.
    f.dialog->SaveFile(QString::fromStdString(f.dir.File("saved.txt")));
    // A table opened with a heading is saved with one, starting with an Isolate column, with CR LF
    // endings and the empty clonal complex kept as an empty field.
    QCOMPARE(f.dir.Read("saved.txt"),
             std::string("Isolate\tST\tabcZ\tadk\taroE\tfumC\tgdh\tpdhC\tpgm\tclonal_complex\r\n"
                         "ST11\t11\t2\t3\t4\t3\t8\t4\t6\tST-11 complex\r\n"
                         "ST8\t8\t2\t3\t7\t2\t8\t5\t2\t\r\n"));

    f.Get<QPushButton>("cmdOK")->click();
    QVERIFY(f.ui.messages.empty());
    QVERIFY(f.session.ws.ProfilesLoaded);
    QVERIFY(f.session.ws.IncludeST);
    QCOMPARE(int(f.session.ws.NumStrains), 2);
    // OK carries the metadata names and each isolate's values into the workspace.
    QCOMPARE(f.session.ws.MetadataNames, std::vector<std::string>{"clonal_complex"});
    QCOMPARE(f.session.ws.StrainMetadata(1), std::vector<std::string>{"ST-11 complex"});
}

// The neisseria list as PubMLST publishes it: with room for every ST it loads and goes into the
// data set; with the default maximum the dialog keeps the rows that fit and says so.
void ProfileDialogTest::theDatabasesProfileListOpensAsItIs() {
    // TAVRIN_MLST_DATA is a path given to the build; the test is skipped when the list is not
    // there.
    const std::string list = std::string(TAVRIN_MLST_DATA) + "/neisseria/profiles.txt";
    if (!std::filesystem::exists(list))
        QSKIP("the shared MLST data (../shared/data/mlst) is absent");

    // 32766 rows have room for the whole list.
    Fixture f("No", 32766);
    f.dialog->OpenFile(QString::fromStdString(list));
    QVERIFY(f.ui.messages.empty());
    QVERIFY(f.Get<QCheckBox>("chkST")->isChecked());
    QCOMPARE(f.Cell(1, 0), QStringLiteral("ST1"));
    QCOMPARE(f.Cell(1, 9), QStringLiteral("ST-1 complex"));
    f.Get<QPushButton>("cmdOK")->click();
    QVERIFY(f.ui.messages.empty());
    QVERIFY(f.session.ws.ProfilesLoaded);
    // Every row of the list becomes an isolate, 19242 in all.
    QCOMPARE(int(f.session.ws.NumStrains), 19242);
    QCOMPARE(f.session.ws.StrainMetadata(1), std::vector<std::string>{"ST-1 complex"});

    // With 500 rows the dialog fills all of them, reports a partial load, and loads nothing into
    // the workspace until OK.
    Fixture g("No", 500);
    g.dialog->OpenFile(QString::fromStdString(list));
    QCOMPARE(g.ui.Titles(), std::vector<std::string>{"File partially loaded!"});
    QVERIFY(g.Get<QCheckBox>("chkST")->isChecked());
    QVERIFY(g.dialog->Grid().RowHasData(500));
    // The name built from the ST matches the row's ST column.
    QCOMPARE(g.Cell(500, 0), QStringLiteral("ST") + g.Cell(500, 1));
    QVERIFY(!g.session.ws.ProfilesLoaded);
}

namespace {

// A heading and two lines; the last allele, 26, shows whether the columns land where they should.
const std::string kSaureusList = "ST\tarcC\taroE\tglpF\tgmk\tpta\ttpi\tyqiL\n"
                                 "1\t1\t1\t1\t1\t1\t1\t1\n"
                                 "2\t2\t2\t2\t2\t2\t2\t26\n";
// The heading's loci in order.
const std::vector<std::string> kSaureusLoci{"arcC", "aroE", "glpF", "gmk", "pta", "tpi", "yqiL"};

} // namespace

// A list whose loci are those of no species: the dialog asks for the name of a new species,
// proposing the list's folder; Cancel leaves everything as it was, a name makes the species and
// opens the list with its columns.
void ProfileDialogTest::aListOfUnknownLociOffersANewSpecies() {
    Fixture f("No", 20);
    // The list goes into a folder named saureus, whose name becomes the proposal.
    std::filesystem::create_directory(f.dir.File("saureus"));
    f.dir.Write("saureus/profiles.txt", kSaureusList);
    const QString path = QString::fromStdString(f.dir.File("saureus/profiles.txt"));

    // nullopt answers as Cancel.
    f.ui.textAnswer = std::nullopt;
    f.dialog->OpenFile(path);
    QCOMPARE(f.ui.textQuestions.size(), std::size_t(1));
    QVERIFY(f.ui.textQuestions[0].first == Messages::NewSpeciesForTable(kSaureusLoci));
    QCOMPARE(f.ui.textQuestions[0].second, std::string("saureus"));
    QVERIFY(f.ui.messages.empty());
    QCOMPARE(f.session.ws.CurrentSpecies, std::string("Neisseria meningitidis"));
    // After Cancel the grid still has the current species' columns and no cells.
    QCOMPARE(f.Heading(1), QStringLiteral("abcZ"));
    QCOMPARE(f.Cell(1, 0), QString());

    f.ui.textAnswer = "saureus";
    f.dialog->OpenFile(path);
    QVERIFY(f.ui.messages.empty());
    QCOMPARE(f.session.ws.CurrentSpecies, std::string("saureus"));
    // The new species' loci are stored in the Loci section under its name, comma-separated in the
    // table's order.
    QCOMPARE(f.Ini("Loci", "saureus"), std::string("arcC,aroE,glpF,gmk,pta,tpi,yqiL"));
    QCOMPARE(f.Get<QLabel>("lblSpecies")->text(), QStringLiteral("Species: saureus"));
    // The heading's ST column ticks the option, so the loci start at column 2.
    QVERIFY(f.Get<QCheckBox>("chkST")->isChecked());
    QCOMPARE(f.Heading(2), QStringLiteral("arcC"));
    QCOMPARE(f.Heading(8), QStringLiteral("yqiL"));
    QCOMPARE(f.Cell(2, 0), QStringLiteral("ST2"));
    QCOMPARE(f.Cell(2, 8), QStringLiteral("26"));
    QCOMPARE(f.ui.log.back(),
             std::string("Species saureus created with the profile table's 7 loci."));
    f.Get<QPushButton>("cmdOK")->click();
    QVERIFY(f.ui.messages.empty());
    QVERIFY(f.session.ws.ProfilesLoaded);
    QCOMPARE(int(f.session.ws.NumLoci), 7);
    QCOMPARE(int(f.session.ws.NumStrains), 2);
}

// A list of a species the settings know, opened or pasted while another is current: the question
// names it; No opens nothing, Yes switches and opens the list.
void ProfileDialogTest::aListOfAnotherSpeciesOffersToSwitch() {
    Fixture f("No", 20);
    // Creating the species and then selecting Neisseria meningitidis leaves a known second species
    // that is not current.
    QVERIFY(f.session.species.CreateSpecies("Staphylococcus aureus", kSaureusLoci));
    f.session.species.Select("Neisseria meningitidis");
    f.dir.Write("list.txt", kSaureusList);

    f.ui.answer = false;
    f.dialog->OpenFile(QString::fromStdString(f.dir.File("list.txt")));
    QCOMPARE(f.ui.questions.size(), std::size_t(1));
    QCOMPARE(f.ui.questions[0].lines,
             (std::vector<std::string>{"The table's loci are those of Staphylococcus aureus.",
                                       "Switch to Staphylococcus aureus?"}));
    QCOMPARE(f.session.ws.CurrentSpecies, std::string("Neisseria meningitidis"));
    QCOMPARE(f.Cell(1, 0), QString());
    QVERIFY(f.ui.messages.empty());

    f.ui.answer = true;
    // The pasted text goes through the same check as an opened file, so the question comes again.
    QApplication::clipboard()->setText(QString::fromStdString(kSaureusList));
    f.Run("mnuEditPaste");
    QCOMPARE(f.ui.questions.size(), std::size_t(2));
    QCOMPARE(f.session.ws.CurrentSpecies, std::string("Staphylococcus aureus"));
    QCOMPARE(f.Get<QLabel>("lblSpecies")->text(), QStringLiteral("Species: Staphylococcus aureus"));
    QCOMPARE(f.Heading(2), QStringLiteral("arcC"));
    // The isolates are named after their STs once the list is open.
    QCOMPARE(f.Cell(1, 0), QStringLiteral("ST1"));
    f.Get<QPushButton>("cmdOK")->click();
    QVERIFY(f.ui.messages.empty());
    QVERIFY(f.session.ws.ProfilesLoaded);
    QCOMPARE(int(f.session.ws.NumStrains), 2);
}

// The program's own presenter asks for the name in a window that shows the question's lines and
// the proposal, ready to be changed.
void ProfileDialogTest::theNameQuestionIsAWindowWithTheProposal() {
    // The real presenter is used instead of RecordingFrontend, to see the window it builds.
    ModalMessagePresenter presenter;
    const MessageBox question = Messages::NewSpeciesForTable(kSaureusLoci);
    QString label;
    // The callback reads the window and answers it; the label is checked after AskText returns.
    WhenModalOpens("dlgAskText", [&](QWidget* window) {
        auto* dialog = qobject_cast<QInputDialog*>(window);
        QVERIFY(dialog != nullptr);
        label = dialog->labelText();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New species"));
        QCOMPARE(dialog->textValue(), QStringLiteral("saureus"));
        dialog->setTextValue(QStringLiteral("Staphylococcus aureus"));
        dialog->accept();
    });
    QCOMPARE(presenter.AskText(nullptr, question, "saureus"),
             std::optional<std::string>("Staphylococcus aureus"));
    // The label is the question's two lines joined by a newline.
    QCOMPARE(label, QString::fromStdString(question.lines[0] + "\n" + question.lines[1]));

    // Rejecting the window gives an empty optional.
    WhenModalOpens("dlgAskText", [](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
    QCOMPARE(presenter.AskText(nullptr, question, "saureus"), std::optional<std::string>());
}

// The S. aureus list as PubMLST publishes it, opened while Neisseria is the species: the name
// proposed is its folder's, and with it the whole list loads.
void ProfileDialogTest::thePublishedSaureusListMakesItsSpecies() {
    const std::string list = std::string(TAVRIN_MLST_DATA) + "/saureus/profiles.txt";
    if (!std::filesystem::exists(list))
        QSKIP("the shared MLST data (../shared/data/mlst) is absent");

    // 32766 rows have room for all 10780 isolates.
    Fixture f("No", 32766);
    f.ui.textAnswer = "saureus";
    f.dialog->OpenFile(QString::fromStdString(list));
    QCOMPARE(f.ui.textQuestions.size(), std::size_t(1));
    QCOMPARE(f.ui.textQuestions[0].second, std::string("saureus"));
    QVERIFY(f.ui.textQuestions[0].first == Messages::NewSpeciesForTable(kSaureusLoci));
    QVERIFY(f.ui.messages.empty());
    // Row 10780 holds ST10818, since names come from the STs and not from the row numbers.
    QCOMPARE(f.Cell(10780, 0), QStringLiteral("ST10818"));
    f.Get<QPushButton>("cmdOK")->click();
    QVERIFY(f.ui.messages.empty());
    QVERIFY(f.session.ws.ProfilesLoaded);
    QCOMPARE(f.session.ws.CurrentSpecies, std::string("saureus"));
    QCOMPARE(int(f.session.ws.NumStrains), 10780);
}
