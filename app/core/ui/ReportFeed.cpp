#include "core/ui/ReportFeed.h"

#include "core/ui/ReportPage.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>

namespace {

// The first piece of a part is small so that its first screen is in the page quickly.
constexpr qint64 kFirstPiece = 16 * 1024;
constexpr qint64 kPiece = 64 * 1024;
// How long one turn of the event loop may spend sending.
constexpr qint64 kSliceMs = 4;
constexpr qint64 kSample = 4096;

// The text as a script's string literal.
QString ScriptString(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QByteArray ReadAt(QFile& file, qint64 at, qint64 size) {
    if (size <= 0 || !file.seek(at))
        return {};
    return file.read(size);
}

} // namespace

ReportFeed::ReportFeed(ReportPage& page) : m_page(page), m_decoder(QStringConverter::Utf8) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ReportFeed::SendSome);
}

QString ReportFeed::BaseOf(const QString& path) const {
    return ScriptString(
        QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')).toString());
}

int ReportFeed::Show(const QString& path, const QString& anchor) {
    const int display = ++m_display;
    m_anchor = anchor;
    QFile file(path);
    const bool readable = file.open(QIODevice::ReadOnly);
    const qint64 size = readable ? file.size() : 0;
    if (path != m_path || !readable || m_partial || !Continues(file, size)) {
        m_path = path;
        Restart();
    }
    m_lastFrom = m_size;
    m_lastTo = std::max(size, m_size);
    QString lead;
    if (const qint64 start = readable ? StartToShow(file, size, m_lastFrom) : 0; start > m_base) {
        Restart();
        m_base = start;
        m_size = start;
        lead = QStringLiteral("<p><i>The first %1 MB of this report are not shown here, so that "
                              "the view stays quick; File &gt; Save keeps the whole report.</i>"
                              "</p><hr>\r\n")
                   .arg(QString::number(static_cast<double>(start) / (1024.0 * 1024.0), 'f', 1));
    }
    static const QByteArray kAnchorStart("<a name=\"");
    // A display that adds nothing (the file had not grown) goes on with what the page holds too.
    const bool continues =
        readable && lead.isEmpty() && m_size > m_base &&
        (m_size >= m_lastTo || !ReadAt(file, m_size, kAnchorStart.size()).startsWith(kAnchorStart));
    m_parts.push_back(Part{display, anchor, m_size, m_lastTo, false, true, lead, continues});
    if (readable)
        Remember(file, size);
    m_timer.start();
    return display;
}

int ReportFeed::ShowRange(const QString& path, qint64 from, qint64 to, const QString& anchor) {
    const int display = ++m_display;
    m_path = path;
    Restart();
    // What it holds is not the file from its start: the next Show sends the file anew.
    m_partial = true;
    m_parts.push_back(Part{display, anchor, from, std::max(from, to), false, true, {}});
    m_timer.start();
    return display;
}

int ReportFeed::Jump(const QString& anchor) {
    const int display = ++m_display;
    m_parts.push_back(Part{display, anchor, m_size, m_size, false, true, {}, true});
    m_timer.start();
    return display;
}

// Where the page should begin so that it holds at most m_mostShown bytes: the first section start
// (a line that begins with an anchor) far enough on, but never after newest, where the newest
// addition starts; the page's present start when it already holds little enough.
qint64 ReportFeed::StartToShow(QFile& file, qint64 size, qint64 newest) const {
    if (size - m_base <= m_mostShown)
        return m_base;
    // A page sent anew from the start (another file, or after its process ended) has no newest
    // part of its own: the search may go to the end.
    const qint64 limit = newest > m_base ? newest : size;
    static const QByteArray kSectionStart("\n<a name=\"");
    constexpr qint64 kChunk = 1024 * 1024;
    for (qint64 at = std::max(m_base, size - m_mostShown); at < limit; at += kChunk) {
        const QByteArray bytes =
            ReadAt(file, at, std::min(kChunk + kSectionStart.size(), size - at));
        if (const qsizetype found = bytes.indexOf(kSectionStart); found >= 0)
            return std::min(limit, at + found + 1);
    }
    return newest > m_base ? newest : m_base;
}

int ReportFeed::Resend() {
    const QString path = m_path;
    m_path.clear();
    return Show(path, m_anchor);
}

bool ReportFeed::Continues(QFile& file, qint64 size) const {
    if (size < m_size)
        return false;
    return ReadAt(file, m_base, m_head.size()) == m_head &&
           ReadAt(file, m_size - m_tail.size(), m_tail.size()) == m_tail;
}

void ReportFeed::Restart() {
    m_parts.clear();
    m_partial = false;
    m_base = 0;
    m_size = 0;
    m_head.clear();
    m_tail.clear();
    m_reading.close();
    m_decoder.resetState();
    m_page.Call(QStringLiteral("tavrin.clear()"));
}

void ReportFeed::Remember(QFile& file, qint64 size) {
    if (size <= m_size)
        return;
    if (m_head.size() < kSample)
        m_head = ReadAt(file, m_base, std::min(size - m_base, kSample));
    const qint64 tail = std::min(size, kSample);
    m_tail = ReadAt(file, size - tail, tail);
    m_size = size;
}

void ReportFeed::SendSome() {
    QElapsedTimer clock;
    clock.start();
    while (!m_parts.empty() && clock.elapsed() < kSliceMs) {
        Part& part = m_parts.front();
        if (!part.begun) {
            part.begun = true;
            m_page.Call(QStringLiteral("tavrin.begin(") + QString::number(part.display) +
                        QLatin1Char(',') + ScriptString(part.anchor) + QLatin1Char(',') +
                        BaseOf(m_path) + QLatin1Char(',') +
                        (part.continues ? QLatin1String("true") : QLatin1String("false")) +
                        QLatin1Char(')'));
            if (!part.lead.isEmpty())
                m_page.Call(QStringLiteral("tavrin.add(") + ScriptString(part.lead) +
                            QLatin1Char(')'));
            if (part.from < part.to && (!m_reading.isOpen() || m_reading.fileName() != m_path)) {
                m_reading.close();
                m_reading.setFileName(m_path);
                m_reading.open(QIODevice::ReadOnly);
            }
        }
        if (part.from < part.to) {
            const qint64 piece = std::exchange(part.firstPiece, false) ? kFirstPiece : kPiece;
            const QByteArray bytes =
                ReadAt(m_reading, part.from, std::min(piece, part.to - part.from));
            if (bytes.isEmpty()) {
                // The file went away under us (the display was cleared): what was read stands.
                part.from = part.to;
            } else {
                part.from += bytes.size();
                m_page.Call(QStringLiteral("tavrin.add(") +
                            ScriptString(QString(m_decoder(bytes))) + QLatin1Char(')'));
            }
            continue;
        }
        m_page.Call(QStringLiteral("tavrin.end()"));
        m_parts.pop_front();
    }
    if (!m_parts.empty())
        m_timer.start();
}
