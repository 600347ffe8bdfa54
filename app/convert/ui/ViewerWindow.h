#pragma once

#include <QDialog>
#include <functional>
#include <string>

class Frontend;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;

// The viewer of a converted file (frmViewer): the file's text in an editable box in a fixed-width
// font, with Open, Save, Close and the text box's own editing commands. It is given a file and
// the name of its format ("NEXUS", "MEGA"), which sets the caption, the opening status text and
// the filter of the save dialog; the sequence conversions and the distance matrix both show their
// files in it.
//
// Save writes the text followed by a line break, every line break as CR LF (see
// ConvertFormat::SavedFileText), so that saving an unchanged file writes back its own bytes. The
// text is shown as UTF-8, or byte for byte as Latin-1 when the file is not valid UTF-8, and saved
// back the way it was read.
class ViewerWindow : public QDialog {
    Q_OBJECT
public:
    ViewerWindow(Frontend& ui, std::string formatName, QWidget* parent = nullptr);

    // formatName + " Format"; "Output in " + formatName + " format."; the save dialog's filter.
    static QString Caption(const std::string& formatName);
    static QString OpeningStatus(const std::string& formatName);
    static QString SaveFilter(const std::string& formatName);

    // Shows path modally in a new viewer and returns once the user closed it; false, after the
    // "File not loaded!" message and without a window, when the file cannot be read. Unexpected
    // errors of the loading go to the caller's runtime error report (the command that wrote the
    // file).
    static bool View(Frontend& ui, const std::string& path, const std::string& formatName,
                     QWidget* parent);

    // Puts the file into the text box, keeping the status text (how the viewer opens). False,
    // after a message, when the file cannot be read.
    bool ShowFile(const QString& path);

    // The commands once their file dialog has given a path: Open loads the file and empties the
    // status text; Save writes the text; Close empties the text box.
    bool OpenFile(const QString& path);
    bool SaveFile(const QString& path);
    void CloseText();

    QString Text() const;
    QString StatusText() const;

protected:
    // Escape does not close the viewer: the text may hold edits not yet saved. E&xit Viewer and
    // the window's close box do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenusAndToolbar();
    void ChooseAndOpen();
    void ChooseAndSave();
    bool Load(const QString& path);
    bool OpenNow(const QString& path);
    bool SaveNow(const QString& path);
    bool Trapped(const char* operation, const std::function<bool()>& fn);

    Frontend& m_ui;
    std::string m_formatName;
    QPlainTextEdit* m_text;
    QLabel* m_status;
    // The text came from a file that is not UTF-8 and goes back as Latin-1.
    bool m_latin1 = false;
};
