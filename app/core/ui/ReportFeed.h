#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringDecoder>
#include <QTimer>
#include <deque>

class ReportPage;

// Brings the report file into the report page. The report only grows between two displays (an
// analysis appends its section), so the page keeps what it has and each display sends only the
// bytes added since; a file that is not the one shown, or that was replaced, is sent from its
// start. The bytes go to the page in pieces from the event loop, a few milliseconds at a time, so
// that the window stays responsive however long the new section is; the page lays them out in its
// own process.
//
// A page holds at most about MostShown() bytes of the report: Chromium needs some hundred times a
// table's bytes to lay it out, and a report of ten sections over every ST of a large scheme
// (30 MB) takes its page process past what the system gives one process. A longer report is
// shown from a section start on, under a line that says so; the file, and so a saved report,
// keeps everything.
class ReportFeed : public QObject {
    Q_OBJECT
public:
    explicit ReportFeed(ReportPage& page);

    // Has the page show the file at the anchor ("" = where it stands; the top of a new file).
    // Returns the number of this display, which the page's Shown and Complete signals carry.
    int Show(const QString& path, const QString& anchor);
    // Shows an anchor of what the page holds, once what is on its way has arrived.
    int Jump(const QString& anchor);
    // The page lost its content: it is sent again from the file's start, at the last anchor.
    int Resend();
    // Has the page show only the bytes [from, to) of the file, at the anchor, in place of what
    // it holds.
    int ShowRange(const QString& path, qint64 from, qint64 to, const QString& anchor);

    // The bytes of the file the last Show added to the page: [LastFrom, LastTo).
    qint64 LastFrom() const { return m_lastFrom; }
    qint64 LastTo() const { return m_lastTo; }

    const QString& Path() const { return m_path; }
    // Where in the file what the page holds begins (0 = the whole file).
    qint64 ShownFrom() const { return m_base; }
    static constexpr qint64 kMostShown = 12 * 1024 * 1024;
    void SetMostShown(qint64 bytes) { m_mostShown = bytes; }
    // Bytes of the shown file that are not in the page yet (still to be sent).
    bool Sending() const { return !m_parts.empty(); }

private:
    // A range of the file for the page, shown at an anchor.
    struct Part {
        int display = 0;
        QString anchor;
        qint64 from = 0;
        qint64 to = 0;
        bool begun = false;
        bool firstPiece = true;
        QString lead; // text of ours sent before the bytes
        // The bytes go on with the section the page holds last (they do not start a section):
        // the page parses them as more of it, so that a table shown half-written goes on.
        bool continues = false;
    };

    // Whether the file still starts with what the page holds.
    bool Continues(QFile& file, qint64 size) const;
    void Restart();
    void Remember(QFile& file, qint64 size);
    qint64 StartToShow(QFile& file, qint64 size, qint64 newest) const;
    void SendSome();
    QString BaseOf(const QString& path) const;

    ReportPage& m_page;
    QTimer m_timer;
    std::deque<Part> m_parts;
    int m_display = 0;
    QString m_anchor; // of the last display, for Resend
    qint64 m_lastFrom = 0;
    qint64 m_lastTo = 0;

    // What the page holds (or is on its way): the file, how much of it, and samples of its bytes
    // by which a replaced file is told from a grown one.
    QString m_path;
    qint64 m_size = 0;
    QByteArray m_head;
    QByteArray m_tail;
    bool m_partial = false; // a range of the file only (ShowRange)
    qint64 m_base = 0;      // the file's bytes before this are not in the page
    qint64 m_mostShown = kMostShown;

    QFile m_reading;
    QStringDecoder m_decoder;
};
