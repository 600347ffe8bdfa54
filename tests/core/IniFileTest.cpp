/*
 * Tests the IniFile functions and the Settings helpers built on them, against a vext.ini in a
 * fresh temporary folder for each test. The tests cover case-insensitive lookup, where new keys
 * and sections are inserted, values longer than a fixed buffer, junk files, values containing line
 * breaks, an unwritable path, and how the ST option and the strain limit are read back.
 */
#include "core/IniFile.h"

#include "TempDir.h"
#include "core/Settings.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

namespace {

using namespace IniFile;

// Each test gets its own TempDir, so the ini path named by this fixture starts out absent.
struct IniFixture : ::testing::Test {
    TempDir dir;
    std::string ini = dir.File("vext.ini");
};

TEST_F(IniFixture, DefaultsAreWrittenInOrderWhenTheFileIsMissing) {
    EXPECT_TRUE(Settings::CreateWithDefaults(ini));
    // The defaults use CRLF line ends. The seven file names are placeholders, one per default
    // locus.
    EXPECT_EQ(dir.Read("vext.ini"),
              "[NumSpecies]\r\nSpecies=1\r\n"
              "[Species]\r\nNeisseria meningitidis=1\r\n"
              "[NumLoci]\r\nNeisseria meningitidis=7\r\n"
              "[Loci]\r\nNeisseria meningitidis=abcZ,adk,aroE,fumC,gdh,pdhC,pgm\r\n"
              "[User]\r\nDefault=Neisseria meningitidis\r\n"
              "[Files]\r\nNeisseria meningitidis=Please Select Filename,Please Select "
              "Filename,Please Select Filename,Please Select Filename,Please Select "
              "Filename,Please Select Filename,Please Select Filename\r\n");
    // A false return means nothing was written, so the user's settings survive a second call.
    EXPECT_FALSE(Settings::CreateWithDefaults(ini)); // an existing file is left alone
}

TEST_F(IniFixture, SectionsAndKeysMatchIgnoringCase) {
    // Blanks around the key and value are trimmed, and bare LF line ends are read as well as CRLF.
    dir.Write("vext.ini", "[User]\r\nDefault = Staph \r\n[LOCI]\nStaph=arcC,aroE\n");
    EXPECT_EQ(IniGetValue(ini, "user", "DEFAULT", "x"), "Staph");
    EXPECT_EQ(IniGetValue(ini, "Loci", "staph", ""), "arcC,aroE");
    EXPECT_EQ(IniGetValue(ini, "Loci", "other", "fallback"), "fallback");
    EXPECT_EQ(IniGetValue(ini, "Nothing", "x", "7"), "7");
    // Writing under a different letter case replaces the existing entry. The key is then stored
    // with the spelling just given, which is why INIGetKeys returns "STAPH".
    INISetValue(ini, "loci", "STAPH", "a,b");
    EXPECT_EQ(IniGetValue(ini, "Loci", "Staph", ""), "a,b");
    EXPECT_EQ(INIGetKeys(ini, "loci"), std::vector<std::string>{"STAPH"});
}

TEST_F(IniFixture, NewKeysJoinTheirSectionAndKeysKeepFileOrder) {
    // The leading comment, the blank line before [Other] and the existing key order must all
    // survive the writes below.
    dir.Write("vext.ini", "; settings\r\n[Species]\r\nB=1\r\nA=1\r\n\r\n[Other]\r\nx=1\r\n");
    INISetValue(ini, "Species", "C", "1");
    INISetValue(ini, "New", "k", "v");
    EXPECT_EQ(INIGetKeys(ini, "Species"), (std::vector<std::string>{"B", "A", "C"}));
    // A new key goes straight after the last key of its section, before the blank line. A new
    // section is appended at the end of the file.
    EXPECT_EQ(dir.Read("vext.ini"), "; settings\r\n[Species]\r\nB=1\r\nA=1\r\nC=1\r\n\r\n"
                                    "[Other]\r\nx=1\r\n[New]\r\nk=v\r\n");
    // Deletion matches the section and key ignoring case. Deleting a key or section that is not
    // there changes nothing and does not throw.
    INIDeleteValue(ini, "species", "a");
    EXPECT_EQ(INIGetKeys(ini, "Species"), (std::vector<std::string>{"B", "C"}));
    INIDeleteValue(ini, "Species", "absent");
    INIDeleteValue(ini, "Absent", "B");
    EXPECT_EQ(INIGetKeys(ini, "Species"), (std::vector<std::string>{"B", "C"}));
}

// A file list of seven loci in deep folders is longer than the 511 characters settings were once
// read with; it must come back whole, as must a long value that an older program wrote.
TEST_F(IniFixture, ValuesOfAnyLengthReadBackWhole) {
    std::string longValue;
    // Paths are appended until the string reaches 3000 characters, then it is cut to exactly 3000,
    // cutting a path name partway.
    for (int i = 0; longValue.size() < 3000; ++i)
        longValue += "/home/lab/mlst/schemes/neisseria/alleles/locus" + std::to_string(i) + ".tfa,";
    longValue.resize(3000);
    INISetValue(ini, "Files", "S", longValue);
    EXPECT_EQ(IniGetValue(ini, "Files", "S", ""), longValue);
    // The default is returned whole too, whatever its length.
    EXPECT_EQ(IniGetValue(ini, "Files", "T", longValue), longValue);

    // The file is rewritten by hand, with a 600-character value that the program did not write
    // itself.
    dir.Write("vext.ini", "[Files]\r\nOld=" + std::string(600, 'y') + "\r\nShort=a,b\r\n");
    EXPECT_EQ(IniGetValue(ini, "Files", "Old", ""), std::string(600, 'y'));
    EXPECT_EQ(IniGetValue(ini, "Files", "Short", ""), "a,b");
    // Growing one value to 3000 characters must leave its neighbour intact.
    INISetValue(ini, "Files", "Short", longValue);
    EXPECT_EQ(IniGetValue(ini, "Files", "Short", ""), longValue);
    EXPECT_EQ(IniGetValue(ini, "Files", "Old", ""), std::string(600, 'y'));
}

TEST_F(IniFixture, NonsenseFilesReadAsDefaults) {
    // sizeof minus one keeps the leading NUL byte, which a C-string write would drop. Every line
    // here is malformed: an unclosed section, an empty key, an empty section name, and a key
    // without '='.
    static const char kJunk[] = "\0\xff[junk\n=\n[]\n==x\n[Species\nkey\n";
    dir.Write("vext.ini", std::string(kJunk, sizeof kJunk - 1));
    EXPECT_EQ(IniGetValue(ini, "Species", "key", "d"), "d");
    EXPECT_TRUE(INIGetKeys(ini, "Species").empty());
    EXPECT_EQ(IniGetValue(dir.File("missing.ini"), "a", "b", "c"), "c");
    // Writing into such a file still works, and the value reads back.
    INISetValue(ini, "Species", "key", "v");
    EXPECT_EQ(IniGetValue(ini, "Species", "key", "d"), "v");
}

TEST_F(IniFixture, LineBreaksInAValueCannotForgeLines) {
    // Each CR and each LF becomes one blank, so "\r\n" turns into two spaces, and no [Species]
    // line is created.
    INISetValue(ini, "Files", "S", "a\r\n[Species]\r\nEvil=1");
    EXPECT_TRUE(INIGetKeys(ini, "Species").empty());
    EXPECT_EQ(IniGetValue(ini, "Files", "S", ""), "a  [Species]  Evil=1");
}

TEST_F(IniFixture, AnUnwritableFileIsARuntimeError) {
    // The folder does not exist, so the write cannot happen; it is reported as an AppError rather
    // than being ignored.
    EXPECT_THROW(INISetValue("/nonexistent-folder/vext.ini", "a", "b", "c"), AppError);
}

TEST_F(IniFixture, ProfileOptions) {
    // With no file at all, the ST option reads as false.
    EXPECT_FALSE(Settings::ReadIncludeST(ini));
    Settings::WriteIncludeST(ini, true);
    EXPECT_EQ(IniGetValue(ini, "IncludeST", "Value", ""), "Yes");
    EXPECT_TRUE(Settings::ReadIncludeST(ini));
    // "yes" in any letter case counts as true, but the abbreviation "Y" does not.
    INISetValue(ini, "IncludeST", "Value", "yes");
    EXPECT_TRUE(Settings::ReadIncludeST(ini));
    INISetValue(ini, "IncludeST", "Value", "Y");
    EXPECT_FALSE(Settings::ReadIncludeST(ini));

    // An absent, empty or non-numeric value gives 500. Numbers are clamped: 1 rises to 2, and
    // 99999999 falls to 32766.
    EXPECT_EQ(Settings::ReadMaxStrains(ini), 500);
    for (const auto& [stored, read] : std::vector<std::pair<std::string, int>>{
             {"1000", 1000}, {"1", 2}, {"99999999", 32766}, {"abc", 500}, {"", 500}}) {
        INISetValue(ini, "Strains", "Max", stored);
        EXPECT_EQ(Settings::ReadMaxStrains(ini), read) << stored;
    }
}

} // namespace
