#include "SpeciesDialogTest.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "core/IniFile.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "workbench/SpeciesDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A species dialog on a fresh settings file with the default species.
struct Fixture {
    // session is built from dir and ui, which works only because both are declared before it and
    // so are constructed first.
    Fixture() : session(ui, dir.Path(), dir.Path()) {
        Settings::CreateWithDefaults(session.ws.IniPath);
        dialog = std::make_unique<SpeciesDialog>(session);
        dialog->show();
    }

    // A missing control stops the run with qFatal, so callers never receive null.
    template <typename W> W* Get(const char* name) const {
        W* widget = dialog->findChild<W*>(name);
        if (widget == nullptr)
            qFatal("no control %s", name);
        return widget;
    }
    QStringList Loci() const {
        QStringList loci;
        auto* list = Get<QListWidget>("lstLoci");
        for (int i = 0; i < list->count(); ++i)
            loci << list->item(i)->text();
        return loci;
    }
    std::string Ini(const char* section, const std::string& key) const {
        return IniFile::IniGetValue(session.ws.IniPath, section, key, "<none>");
    }
    // Clears the field, then types key by key, so the dialog sees the same edit signals a user
    // would cause.
    void Type(const char* field, const QString& text) {
        auto* edit = Get<QLineEdit>(field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void Click(const char* button) { Get<QPushButton>(button)->click(); }

    TempDir dir;
    RecordingFrontend ui;
    Session session;
    std::unique_ptr<SpeciesDialog> dialog;
};

// The default species' loci, in the order the dialog lists them.
const QStringList kDefaultLoci{"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

} // namespace

void SpeciesDialogTest::opensOnTheStoredSpecies() {
    Fixture f;
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Select Species"));
    QCOMPARE(f.Get<QComboBox>("cboSpecies")->count(), 1);
    QCOMPARE(f.Get<QComboBox>("cboSpecies")->currentText(),
             QStringLiteral("Neisseria meningitidis"));
    QCOMPARE(f.Loci(), kDefaultLoci);
    QCOMPARE(f.Get<QLabel>("lblNumLoci")->text(), QStringLiteral("7"));
    QVERIFY(!f.Get<QPushButton>("cmdAddSpecies")->isEnabled());
    QVERIFY(!f.Get<QPushButton>("cmdAddLocus")->isEnabled());
}

void SpeciesDialogTest::addButtonsFollowTheirFields() {
    Fixture f;
    // For each field, one typed character enables its Add button and makes it the default; a
    // backspace that empties the field disables it again.
    for (auto [field, button] :
         {std::pair{"txtSpecies", "cmdAddSpecies"}, std::pair{"txtLocus", "cmdAddLocus"}}) {
        f.Type(field, QStringLiteral("x"));
        QVERIFY(f.Get<QPushButton>(button)->isEnabled());
        QVERIFY(f.Get<QPushButton>(button)->isDefault());
        QTest::keyClick(f.Get<QLineEdit>(field), Qt::Key_Backspace);
        QVERIFY(!f.Get<QPushButton>(button)->isEnabled());
    }
    // Enter presses the Add button of the field being typed in.
    f.Type("txtLocus", QStringLiteral("zzz"));
    // 7 default loci plus "zzz" gives 8, and the dialog stays open.
    QTest::keyClick(f.Get<QLineEdit>("txtLocus"), Qt::Key_Return);
    QCOMPARE(f.Loci().size(), 8);
    QVERIFY(f.dialog->isVisible());
}

void SpeciesDialogTest::addedSpeciesBecomesCurrent() {
    Fixture f;
    // Set both flags so the test can show that adding a species clears them.
    f.session.ws.ProfilesLoaded = true;
    f.session.ws.SequencesLoaded = true;
    f.Type("txtSpecies", QStringLiteral("Staphylococcus aureus"));
    f.Click("cmdAddSpecies");
    QCOMPARE(f.Get<QComboBox>("cboSpecies")->count(), 2);
    QCOMPARE(f.Get<QComboBox>("cboSpecies")->currentText(),
             QStringLiteral("Staphylococcus aureus"));
    QVERIFY(f.Loci().isEmpty());
    QCOMPARE(f.Get<QLabel>("lblNumLoci")->text(), QStringLiteral("0"));
    QVERIFY(f.Get<QLineEdit>("txtSpecies")->text().isEmpty());
    QCOMPARE(f.Ini("Species", "Staphylococcus aureus"), std::string("1"));
    QCOMPARE(f.Ini("NumSpecies", "Species"), std::string("2"));
    QCOMPARE(f.Ini("User", "Default"), std::string("Staphylococcus aureus"));
    QVERIFY(!f.session.ws.ProfilesLoaded);
    QVERIFY(!f.session.ws.SequencesLoaded);

    // Picking the first species again brings its loci back.
    auto* species = f.Get<QComboBox>("cboSpecies");
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand.
    species->setCurrentIndex(0);
    emit species->activated(0);
    QCOMPARE(f.Loci(), kDefaultLoci);
    QCOMPARE(f.Ini("User", "Default"), std::string("Neisseria meningitidis"));
}

void SpeciesDialogTest::lociAreCheckedWhenAdded() {
    Fixture f;
    // A nine-character name is refused with a message, and the text stays in the field for
    // correction.
    f.Type("txtLocus", QStringLiteral("abcdefghi"));
    f.Click("cmdAddLocus");
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"Locus name too long!"});
    QCOMPARE(f.Get<QLineEdit>("txtLocus")->text(), QStringLiteral("abcdefghi"));

    // Differs from abcZ only in case and is treated as a duplicate: the list does not change.
    f.Type("txtLocus", QStringLiteral("ABCZ"));
    f.Click("cmdAddLocus");
    QCOMPARE(f.Loci(), kDefaultLoci);

    f.Type("txtLocus", QStringLiteral("serC"));
    f.Click("cmdAddLocus");
    QCOMPARE(f.Loci(), kDefaultLoci + QStringList{"serC"});
    QVERIFY(f.Get<QLineEdit>("txtLocus")->text().isEmpty());
    QCOMPARE(f.Get<QLabel>("lblNumLoci")->text(), QStringLiteral("8"));
    QCOMPARE(f.Ini("NumLoci", "Neisseria meningitidis"), std::string("8"));
    QCOMPARE(f.Ini("Loci", "Neisseria meningitidis"),
             std::string("abcZ,adk,aroE,fumC,gdh,pdhC,pgm,serC"));
    // The file list grows with the loci, to 8 empty entries.
    QCOMPARE(f.Ini("Files", "Neisseria meningitidis"), Settings::EmptyFileList(8));
}

void SpeciesDialogTest::lociMoveAndGo() {
    Fixture f;
    auto* list = f.Get<QListWidget>("lstLoci");
    // Row 0 cannot move up. Moving it down swaps it with adk, the selection follows to row 1, and
    // the new order is written to the file.
    list->setCurrentRow(0);
    f.Click("cmdUp");
    QCOMPARE(f.Loci(), kDefaultLoci);
    f.Click("cmdDown");
    QCOMPARE(f.Loci().mid(0, 2), QStringList({"adk", "abcZ"}));
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(f.Ini("Loci", "Neisseria meningitidis"),
             std::string("adk,abcZ,aroE,fumC,gdh,pdhC,pgm"));

    // With no current row, Remove does nothing. Row 6 is the last locus, pgm, so removing it
    // leaves 6.
    list->clearSelection();
    list->setCurrentRow(-1);
    f.Click("cmdRemoveLocus");
    QCOMPARE(f.Loci().size(), 7);
    list->setCurrentRow(6);
    f.Click("cmdRemoveLocus");
    QCOMPARE(f.Loci().size(), 6);
    QCOMPARE(f.Get<QLabel>("lblNumLoci")->text(), QStringLiteral("6"));
    QCOMPARE(f.Ini("Loci", "Neisseria meningitidis"), std::string("adk,abcZ,aroE,fumC,gdh,pdhC"));
}

void SpeciesDialogTest::removingSpeciesAsksFirst() {
    Fixture f;
    // With one species left, removal is refused with a message.
    f.Click("cmdRemoveSpecies");
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"Cannot delete species!"});

    f.Type("txtSpecies", QStringLiteral("Campylobacter jejuni"));
    f.Click("cmdAddSpecies");
    // Snapshot of the file, to show that a "no" answer writes nothing.
    const std::string before = f.dir.Read("vext.ini");
    f.ui.answer = false;
    f.Click("cmdRemoveSpecies");
    QCOMPARE(f.ui.questions.size(), std::size_t(1));
    QCOMPARE(f.ui.questions[0].title, std::string("Are you sure?"));
    QCOMPARE(f.dir.Read("vext.ini"), before);

    // On "yes" the species goes, and the remaining one becomes both current and the stored
    // default.
    f.ui.answer = true;
    f.Click("cmdRemoveSpecies");
    QCOMPARE(f.Get<QComboBox>("cboSpecies")->count(), 1);
    QCOMPARE(f.Get<QComboBox>("cboSpecies")->currentText(),
             QStringLiteral("Neisseria meningitidis"));
    QCOMPARE(f.Ini("Species", "Campylobacter jejuni"), std::string("<none>"));
    QCOMPARE(f.Ini("User", "Default"), std::string("Neisseria meningitidis"));
}

void SpeciesDialogTest::closesOnlyWithLoci() {
    Fixture f;
    // A new species starts with no loci, and neither Done nor the close box may leave the dialog
    // until one is added.
    f.Type("txtSpecies", QStringLiteral("Empty"));
    f.Click("cmdAddSpecies");
    f.Click("cmdDone");
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"No loci entered"});
    QVERIFY(f.dialog->isVisible());
    // The close box is refused the same way.
    QVERIFY(!f.dialog->close());
    QVERIFY(f.dialog->isVisible());

    // One locus is enough for Done to accept and hide the dialog.
    f.Type("txtLocus", QStringLiteral("gyrB"));
    f.Click("cmdAddLocus");
    f.Click("cmdDone");
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    // The dialog's state is read again from the file at its next use.
    QVERIFY(!f.session.species.IsLoaded());
}
