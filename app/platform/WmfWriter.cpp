/*
 * Turns a Metafile's recorded calls into the bytes of a placeable Windows metafile, either all at
 * once (EncodeWmf) or written to a stream as the calls arrive (WmfStream). RecordWriter visits
 * each call and appends records to a RecordStream; the first time an object is selected it writes
 * that object's pen or font record and gives it the lowest free slot of the object table.
 * Coordinates are divided by one factor so that the largest magnitude fits 16 bits: EncodeWmf
 * finds the factor from all calls first, while the stream uses 1 and clamps instead. The metafile
 * header needs the total size of the records, the table size and the largest record, so the stream
 * writes a zero header and seeks back to overwrite it in Finish.
 */
#include "platform/WmfWriter.h"

#include "platform/AppError.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace Gdi {
namespace {

// Record function numbers of the metafile format.
constexpr std::uint16_t kEof = 0x0000;
constexpr std::uint16_t kSetMapModeFn = 0x0103;
constexpr std::uint16_t kSetWindowOrgFn = 0x020B;
constexpr std::uint16_t kSetWindowExtFn = 0x020C;
constexpr std::uint16_t kSetTextColorFn = 0x0209;
constexpr std::uint16_t kLineToFn = 0x0213;
constexpr std::uint16_t kMoveToFn = 0x0214;
constexpr std::uint16_t kSelectObjectFn = 0x012D;
constexpr std::uint16_t kDeleteObjectFn = 0x01F0;
constexpr std::uint16_t kCreatePenFn = 0x02FA;
constexpr std::uint16_t kCreateFontFn = 0x02FB;
constexpr std::uint16_t kTextOutFn = 0x0521;
constexpr std::uint16_t kArcFn = 0x0817;

// Written as the first two words of the placeable header, low half first.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr long kMaxCoordinate = 32767;
constexpr std::size_t kFaceNameBytes = 32;
// The record's string length field is 16-bit; longer text is cut (no drawing comes near it).
constexpr std::size_t kMaxTextBytes = 32766;

// Little-endian: low byte first.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// Out-of-range values saturate at the 16-bit limits instead of wrapping; 40000 becomes 32767.
std::int16_t Clamp16(long value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
}

// The smallest whole factor by which values up to maxAbs (in size) fit the 16-bit range.
long FactorFor(long long maxAbs) {
    // Ceiling division: for maxAbs 70000, (70000 + 32766) / 32767 = 3, and 70000 / 3 = 23333 fits.
    return maxAbs <= kMaxCoordinate
               ? 1
               : static_cast<long>((maxAbs + kMaxCoordinate - 1) / kMaxCoordinate);
}

// Division rounded to the nearest whole number, halves away from zero.
long DivideRounded(long long value, long factor) {
    // With factor 3, half is 1: 5 gives (5 + 1) / 3 = 2 and -5 gives -2. With factor 1, half is 0
    // and the value is unchanged.
    const long long half = factor / 2;
    return static_cast<long>(value >= 0 ? (value + half) / factor : -((-value + half) / factor));
}

// The records after the metafile header, with the figures the header needs.
class RecordStream {
public:
    // The factor must be at least 1, since Coord divides by it.
    explicit RecordStream(long factor) : m_factor(factor) {}

    // m_start marks where this record begins, so that End can patch the four size bytes written
    // here.
    void Begin(std::uint16_t function) {
        m_start = m_bytes.size();
        PutU32(m_bytes, 0); // size, filled in by End
        PutU16(m_bytes, function);
    }
    void U16(std::uint16_t value) { PutU16(m_bytes, value); }
    void I16(std::int16_t value) { PutU16(m_bytes, static_cast<std::uint16_t>(value)); }
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    // A logical coordinate or size, scaled into the 16-bit range.
    void Coord(long value) { I16(Clamp16(DivideRounded(value, m_factor))); }
    void Colour(Rgb colour) { PutU32(m_bytes, colour & 0xFFFFFF); }
    // Pads to an even byte count, then stores the record's size in 16-bit words, counting the size
    // and function fields. A MoveTo of 4 + 2 + 2 + 2 bytes gives 5 words.
    void End() {
        if (m_bytes.size() % 2 != 0)
            m_bytes.push_back(0);
        const auto words = static_cast<std::uint32_t>((m_bytes.size() - m_start) / 2);
        for (int i = 0; i < 4; ++i)
            m_bytes[m_start + i] = static_cast<std::uint8_t>(words >> (8 * i));
        // Kept for the metafile header, which must give the largest record.
        m_maxRecordWords = std::max(m_maxRecordWords, words);
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::uint32_t MaxRecordWords() const { return m_maxRecordWords; }
    // Forgets the finished records so far (between records only, once they are written), keeping
    // the room they took; the count of all bytes forgotten is kept.
    void Forget() {
        // Clearing inside a record would leave m_start pointing past the buffer, so this is only
        // valid between records.
        m_drained += m_bytes.size();
        m_bytes.clear();
    }
    std::size_t TotalBytes() const { return m_drained + m_bytes.size(); }

private:
    long m_factor;
    std::size_t m_drained = 0;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_start = 0;
    std::uint32_t m_maxRecordWords = 0;
};

// The largest size among the values that the writer scales: coordinates, font sizes, pen widths.
long long LargestCoordinate(const Metafile& metafile) {
    // Magnitudes are compared, so -40000 counts as 40000; with no calls the result is 0 and the
    // factor is 1.
    long long largest = 0;
    const auto note = [&largest](std::initializer_list<long long> values) {
        for (long long v : values)
            largest = std::max(largest, v < 0 ? -v : v);
    };
    for (const auto& call : metafile.Calls()) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, Call::SetWindowOrg> ||
                              std::is_same_v<T, Call::SetWindowExt> ||
                              std::is_same_v<T, Call::MoveTo> || std::is_same_v<T, Call::LineTo> ||
                              std::is_same_v<T, Call::TextOut>)
                    note({c.x, c.y});
                else if constexpr (std::is_same_v<T, Call::Arc>)
                    note({c.left, c.top, c.right, c.bottom, c.xStart, c.yStart, c.xEnd, c.yEnd});
                else if constexpr (std::is_same_v<T, Call::SelectObject>) {
                    // The object index from the call is used directly into Objects(), so it must
                    // be in range.
                    const auto& d = metafile.Objects()[c.object].description;
                    if (const auto* pen = std::get_if<LogPen>(&d))
                        note({pen->width});
                    else if (const auto* font = std::get_if<LogFont>(&d))
                        note({font->height, font->width});
                }
            },
            call);
    }
    return largest;
}

// Anything that is not a LogPen must be a LogFont; std::get throws otherwise.
void WriteCreate(RecordStream& out, const DrawingObject& object) {
    if (const auto* pen = std::get_if<LogPen>(&object.description)) {
        out.Begin(kCreatePenFn);
        out.U16(static_cast<std::uint16_t>(pen->style));
        // A negative width is written as 0 before scaling.
        out.Coord(std::max(pen->width, 0)); // the width is a point whose y is unused
        out.I16(0);
        out.Colour(pen->colour);
        out.End();
        return;
    }
    const auto& font = std::get<LogFont>(object.description);
    out.Begin(kCreateFontFn);
    out.Coord(font.height);
    out.Coord(font.width);
    // Angles and weight are clamped but not scaled, since they are not coordinates.
    out.I16(Clamp16(font.escapement));
    out.I16(Clamp16(font.orientation));
    out.I16(Clamp16(font.weight));
    out.U8(font.italic ? 1 : 0);
    out.U8(font.underline ? 1 : 0);
    out.U8(font.strikeOut ? 1 : 0);
    out.U8(font.charSet);
    out.U8(font.outPrecision);
    out.U8(font.clipPrecision);
    out.U8(font.quality);
    out.U8(font.pitchAndFamily);
    // Zero-terminated within a fixed field; a zero byte inside the name ends it there.
    const std::string& face = font.faceName;
    // The length is the smallest of the name's size, 31 and the first zero byte (npos when none),
    // so the 32-byte field always ends in at least one zero.
    const std::size_t length = std::min({face.size(), kFaceNameBytes - 1, face.find('\0')});
    for (std::size_t i = 0; i < kFaceNameBytes; ++i)
        out.U8(i < length ? static_cast<std::uint8_t>(face[i]) : 0);
    out.End();
}

} // namespace

// Plays the calls into records, keeping the object table as a player would rebuild it.
class RecordWriter {
public:
    RecordWriter(const Metafile& metafile, long factor) : m_metafile(metafile), m_out(factor) {}

    void operator()(const Call::SetMapMode& c) {
        m_out.Begin(kSetMapModeFn);
        m_out.U16(static_cast<std::uint16_t>(c.mode));
        m_out.End();
    }
    void operator()(const Call::SetWindowOrg& c) { Point(kSetWindowOrgFn, c.x, c.y); }
    void operator()(const Call::SetWindowExt& c) { Point(kSetWindowExtFn, c.x, c.y); }
    void operator()(const Call::MoveTo& c) { Point(kMoveToFn, c.x, c.y); }
    void operator()(const Call::LineTo& c) { Point(kLineToFn, c.x, c.y); }
    void operator()(const Call::SetTextColor& c) {
        m_out.Begin(kSetTextColorFn);
        m_out.Colour(c.colour);
        m_out.End();
    }
    void operator()(const Call::TextOut& c) {
        // The 16-bit length field cannot hold more, so longer text is cut silently.
        const std::size_t length = std::min(c.text.size(), kMaxTextBytes);
        m_out.Begin(kTextOutFn);
        m_out.U16(static_cast<std::uint16_t>(length));
        for (std::size_t i = 0; i < length; ++i)
            m_out.U8(static_cast<std::uint8_t>(c.text[i]));
        // An odd-length string gets one zero byte so the coordinates after it start on a word
        // boundary; y is written before x.
        if (length % 2 != 0)
            m_out.U8(0);
        m_out.Coord(c.y);
        m_out.Coord(c.x);
        m_out.End();
    }
    void operator()(const Call::Arc& c) {
        m_out.Begin(kArcFn);
        // The record stores the eight values in reverse order, from yEnd back to left.
        for (int v : {c.yEnd, c.xEnd, c.yStart, c.xStart, c.bottom, c.right, c.top, c.left})
            m_out.Coord(v);
        m_out.End();
    }
    void operator()(const Call::SelectObject& c) {
        // A slot of -1 means the object is not in the table yet; its create record is written just
        // before the select, so a player builds the same table.
        int& slot = SlotOf(c.object);
        if (slot < 0) {
            slot = TakeFreeSlot();
            WriteCreate(m_out, m_metafile.Objects()[c.object]);
        }
        ObjectRecord(kSelectObjectFn, slot);
    }
    void operator()(const Call::DeleteObject& c) {
        int& slot = SlotOf(c.object);
        if (slot < 0)
            return; // never selected, so never entered the metafile
        ObjectRecord(kDeleteObjectFn, slot);
        // Freeing the slot lets a later create reuse it, and resetting the mapping to -1 makes a
        // later select create the object again.
        m_slotUsed[slot] = false;
        slot = -1;
    }

    void Finish() {
        // The end record has no parameters: three words.
        m_out.Begin(kEof);
        m_out.End();
    }
    const RecordStream& Records() const { return m_out; }
    RecordStream& Records() { return m_out; }
    // The number of slots ever used, the high-water mark of the table, not how many are in use
    // now.
    std::size_t TableSize() const { return m_slotUsed.size(); }

private:
    // A canvas that streams creates its objects while the writer runs.
    int& SlotOf(int object) {
        // New entries start at -1, meaning not yet in the metafile.
        if (static_cast<std::size_t>(object) >= m_slotOf.size())
            m_slotOf.resize(static_cast<std::size_t>(object) + 1, -1);
        return m_slotOf[static_cast<std::size_t>(object)];
    }

    // Point records store y before x.
    void Point(std::uint16_t function, int x, int y) {
        m_out.Begin(function);
        m_out.Coord(y);
        m_out.Coord(x);
        m_out.End();
    }
    void ObjectRecord(std::uint16_t function, int slot) {
        m_out.Begin(function);
        m_out.U16(static_cast<std::uint16_t>(slot));
        m_out.End();
    }
    int TakeFreeSlot() {
        // The lowest free slot is reused first; when none is free the table grows by one.
        const auto free = std::find(m_slotUsed.begin(), m_slotUsed.end(), false);
        const auto slot = static_cast<int>(free - m_slotUsed.begin());
        if (free == m_slotUsed.end()) {
            // Slot numbers are 16-bit; no drawing holds anywhere near this many objects at once.
            if (slot >= 0xFFFF)
                throw AppError(AppError::kOverflow, "Too many drawing objects in one metafile");
            m_slotUsed.push_back(true);
        } else {
            *free = true;
        }
        return slot;
    }

    const Metafile& m_metafile;
    RecordStream m_out;
    std::vector<int> m_slotOf;
    std::vector<bool> m_slotUsed;
};

namespace {

// The frame uses its own factor, separate from the records' factor. unitsPerInch is divided by the
// same factor so the frame keeps its size on the page: a right edge of 70000 gives factor 3 and
// 23333, and 1440 units per inch become 480.
void PutPlaceableHeader(std::vector<std::uint8_t>& out, const PictureFrame& frame) {
    const long factor = FactorFor(std::max({std::llabs(frame.left), std::llabs(frame.top),
                                            std::llabs(frame.right), std::llabs(frame.bottom)}));
    const long inch =
        std::clamp(DivideRounded(std::clamp(frame.unitsPerInch, 1, 65535), factor), 1L, 65535L);
    const std::uint16_t words[10] = {
        static_cast<std::uint16_t>(kPlaceableKey & 0xFFFF),
        static_cast<std::uint16_t>(kPlaceableKey >> 16),
        0, // handle
        static_cast<std::uint16_t>(Clamp16(DivideRounded(frame.left, factor))),
        static_cast<std::uint16_t>(Clamp16(DivideRounded(frame.top, factor))),
        static_cast<std::uint16_t>(Clamp16(DivideRounded(frame.right, factor))),
        static_cast<std::uint16_t>(Clamp16(DivideRounded(frame.bottom, factor))),
        static_cast<std::uint16_t>(inch),
        0, // reserved, two words
        0,
    };
    // The checksum is the XOR of the ten words before it.
    std::uint16_t checksum = 0;
    for (std::uint16_t w : words) {
        PutU16(out, w);
        checksum ^= w;
    }
    PutU16(out, checksum);
}

constexpr std::uint32_t kHeaderWords = 9;
// Ten words plus the checksum.
constexpr std::size_t kPlaceableBytes = 22;

// The metafile header, which needs the size of all records and the largest of them.
void PutMetafileHeader(std::vector<std::uint8_t>& out, std::size_t recordBytes,
                       std::size_t tableSize, std::uint32_t maxRecordWords) {
    // The fields are type, header size in words, format version, total size in words, table size,
    // largest record in words and an unused word.
    PutU16(out, 1); // a metafile kept in memory rather than one naming a disk file
    PutU16(out, kHeaderWords);
    PutU16(out, 0x0300);
    // The total counts the 9 header words; recordBytes is even because End pads each record.
    PutU32(out, kHeaderWords + static_cast<std::uint32_t>(recordBytes / 2));
    // TakeFreeSlot keeps the table below 0xFFFF slots, so the cast does not truncate.
    PutU16(out, static_cast<std::uint16_t>(tableSize));
    PutU32(out, maxRecordWords);
    PutU16(out, 0);
}

// Records are handed to the file in pieces of about this size.
constexpr std::size_t kStreamPiece = 1 << 16;

} // namespace

std::vector<std::uint8_t> EncodeWmf(const Metafile& metafile, const PictureFrame& frame) {
    // The factor comes from the largest coordinate, font size or pen width of all calls, so every
    // record is scaled alike.
    RecordWriter writer(metafile, FactorFor(LargestCoordinate(metafile)));
    for (const auto& call : metafile.Calls())
        std::visit(writer, call);
    writer.Finish();
    const RecordStream& records = writer.Records();

    std::vector<std::uint8_t> out;
    // The exact final size: 22 + 18 + the records.
    out.reserve(kPlaceableBytes + kHeaderWords * 2 + records.Bytes().size());
    PutPlaceableHeader(out, frame);
    PutMetafileHeader(out, records.Bytes().size(), writer.TableSize(), records.MaxRecordWords());
    out.insert(out.end(), records.Bytes().begin(), records.Bytes().end());
    return out;
}

WmfStream::WmfStream(const Metafile& metafile, const PictureFrame& frame, std::ostream& out)
    : m_out(out), m_writer(std::make_unique<RecordWriter>(metafile, 1)) {
    std::vector<std::uint8_t> header;
    PutPlaceableHeader(header, frame);
    // The metafile header waits for the sizes; its room is kept.
    PutMetafileHeader(header, 0, 0, 0);
    Write(header);
}

WmfStream::~WmfStream() = default;

void WmfStream::Add(const Call::Any& call) {
    std::visit(*m_writer, call);
    RecordStream& records = m_writer->Records();
    // Buffered records go out once they reach 64 KiB; a call is complete here, so Forget runs
    // between records.
    if (records.Bytes().size() >= kStreamPiece) {
        Write(records.Bytes());
        records.Forget();
    }
}

bool WmfStream::Finish() {
    m_writer->Finish();
    RecordStream& records = m_writer->Records();
    // Taken after the end record, so the total includes it.
    const std::size_t total = records.TotalBytes();
    Write(records.Bytes());
    records.Forget();
    std::vector<std::uint8_t> header;
    PutMetafileHeader(header, total, m_writer->TableSize(), records.MaxRecordWords());
    // The placeholder lies right after the 22-byte placeable header, counted from the stream's
    // start.
    m_out.seekp(static_cast<std::streamoff>(kPlaceableBytes));
    Write(header);
    m_out.flush();
    // The stream's error state is sticky, so this is false if any earlier write, the seek or the
    // flush failed.
    return static_cast<bool>(m_out);
}

// Errors are not checked here; Finish sees them through the stream's state.
void WmfStream::Write(const std::vector<std::uint8_t>& bytes) {
    m_out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
}

} // namespace Gdi
