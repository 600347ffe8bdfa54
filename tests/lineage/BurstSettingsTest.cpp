/*
 * Tests the BURST drawing settings. They are stored as decimal text in the "BURST" section of an
 * ini file, read back with a fallback to the default for each unusable value, and reset by
 * WithDefaultDrawing. The tests also check the range of group definitions offered for a number of
 * loci, and the key=value form in which batch runs set the options. Every file test starts from a
 * fresh TempDir, so the ini file is absent until a test writes it.
 */
#include "TempDir.h"
#include "core/IniFile.h"
#include "lineage/BURST.h"

#include <gtest/gtest.h>

namespace {

using BURST::BurstOptions;

TEST(BurstSettings, DefaultsWhenNothingIsStored) {
    TempDir dir;
    // The ini file does not exist here, so every field comes back at its default.
    const BurstOptions o = BURST::ReadBurstSettings(dir.File("vext.ini"));
    EXPECT_EQ(o, BurstOptions{});
    EXPECT_EQ(o.slvLink, 200u);
    EXPECT_EQ(o.dlvLink, 13107200u);
    EXPECT_EQ(o.satSt, 51200u);
    EXPECT_EQ(o.slvStyle, 2);
    EXPECT_TRUE(o.displaySlv && o.displayDlv);
}

TEST(BurstSettings, WrittenAsDecimalTextsAndReadBack) {
    TempDir dir;
    const std::string ini = dir.File("vext.ini");
    BurstOptions o;
    o.groupDefinition = 6;
    o.slvLink = 1;
    o.dlvLink = 0xFFFFFF;
    o.slvSt = 2;
    o.dlvSt = 3;
    o.satSt = 0;
    o.slvStyle = 0;
    o.dlvStyle = 4;
    o.displaySlv = false;
    o.displayDlv = true;
    BURST::WriteBurstSettings(ini, o);
    // 0xFFFFFF is written in decimal as "16777215", and false is written as "0".
    EXPECT_EQ(IniFile::IniGetValue(ini, "BURST", "DLVLink", ""), "16777215");
    EXPECT_EQ(IniFile::IniGetValue(ini, "BURST", "DisplaySLV", ""), "0");
    EXPECT_EQ(IniFile::IniGetValue(ini, "BURST", "DLVStyle", ""), "4");
    // The group definition is never stored.
    EXPECT_EQ(IniFile::INIGetKeys(ini, "BURST").size(), 9u);
    BurstOptions expected = o;
    // groupDefinition was never written, so it reads back as 0 while every other field
    // round-trips.
    expected.groupDefinition = 0;
    EXPECT_EQ(BURST::ReadBurstSettings(ini), expected);
}

TEST(BurstSettings, UnusableStoredValuesGiveTheirDefaults) {
    TempDir dir;
    const std::string ini = dir.File("vext.ini");
    // Each value is unusable in a different way: not a number, one past 16777215, negative, empty,
    // fractional, a style above 4, a number overflowing any integer, or a flag other than 0 or 1.
    // Each value falls back to its own default.
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"SLVLink", "red"},
                                                          {"DLVLink", "16777216"},
                                                          {"SLVST", "-1"},
                                                          {"DLVST", ""},
                                                          {"SATST", "2.5"},
                                                          {"SLVStyle", "5"},
                                                          {"DLVStyle", "99999999999999999999"},
                                                          {"DisplaySLV", "2"},
                                                          {"DisplayDLV", "yes"}})
        IniFile::INISetValue(ini, "BURST", key, value);
    EXPECT_EQ(BURST::ReadBurstSettings(ini), BurstOptions{});
    // Section and key names match whatever their case, and spaces around a stored number are
    // accepted; this is unlike ApplySettingKeys, which rejects " 6".
    IniFile::INISetValue(ini, "burst", "slvstyle", " 4 ");
    EXPECT_EQ(BURST::ReadBurstSettings(ini).slvStyle, 4);
}

TEST(BurstSettings, RestoringDefaultsKeepsTheGroupDefinition) {
    BurstOptions o;
    o.groupDefinition = 4;
    o.satSt = 7;
    o.displayDlv = false;
    BurstOptions expected;
    expected.groupDefinition = 4;
    // Every drawing field returns to its default, so satSt 7 and displayDlv false are dropped, but
    // groupDefinition 4 survives.
    EXPECT_EQ(BURST::WithDefaultDrawing(o), expected);
}

TEST(BurstSettings, GroupDefinitionRangeOfTheDialog) {
    const struct {
        int loci, lowest, highest, start;
        bool expandedAtStart;
    } cases[] = {{4, 2, 3, 2, true}, {5, 3, 4, 3, true}, {7, 3, 6, 5, true}, {10, 3, 9, 8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loci);
        EXPECT_EQ(BURST::LowestGroupDefinition(c.loci), c.lowest);
        EXPECT_EQ(BURST::HighestGroupDefinition(c.loci), c.highest);
        EXPECT_EQ(BURST::StartingGroupDefinition(c.loci), c.start);
        EXPECT_EQ(BURST::OffersExpandedView(c.start, c.loci), c.expandedAtStart);
    }
    // With 7 loci the expanded view comes with group definitions 5 and 6 only.
    EXPECT_FALSE(BURST::OffersExpandedView(4, 7));
    EXPECT_TRUE(BURST::OffersExpandedView(5, 7));
}

TEST(BurstSettings, KeyValueSettings) {
    BurstOptions o;
    // Keys are lower-case, and the empty string returned means success; 16777215 is still accepted
    // for slvst.
    EXPECT_EQ(BURST::ApplySettingKeys({{"group", "6"},
                                       {"slvlink", "255"},
                                       {"dlvlink", "0"},
                                       {"slvst", "16777215"},
                                       {"dlvst", "1"},
                                       {"satst", "2"},
                                       {"slvstyle", "0"},
                                       {"dlvstyle", "4"},
                                       {"displayslv", "0"},
                                       {"displaydlv", "1"}},
                                      o),
              "");
    BurstOptions expected;
    expected.groupDefinition = 6;
    expected.slvLink = 255;
    expected.dlvLink = 0;
    expected.slvSt = 16777215;
    expected.dlvSt = 1;
    expected.satSt = 2;
    expected.slvStyle = 0;
    expected.dlvStyle = 4;
    expected.displaySlv = false;
    expected.displayDlv = true;
    EXPECT_EQ(o, expected);

    // The rejected inputs include group 0 or non-numeric values, a negative link, satst one past
    // 16777215, hex, style 5, "1.0", flags other than 0 or 1, an unknown key, and a leading space.
    const KeyValues bad[] = {
        {{"group", "0"}},        {{"group", "six"}},      {{"group", ""}},
        {{"slvlink", "-1"}},     {{"satst", "16777216"}}, {{"dlvst", "0x10"}},
        {{"slvstyle", "5"}},     {{"dlvstyle", "1.0"}},   {{"displayslv", "2"}},
        {{"displaydlv", "yes"}}, {{"colour", "1"}},       {{"group", " 6"}},
    };
    for (const auto& keys : bad) {
        SCOPED_TRACE(keys[0].first + "=" + keys[0].second);
        BurstOptions unchanged;
        EXPECT_NE(BURST::ApplySettingKeys(keys, unchanged), "");
    }
    // The key list holds 11 names, one more than the ten set above.
    EXPECT_EQ(BURST::SettingKeys().size(), 11u);
}

} // namespace
