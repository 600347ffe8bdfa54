/*
 * Tests Metafile, a canvas that records drawing calls and creates pens and fonts. It saves each
 * drawing as a .wmf and an .svg file beside one base name. The tests check the selection and
 * deletion rules for drawing objects and the arc shape FullArc records. Saving must leave no files
 * when it fails, and extreme values must still give files that read back. A drawing streamed
 * through StreamTo and FinishStream must match the saved one byte for byte. Replay copies one
 * recorded drawing onto a streaming canvas so that both outputs can be compared.
 */
#include "platform/Metafile.h"

#include "platform/AppError.h"
#include "platform/SampleDrawings.h"
#include "platform/ScratchFolder.h"
#include "platform/SvgWriter.h"
#include "platform/WmfReader.h"
#include "platform/WmfWriter.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

using namespace Gdi;

// Pens and fonts have separate selections: the first pen selected gives back the stock black pen,
// the first font the stock system font.
TEST(MetafileTest, SelectReturnsThePreviousObjectOfTheSameKind) {
    Metafile mf;
    const auto pen = mf.CreatePen(PenStyle::Dash, 1, MakeRgb(1, 2, 3));
    const auto font = mf.CreateFont(12, 400, "Arial");
    EXPECT_EQ(mf.SelectObject(pen), Metafile::kBlackPen);
    EXPECT_EQ(mf.SelectObject(font), Metafile::kSystemFont);
    EXPECT_EQ(mf.SelectObject(Metafile::kBlackPen), pen);
    EXPECT_EQ(mf.SelectObject(Metafile::kSystemFont), font);
    // SetTextColor returns the colour before it; MakeRgb(200, 0, 0) reads back as 200, so red sits
    // in the low byte.
    EXPECT_EQ(mf.SetTextColor(MakeRgb(200, 0, 0)), 0u);
    EXPECT_EQ(mf.SetTextColor(0), 200u);
}

TEST(MetafileTest, DeleteRefusesWhatIsGoneAndKeepsTheDefaults) {
    Metafile mf;
    const auto pen = mf.CreatePen(PenStyle::Solid, 1, 0);
    EXPECT_TRUE(mf.DeleteObject(pen));
    EXPECT_FALSE(mf.DeleteObject(pen));
    EXPECT_FALSE(mf.DeleteObject(Metafile::Handle{99}));
    EXPECT_FALSE(mf.DeleteObject(Metafile::Handle{}));
    // The stock pen can be "deleted" with success and is still selectable afterwards, while
    // deleting a made pen twice, an id never made or a default handle gives false.
    EXPECT_TRUE(mf.DeleteObject(Metafile::kBlackPen));
    EXPECT_EQ(mf.SelectObject(Metafile::kBlackPen), Metafile::kBlackPen);
}

TEST(MetafileTest, SelectingAMissingObjectIsAProgrammingError) {
    Metafile mf;
    const auto font = mf.CreateFont(12, 400, "Arial");
    mf.DeleteObject(font);
    // A deleted handle, a negative id and an id never created each throw AppError with the
    // internal-error number.
    for (const Metafile::Handle handle : {font, Metafile::Handle{-1}, Metafile::Handle{42}}) {
        SCOPED_TRACE(handle.id);
        EXPECT_THAT([&] { mf.SelectObject(handle); }, testing::Throws<AppError>(testing::Property(
                                                          &AppError::Number, AppError::kInternal)));
    }
}

TEST(MetafileTest, FullArcStartsAndEndsAtTheRightOfTheBox) {
    Metafile mf;
    // The box 198..202 has its centre at (200, 200); start and end are both the right-hand point
    // (202, 200), which closes the arc into a circle.
    mf.FullArc(198, 198, 202, 202);
    ASSERT_EQ(mf.Calls().size(), 1u);
    const auto& arc = std::get<Call::Arc>(mf.Calls()[0]);
    EXPECT_EQ(arc.xStart, 202);
    EXPECT_EQ(arc.yStart, 200);
    EXPECT_EQ(arc.xEnd, 202);
    EXPECT_EQ(arc.yEnd, 200);
}

TEST(MetafileTest, SaveWritesBothFilesBesideTheName) {
    ScratchFolder folder;
    const std::string base = folder.path() + "~vext1A2B";
    ASSERT_TRUE(GroupDrawing().Save(base));
    // Save appends .wmf and .svg to the base name; each file holds more than 40 bytes.
    EXPECT_GT(std::filesystem::file_size(base + ".wmf"), 40u);
    EXPECT_GT(std::filesystem::file_size(base + ".svg"), 40u);
}

TEST(MetafileTest, SaveIntoAMissingFolderFailsAndLeavesNothing) {
    ScratchFolder folder;
    // Neither file is created when the folder is missing.
    EXPECT_FALSE(GroupDrawing().Save(folder.path() + "gone/~vext1A2B"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(MetafileTest, ExtremeValuesStillGiveBothFiles) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    Metafile mf;
    // An unknown map mode and pen style, int extremes, a face name of 100 high bytes and a
    // 70000-character text must still encode.
    mf.SetMapMode(static_cast<MapMode>(0xFFFF));
    mf.SetWindowOrg(lo, hi);
    mf.SetWindowExt(hi, hi);
    mf.SelectObject(mf.CreatePen(static_cast<PenStyle>(99), hi, 0xFFFFFFFF));
    mf.SelectObject(mf.CreateFont({.height = lo,
                                   .width = hi,
                                   .escapement = lo,
                                   .orientation = hi,
                                   .weight = hi,
                                   .faceName = std::string(100, '\xFF')}));
    mf.MoveTo(lo, lo);
    mf.LineTo(hi, hi);
    mf.Arc(lo, lo, hi, hi, lo, hi, hi, lo);
    mf.FullArc(hi, hi, lo, lo);
    mf.TextOut(hi, lo, std::string(70000, '<'));

    const PictureFrame frame{lo, lo, hi, hi, lo};
    const WmfReadResult wmf = ReadWmf(EncodeWmf(mf, frame));
    EXPECT_TRUE(wmf.file) << wmf.error;
    const std::string svg = EncodeSvg(mf, frame);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    // The first '<' after the opening tag of the text element is the one of "</text>", so each '<'
    // in the text was written in another form.
    const auto textStart = svg.find('>', svg.find("<text"));
    EXPECT_EQ(svg.find('<', textStart), svg.find("</text>"));
}

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> FileVector(const std::string& path) {
    const std::string bytes = FileBytes(path);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The calls of a recorded drawing made again on another canvas.
void Replay(const Metafile& from, Metafile& to) {
    std::vector<Metafile::Handle> handles;
    for (std::size_t i = 0; i < from.Objects().size(); ++i) {
        const auto& d = from.Objects()[i].description;
        if (i == static_cast<std::size_t>(Metafile::kBlackPen.id))
            handles.push_back(Metafile::kBlackPen);
        else if (i == static_cast<std::size_t>(Metafile::kSystemFont.id))
            handles.push_back(Metafile::kSystemFont);
        else if (const auto* pen = std::get_if<LogPen>(&d))
            handles.push_back(to.CreatePen(pen->style, pen->width, pen->colour));
        else
            handles.push_back(to.CreateFont(std::get<LogFont>(d)));
    }
    // One overload for each kind of recorded call; Select and Delete turn the recorded object
    // index into the target handle.
    struct Player {
        Metafile& to;
        const std::vector<Metafile::Handle>& handles;
        void operator()(const Call::SetMapMode& c) { to.SetMapMode(c.mode); }
        void operator()(const Call::SetWindowOrg& c) { to.SetWindowOrg(c.x, c.y); }
        void operator()(const Call::SetWindowExt& c) { to.SetWindowExt(c.x, c.y); }
        void operator()(const Call::SelectObject& c) {
            to.SelectObject(handles[static_cast<std::size_t>(c.object)]);
        }
        void operator()(const Call::DeleteObject& c) {
            to.DeleteObject(handles[static_cast<std::size_t>(c.object)]);
        }
        void operator()(const Call::SetTextColor& c) { to.SetTextColor(c.colour); }
        void operator()(const Call::TextOut& c) { to.TextOut(c.x, c.y, c.text); }
        void operator()(const Call::MoveTo& c) { to.MoveTo(c.x, c.y); }
        void operator()(const Call::LineTo& c) { to.LineTo(c.x, c.y); }
        void operator()(const Call::Arc& c) {
            to.Arc(c.left, c.top, c.right, c.bottom, c.xStart, c.yStart, c.xEnd, c.yEnd);
        }
    };
    for (const auto& call : from.Calls())
        std::visit(Player{to, handles}, call);
}

} // namespace

// A streamed picture is the same, byte for byte, as the one saved from the recorded calls, and
// the canvas keeps no calls while it streams.
TEST(MetafileTest, StreamedFilesEqualSavedOnes) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        Metafile drawing;
        PictureFrame frame;
    } cases[] = {{"group", GroupDrawing(), {}}, {"tree", TreeDrawing(40), TreeFrame(40)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string saved = folder.path() + c.name + "-saved";
        const std::string streamed = folder.path() + c.name + "-streamed";
        ASSERT_TRUE(c.drawing.Save(saved, c.frame));
        Metafile mf;
        ASSERT_TRUE(mf.StreamTo(streamed, c.frame));
        Replay(c.drawing, mf);
        EXPECT_TRUE(mf.Calls().empty());
        ASSERT_TRUE(mf.FinishStream());
        EXPECT_EQ(FileBytes(streamed + ".wmf"), FileBytes(saved + ".wmf"));
        EXPECT_EQ(FileBytes(streamed + ".svg"), FileBytes(saved + ".svg"));
        EXPECT_TRUE(ReadWmf(FileVector(streamed + ".wmf")).file);
    }
}

// A stream that cannot open leaves the folder empty, and ending a stream never started gives
// false.
TEST(MetafileTest, StreamThatCannotStartOrEndLeavesNothing) {
    ScratchFolder folder;
    Metafile mf;
    EXPECT_FALSE(mf.StreamTo(folder.path() + "gone/~vext1A2B"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_FALSE(mf.FinishStream());
    if (std::filesystem::exists("/dev/full")) {
        // Writes that fail are found when the stream ends.
        std::filesystem::create_symlink("/dev/full", folder / "full.svg");
        Metafile full;
        ASSERT_TRUE(full.StreamTo(folder.path() + "full"));
        for (int i = 0; i < 20000; ++i)
            full.TextOut(i, i, "label");
        EXPECT_FALSE(full.FinishStream());
        EXPECT_FALSE(std::filesystem::exists(folder / "full.wmf"));
    }
}

// Tens of thousands of lines stream through a small buffer; the files hold them all.
TEST(MetafileTest, LargeStreamedDrawingReadsBack) {
    ScratchFolder folder;
    Metafile mf;
    ASSERT_TRUE(mf.StreamTo(folder.path() + "large"));
    mf.SetMapMode(MapMode::Anisotropic);
    mf.SetWindowExt(400, 400);
    mf.SelectObject(mf.CreatePen(PenStyle::Dot, 1, MakeRgb(200, 0, 0)));
    // 50000 MoveTo and LineTo pairs, each at coordinates below 400.
    constexpr int kLines = 50000;
    for (int i = 0; i < kLines; ++i) {
        mf.MoveTo(i % 400, 0);
        mf.LineTo(0, i % 400);
    }
    ASSERT_TRUE(mf.FinishStream());
    const WmfReadResult wmf = ReadWmf(FileVector(folder.path() + "large.wmf"));
    ASSERT_TRUE(wmf.file) << wmf.error;
    const std::string svg = FileBytes(folder.path() + "large.svg");
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    std::size_t segments = 0;
    // Every 'M' in the SVG is counted, and the test expects exactly one per MoveTo.
    for (std::size_t at = svg.find("M"); at != std::string::npos; at = svg.find('M', at + 1))
        ++segments;
    EXPECT_EQ(segments, static_cast<std::size_t>(kLines));
}
