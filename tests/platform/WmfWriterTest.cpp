/*
 * Encodes Metafile drawings with EncodeWmf and checks the bytes, either directly or after parsing
 * them back with ReadWmf into a WmfFile whose header fields and records the tests inspect. The
 * first 22 bytes form a placeable header carrying the picture frame and a checksum, and the
 * records follow. The helpers turn hex text into bytes, round-trip a drawing, and summarise the
 * object-table records so that slot reuse can be compared as a short string. Further cases pin
 * down text and face-name bytes, colour masking, and the halving of drawings too large for 16-bit
 * coordinates.
 */
#include "platform/WmfWriter.h"

#include "platform/SampleDrawings.h"
#include "platform/WmfReader.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace Gdi;

namespace {

// Splits on whitespace and reads each token as base 16; stoul throws on a token that is not hex,
// and a value above 0xFF keeps only its low byte through the cast.
std::vector<std::uint8_t> Hex(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::uint8_t> bytes;
    for (std::string byte; in >> byte;)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    return bytes;
}

// On a parse failure the EXPECT reports the reader's error and an empty WmfFile comes back, so the
// caller's own checks fail instead of the test reading an empty optional.
WmfFile Read(const Metafile& mf, const PictureFrame& frame = {}) {
    const WmfReadResult result = ReadWmf(EncodeWmf(mf, frame));
    EXPECT_TRUE(result.file) << result.error;
    return result.file.value_or(WmfFile{});
}

// Record function numbers the tests look for, matched against each record's function field.
constexpr std::uint16_t kCreatePen = 0x02FA, kCreateFont = 0x02FB, kSelect = 0x012D,
                        kDelete = 0x01F0, kTextOut = 0x0521, kSetWindowExt = 0x020C,
                        kLineTo = 0x0213;

// The object-table records of a file in short: "pen>0" creates a pen, "font>1" a font, in the
// slot named; "sel 0" selects a slot, "del 0" deletes it.
std::string ObjectTrace(const WmfFile& file) {
    std::string trace;
    for (const auto& r : file.records) {
        std::string step;
        // Create records add only their kind; the slot they fill shows in the select that follows,
        // since select and delete records give their slot as parameter word 0.
        if (r.function == kCreatePen)
            step = "pen>";
        else if (r.function == kCreateFont)
            step = "font>";
        else if (r.function == kSelect)
            step = "sel " + std::to_string(r.Word(0));
        else if (r.function == kDelete)
            step = "del " + std::to_string(r.Word(0));
        // Records of any other function leave step empty and are skipped, so drawing records never
        // appear in the trace.
        if (!step.empty())
            trace += (trace.empty() ? "" : ", ") + step;
    }
    return trace;
}

} // namespace

TEST(WmfWriterTest, PlaceableHeaderCarriesFrameAndChecksum) {
    struct Case {
        const char* name;
        PictureFrame frame;
        std::string bytes;
    };
    const Case cases[] = {
        {"group drawing", {}, "D7 CD C6 9A 00 00 00 00 00 00 90 01 90 01 64 00 00 00 00 00 75 57"},
        {"tree of three", TreeFrame(3),
         "D7 CD C6 9A 00 00 00 00 00 00 EE 02 91 00 64 00 00 00 00 00 0A 55"},
    };
    // Each case encodes an empty Metafile, so only the frame changes the header bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = EncodeWmf(Metafile(), c.frame);
        ASSERT_GE(bytes.size(), 22u);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 22), Hex(c.bytes));
        // Recomputes the checksum as the XOR of the ten little-endian 16-bit words in bytes 0 to
        // 19 and compares it with the word stored in bytes 20 and 21.
        std::uint16_t checksum = 0;
        for (int i = 0; i < 20; i += 2)
            checksum ^= static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8);
        EXPECT_EQ(checksum, bytes[20] | bytes[21] << 8);
    }
}

TEST(WmfWriterTest, RecordsOfASmallDrawingAreExact) {
    Metafile mf;
    mf.SetMapMode(MapMode::Anisotropic);
    mf.SetWindowOrg(0, 0);
    mf.SetWindowExt(400, 400);
    const auto pen = mf.CreatePen(PenStyle::Dash, 1, MakeRgb(200, 0, 0));
    mf.SelectObject(pen);
    mf.MoveTo(10, 20);
    mf.LineTo(300, -5);
    mf.Arc(198, 198, 202, 202, 202, 200, 202, 200);
    mf.SelectObject(mf.CreateFont(12, 400, "Arial"));
    mf.SetTextColor(MakeRgb(0, 0, 200));
    mf.TextOut(350, 360, "ST7");
    mf.DeleteObject(pen); // still selected: the default pen comes back first

    // An empty frame is passed; the 22 header bytes are skipped below, so only the records are
    // compared byte for byte.
    const auto bytes = EncodeWmf(mf, {});
    // The font record's face field is 32 bytes: the five letters of Arial, then 27 zero bytes,
    // matching the 50-byte font parameters with the face from byte 18 checked in
    // LongFaceNameIsCutAndTerminated.
    std::string zeros27;
    for (int i = 0; i < 27; ++i)
        zeros27 += " 00";
    const auto expected = Hex("01 00 09 00 00 03 78 00 00 00 03 00 1C 00 00 00 00 00"
                              " 04 00 00 00 03 01 08 00"
                              " 05 00 00 00 0B 02 00 00 00 00"
                              " 05 00 00 00 0C 02 90 01 90 01"
                              " 08 00 00 00 FA 02 01 00 01 00 00 00 C8 00 00 00"
                              " 04 00 00 00 2D 01 00 00"
                              " 05 00 00 00 14 02 14 00 0A 00"
                              " 05 00 00 00 13 02 FB FF 2C 01"
                              " 0B 00 00 00 17 08 C8 00 CA 00 C8 00 CA 00 CA 00 CA 00 C6 00 C6 00"
                              " 1C 00 00 00 FB 02 0C 00 00 00 00 00 00 00 90 01"
                              " 00 00 00 00 00 00 00 00 41 72 69 61 6C" +
                              zeros27 +
                              " 04 00 00 00 2D 01 01 00"
                              " 05 00 00 00 09 02 00 00 C8 00"
                              " 08 00 00 00 21 05 03 00 53 54 37 00 68 01 5E 01"
                              " 08 00 00 00 FA 02 00 00 00 00 00 00 00 00 00 00"
                              " 04 00 00 00 2D 01 02 00"
                              " 04 00 00 00 F0 01 00 00"
                              " 03 00 00 00 00 00");
    // Checked first, so a length mismatch stops the test before the byte comparison.
    ASSERT_EQ(bytes.size(), 22 + expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 22, bytes.end()), expected);
}

TEST(WmfWriterTest, HeaderDescribesTheRecordsOfAFullDrawing) {
    struct Case {
        const char* name;
        Metafile drawing;
        PictureFrame frame;
        int tableSize;
    };
    // The group drawing swaps each node's pen for the default pen and deletes it, so pens keep
    // reusing one slot; the tree holds its font and pen and then both defaults at the end.
    const Case cases[] = {
        {"group", GroupDrawing(), {}, 3},
        {"tree", TreeDrawing(40), TreeFrame(40), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read round-trips through the encoder and the parser; the header must carry fixed values
        // plus the case's frame bottom and object-table size.
        const WmfFile file = Read(c.drawing, c.frame);
        EXPECT_EQ(file.key, 0x9AC6CDD7u);
        EXPECT_EQ(file.type, 1);
        EXPECT_EQ(file.headerWords, 9);
        EXPECT_EQ(file.version, 0x0300);
        EXPECT_EQ(file.bottom, c.frame.bottom);
        EXPECT_EQ(file.objects, c.tableSize);
    }
}

TEST(WmfWriterTest, ObjectsTakeTheLowestFreeSlot) {
    struct Case {
        const char* name;
        void (*draw)(Metafile&);
        const char* trace;
        int tableSize;
    };
    // Each lambda draws on a fresh Metafile; an object reaches the file only when it is selected,
    // and a freed slot goes to the next object written.
    const Case cases[] = {
        {"created but never selected leaves no record",
         [](Metafile& mf) {
             const auto pen = mf.CreatePen(PenStyle::Solid, 1, 0);
             mf.DeleteObject(pen);
         },
         "", 0},
        {"selecting again does not create again",
         [](Metafile& mf) {
             const auto a = mf.CreatePen(PenStyle::Solid, 1, 0);
             const auto b = mf.CreatePen(PenStyle::Dot, 1, 0);
             mf.SelectObject(a);
             mf.SelectObject(b);
             // Reselecting a, already in slot 0, adds just a select record.
             mf.SelectObject(a);
         },
         "pen>, sel 0, pen>, sel 1, sel 0", 2},
        {"a deleted slot goes to the next object",
         [](Metafile& mf) {
             const auto a = mf.CreatePen(PenStyle::Solid, 1, 0);
             const auto font = mf.CreateFont(12, 400, "Arial");
             mf.SelectObject(a);
             mf.SelectObject(font);
             // Selecting the stock black pen writes a pen record into slot 2, so a is no longer
             // selected when it is deleted.
             mf.SelectObject(Metafile::kBlackPen);
             mf.DeleteObject(a);
             // Slot 0 is the lowest free slot after the delete, so the new pen takes it and the
             // table stays at three.
             mf.SelectObject(mf.CreatePen(PenStyle::Dash, 1, 0));
         },
         "pen>, sel 0, font>, sel 1, pen>, sel 2, del 0, pen>, sel 0", 3},
        {"the lowest of several free slots",
         [](Metafile& mf) {
             Metafile::Handle pens[3];
             for (auto& pen : pens) {
                 pen = mf.CreatePen(PenStyle::Solid, 1, 0);
                 mf.SelectObject(pen);
             }
             mf.DeleteObject(pens[2]); // selected: the default pen takes slot 3 first
             mf.DeleteObject(pens[1]);
             mf.DeleteObject(pens[0]);
             // Slots 0 to 2 are free and slot 3 holds the default pen; the new pen takes slot 0
             // and the table size stays 4.
             mf.SelectObject(mf.CreatePen(PenStyle::Dot, 1, 0));
         },
         "pen>, sel 0, pen>, sel 1, pen>, sel 2, pen>, sel 3, del 2, del 1, del 0, pen>, sel 0", 4},
        {"a deleted selected font gives way to the default font",
         [](Metafile& mf) {
             const auto font = mf.CreateFont(12, 0, "Arial");
             mf.SelectObject(font);
             // Deleting the selected font first writes and selects a default font in slot 1, then
             // frees slot 0.
             mf.DeleteObject(font);
         },
         "font>, sel 0, font>, sel 1, del 0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Metafile mf;
        c.draw(mf);
        const WmfFile file = Read(mf);
        EXPECT_EQ(ObjectTrace(file), c.trace);
        EXPECT_EQ(file.objects, c.tableSize);
    }
}

TEST(WmfWriterTest, TextBytesPassUnchanged) {
    // Built with an explicit length of 8, so the embedded zero byte and the z after it stay in the
    // string.
    const std::string hostile("\x01\xFF<&>\"\0z", 8);
    Metafile mf;
    mf.TextOut(1, 2, hostile);
    mf.TextOut(3, 4, "");
    const auto texts = RecordsOf(Read(mf), kTextOut);
    ASSERT_EQ(texts.size(), 2u);
    // Word 0 holds the byte count; the eight text bytes fill parameter bytes 2 to 9, that is words
    // 1 to 4, so y and x land at words 5 and 6.
    EXPECT_EQ(texts[0].Word(0), 8);
    EXPECT_EQ(std::string(texts[0].params.begin() + 2, texts[0].params.begin() + 10), hostile);
    EXPECT_EQ(texts[0].Word(5), 2); // y, then x
    EXPECT_EQ(texts[0].Word(6), 1);
    EXPECT_EQ(texts[1].Word(0), 0);
    // An empty string leaves only the count, y and x: three words, six bytes.
    EXPECT_EQ(texts[1].params.size(), 6u);
}

TEST(WmfWriterTest, LongFaceNameIsCutAndTerminated) {
    Metafile mf;
    // The designated initialiser sets only faceName, so the other font fields keep their defaults.
    mf.SelectObject(mf.CreateFont({.faceName = std::string(40, 'x')}));
    const auto fonts = RecordsOf(Read(mf), kCreateFont);
    ASSERT_EQ(fonts.size(), 1u);
    // Fifty parameter bytes with the face starting at byte 18 leave a 32-byte field: 31 letters
    // and a terminating zero.
    ASSERT_EQ(fonts[0].params.size(), 50u);
    const std::string face(fonts[0].params.begin() + 18, fonts[0].params.end());
    EXPECT_EQ(face, std::string(31, 'x') + '\0');
}

TEST(WmfWriterTest, ColourKeepsOnlyItsLowTwentyFourBits) {
    Metafile mf;
    // 0xFF123456 has a nonzero top byte; parameter bytes 6 to 9 must hold the colour little-endian
    // with that top byte cleared.
    mf.SelectObject(mf.CreatePen(PenStyle::Solid, 1, 0xFF123456));
    const auto pens = RecordsOf(Read(mf), kCreatePen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(std::vector<std::uint8_t>(pens[0].params.begin() + 6, pens[0].params.end()),
              Hex("56 34 12 00"));
}

// A tree of 3000 leaves is 45100 units tall: beyond 16 bits, so the picture is halved whole.
TEST(WmfWriterTest, OversizedDrawingIsScaledIntoSixteenBits) {
    const WmfFile file = Read(TreeDrawing(3000), TreeFrame(3000));
    const auto ext = RecordsOf(file, kSetWindowExt);
    ASSERT_EQ(ext.size(), 1u);
    // The 45100-unit height halves to 22550, within the signed 16-bit limit of 32767.
    EXPECT_EQ(ext[0].Word(0), 22550);                // y
    EXPECT_EQ(ext[0].Word(1), 400);                  // x
    const auto fonts = RecordsOf(file, kCreateFont); // Arial, then the default font put back
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].Word(0), 6);
    EXPECT_EQ(fonts[1].Word(0), 8);
    const auto lines = RecordsOf(file, kLineTo);
    ASSERT_FALSE(lines.empty());
    // (15 × 3000 + 50) / 2 = 22525; the last line's y is halved along with everything else.
    EXPECT_EQ(lines.back().Word(0), (15 * 3000 + 50) / 2);
    EXPECT_EQ(lines.back().Word(1), 250);
    // The frame alone: 45100 needs a factor of 2 as well; an inch shrinks with it.
    EXPECT_EQ(file.right, 375);
    EXPECT_EQ(file.bottom, 22550);
    EXPECT_EQ(file.unitsPerInch, 50);
}

TEST(WmfWriterTest, DrawingWithinSixteenBitsIsNotScaled) {
    Metafile mf;
    mf.MoveTo(-32767, 32767);
    mf.LineTo(32767, -32767);
    // Coordinates of ±32767 and a frame of 32767 already fit in 16 bits, so no factor applies;
    // LineTo keeps y in word 0 and x in word 1.
    const auto lines = RecordsOf(Read(mf, {0, 0, 32767, 32767, 100}), kLineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Word(0), -32767);
    EXPECT_EQ(lines[0].Word(1), 32767);
}
