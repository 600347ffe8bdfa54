// The main window's own commands: the report, its text size, the species, help and exit.
#include "core/Messages.h"
#include "core/ReportExport.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/ReportSaver.h"
#include "core/ui/ReportView.h"
#include "core/ui/TextConvert.h"
#include "core/ui/TextSize.h"
#include "platform/TempFiles.h"
#include "workbench/AboutDialog.h"
#include "workbench/ElidedLabel.h"
#include "workbench/HelpWindow.h"
#include "workbench/MainWindow.h"
#include "workbench/SpeciesDialog.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <memory>

void MainWindow::RegisterShellCommands() {
    auto add = [this](Command command, void (MainWindow::*fn)()) {
        m_commands.Register(command, [this, fn](CommandContext&) { (this->*fn)(); });
    };
    add(Command::SaveReport, &MainWindow::SaveReport);
    add(Command::PrintReport, &MainWindow::PrintReport);
    add(Command::Exit, &MainWindow::Exit);
    add(Command::Copy, &MainWindow::CopyReport);
    add(Command::SelectAll, &MainWindow::SelectAllReport);
    add(Command::ClearDisplay, &MainWindow::ClearDisplay);
    add(Command::FontSize, &MainWindow::NextTextSize);
    add(Command::Species, &MainWindow::OpenSpecies);
    add(Command::About, &MainWindow::ShowAbout);
    m_commands.Register(Command::HelpContents, [this](CommandContext&) { OpenHelp(false); });
    m_commands.Register(Command::HelpIndex, [this](CommandContext&) { OpenHelp(true); });
}

// Save writes the page with its pictures and expanded views in a folder beside it, or, when the
// user chose PDF, the page as Qt's printer lays it out.
void MainWindow::SaveReport() {
    SaveReportFile();
}

bool MainWindow::SaveReportFile() {
    const QString html = QStringLiteral("HTML Files (*.htm *.html)");
    const QString pdf = QStringLiteral("PDF Files (*.pdf)");
    // Reports are the user's documents, not the data's: the dialog starts in the documents
    // folder (the home folder on a desktop without one).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(QStringLiteral("report.htm"));
    const auto choice = FileDialogs::ChooseFileAndFormatToSave(
        this, QStringLiteral("Save Report"), html + ";;" + pdf + ";;All Files (*)", suggested);
    if (!choice)
        return false;
    QString path = choice->path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool asPdf = suffix == QLatin1String("pdf") ||
                       (choice->filter == pdf && suffix != QLatin1String("htm") &&
                        suffix != QLatin1String("html"));
    // What the save covers: the sections written by now, not those of a command run meanwhile.
    const long sections = m_session.report.SectionsWritten();
    if (!asPdf) {
        const auto outcome = SaveReportAside(PathFromQt(m_report->ShownFile()), PathFromQt(path));
        if (!outcome.saved) {
            m_frontend.ShowMessage(Messages::FileNotSaved(outcome.failedPath));
            return false;
        }
        m_session.report.MarkSaved(sections);
        return true;
    }
    if (suffix != QLatin1String("pdf"))
        path += QStringLiteral(".pdf");
    // The page is written once all of the report is in the view; the answer comes later, so the
    // report counts as saved only then (a close asked for meanwhile asks again).
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_report, &ReportView::PdfSaved, this,
                          [this, path, connection, sections](const QString& file, bool ok) {
                              if (file != path)
                                  return;
                              disconnect(*connection);
                              if (ok)
                                  m_session.report.MarkSaved(sections);
                              else
                                  m_frontend.ShowMessage(Messages::FileNotSaved(PathFromQt(file)));
                          });
    m_report->SaveAsPdf(path);
    return false;
}

// The save runs beside the window (SaveReportAside); meanwhile no command runs and the window
// does not close, so that the report stays as it was when the save began.
ReportExport::Outcome MainWindow::SaveReportAside(const std::string& page,
                                                  const std::string& destination) {
    m_session.ws.Idle = false;
    MenuDisable();
    m_status->setText(QStringLiteral("Saving report ..."));
    // What the saved report lists of its inputs is read now, while the data set is the window's.
    auto outcome = ::SaveReportAside(page, destination, m_session.ws.TempPath,
                                     ReportExport::ProvenanceOf(m_session.ws), m_progress);
    m_status->setText(QString());
    m_session.ws.Idle = true;
    MenuEnable();
    return outcome;
}

bool MainWindow::ReadyToClose() {
    return UnsavedResultsMayGo("Do you want to save them before the program ends?");
}

bool MainWindow::UnsavedResultsMayGo(const char* question) {
    if (!m_session.report.HasUnsavedSections())
        return true;
    switch (m_frontend.Presenter().AskSave(
        this, MessageBox{"Save report?",
                         {"The report holds results that were never saved.", question}})) {
    case MessagePresenter::SaveChoice::Save:
        return SaveReportFile();
    case MessagePresenter::SaveChoice::Discard:
        return true;
    case MessagePresenter::SaveChoice::Cancel:
        break;
    }
    return false;
}

void MainWindow::PrintReport() {
    auto printer = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer.get(), this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing to a file is a save like any other: a file that could not be written is said so.
    const QString file =
        printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
    connect(
        m_report, &ReportView::PrintFinished, this,
        [this, file](bool ok) {
            if (!ok && !file.isEmpty())
                m_frontend.ShowMessage(Messages::FileNotSaved(PathFromQt(file)));
        },
        Qt::SingleShotConnection);
    m_report->Print(std::move(printer));
}

void MainWindow::CopyReport() {
    QGuiApplication::clipboard()->clear();
    m_report->Copy();
}

void MainWindow::SelectAllReport() {
    QGuiApplication::clipboard()->clear();
    m_report->SelectAll();
}

// What the cleared report showed goes with it: its pictures, expanded views and the files beside
// them are of no use once the report that links to them is gone, and a long session of large
// runs would otherwise fill the temporary folder.
void MainWindow::ClearDisplay() {
    if (!UnsavedResultsMayGo("Do you want to save them before the display is cleared?"))
        return;
    m_report->ShowFile(BlankPagePath());
    m_session.report.Clear();
    TempFiles::DeleteTemporaryFiles(m_session.ws.TempPath);
}

void MainWindow::SetTextSize(int entry) {
    for (QAction* action : m_textSizeActions)
        action->setChecked(false);
    m_report->SetZoom(TextSize::ZoomForEntry(entry));
    m_textSizeActions[static_cast<std::size_t>(entry)]->setChecked(true);
}

void MainWindow::NextTextSize() {
    int checked = TextSize::kMediumEntry;
    for (int i = 0; i < TextSize::kEntries; ++i)
        if (m_textSizeActions[static_cast<std::size_t>(i)]->isChecked())
            checked = i;
    SetTextSize(TextSize::NextEntry(checked));
}

void MainWindow::OpenSpecies() {
    m_session.species.EnsureLoaded();
    SpeciesDialog dialog(m_session, this);
    dialog.exec();
    MenuEnable();
}

void MainWindow::OpenHelp(bool index) {
    if (!m_help) {
        m_help = new HelpWindow(PathToQt(m_session.ws.AppPath + "help"), this);
        const QScreen* screen = this->screen();
        if (screen != nullptr)
            m_help->setGeometry(
                PlaceBeside(frameGeometry(), m_help->size(), screen->availableGeometry()));
    }
    m_help->ShowTopic(index ? HelpWindow::Pane::Index : HelpWindow::Pane::Contents);
}

void MainWindow::ShowAbout() {
    AboutDialog about(this);
    about.exec();
}

// Ends the program through the same closing steps as the close box (the question about unsaved
// results, the window's place, the temporary files). A run under way is offered to stop instead:
// ending the process under it would lose the report.
void MainWindow::Exit() {
    if (m_frontend.Running()) {
        OfferToStop();
        return;
    }
    if (m_session.ws.Idle && close())
        m_quit(0);
}
