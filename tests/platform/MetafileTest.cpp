#include "platform/Metafile.h"

#include "platform/AppError.h"
#include "platform/SampleDrawings.h"
#include "platform/ScratchFolder.h"
#include "platform/SvgWriter.h"
#include "platform/WmfReader.h"
#include "platform/WmfWriter.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using namespace Gdi;

TEST(MetafileTest, SelectReturnsThePreviousObjectOfTheSameKind) {
    Metafile mf;
    const auto pen = mf.CreatePen(PenStyle::Dash, 1, MakeRgb(1, 2, 3));
    const auto font = mf.CreateFont(12, 400, "Arial");
    EXPECT_EQ(mf.SelectObject(pen), Metafile::kBlackPen);
    EXPECT_EQ(mf.SelectObject(font), Metafile::kSystemFont);
    EXPECT_EQ(mf.SelectObject(Metafile::kBlackPen), pen);
    EXPECT_EQ(mf.SelectObject(Metafile::kSystemFont), font);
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
    EXPECT_TRUE(mf.DeleteObject(Metafile::kBlackPen));
    EXPECT_EQ(mf.SelectObject(Metafile::kBlackPen), Metafile::kBlackPen);
}

TEST(MetafileTest, SelectingAMissingObjectIsAProgrammingError) {
    Metafile mf;
    const auto font = mf.CreateFont(12, 400, "Arial");
    mf.DeleteObject(font);
    for (const Metafile::Handle handle : {font, Metafile::Handle{-1}, Metafile::Handle{42}}) {
        SCOPED_TRACE(handle.id);
        EXPECT_THAT([&] { mf.SelectObject(handle); }, testing::Throws<AppError>(testing::Property(
                                                          &AppError::Number, AppError::kInternal)));
    }
}

TEST(MetafileTest, FullArcStartsAndEndsAtTheRightOfTheBox) {
    Metafile mf;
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
    EXPECT_GT(std::filesystem::file_size(base + ".wmf"), 40u);
    EXPECT_GT(std::filesystem::file_size(base + ".svg"), 40u);
}

TEST(MetafileTest, SaveIntoAMissingFolderFailsAndLeavesNothing) {
    ScratchFolder folder;
    EXPECT_FALSE(GroupDrawing().Save(folder.path() + "gone/~vext1A2B"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(MetafileTest, ExtremeValuesStillGiveBothFiles) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    Metafile mf;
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
    const auto textStart = svg.find('>', svg.find("<text"));
    EXPECT_EQ(svg.find('<', textStart), svg.find("</text>"));
}
