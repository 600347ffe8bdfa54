/*
 * Tests GzipFile::ReadWhole, which reads a whole file into a string and decides from its content,
 * not from its name, whether to uncompress it. Each case is written to a scratch folder and read
 * back, checking the returned Status and the text. Damaged gzip data must give Damaged with an
 * empty text. Paths that cannot be read give NotRead.
 */
#include "platform/GzipFile.h"

#include "GzipText.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using GzipFile::Status;

// What a file holds and what reading it gives: plain bytes pass unchanged whatever the name, gzip
// data is uncompressed whatever the name, and gzip data that does not uncompress is damaged.
TEST(GzipFileTest, ReadsPlainAndCompressedFilesByTheirFirstBytes) {
    const std::string fasta = ">abcZ_1\nGATC\n>abcZ_2\nGATT\n";
    const std::string gz = GzipText(fasta);
    std::string big;
    // 5000 records, each a numbered name and 433 copies of one base picked by i % 4, with CRLF
    // line ends; for i = 1 the base is 'A'. This makes a table far larger than one small read.
    for (int i = 1; i <= 5000; ++i)
        big += ">abcZ_" + std::to_string(i) + "\r\n" + std::string(433, "GATC"[i % 4]) + "\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        Status status;
        std::string text;
    };
    const Case cases[] = {
        {"plain.fas", fasta, Status::Ok, fasta},
        {"plain-named.tfa.gz", fasta, Status::Ok, fasta},
        {"abcZ.tfa.gz", gz, Status::Ok, fasta},
        {"renamed.fas", gz, Status::Ok, fasta},
        {"large.tfa.gz", GzipText(big), Status::Ok, big},
        {"two-members.gz", gz + GzipText("TTTT\n"), Status::Ok, fasta + "TTTT\n"},
        {"empty.gz", GzipText(""), Status::Ok, ""},
        {"empty.fas", "", Status::Ok, ""},
        {"magic-only.gz", "\x1f\x8b", Status::Damaged, ""},
        {"cut-short.gz", gz.substr(0, gz.size() - 6), Status::Damaged, ""},
        {"junk-after.gz", gz + "junk", Status::Damaged, ""},
        {"damaged.gz", gz.substr(0, 12) + std::string(40, '\xff'), Status::Damaged, ""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(c.name, c.bytes);
        // The text starts filled, so each case also shows that ReadWhole replaces it, leaving it
        // empty on Damaged.
        std::string text = "left over";
        EXPECT_EQ(GzipFile::ReadWhole(dir.File(c.name), text), c.status);
        EXPECT_EQ(text, c.text);
    }
    std::string text;
    // A missing file, a folder and an empty path all give NotRead; the text is not checked for
    // these.
    EXPECT_EQ(GzipFile::ReadWhole(dir.File("missing.gz"), text), Status::NotRead);
    EXPECT_EQ(GzipFile::ReadWhole(dir.Path(), text), Status::NotRead);
    EXPECT_EQ(GzipFile::ReadWhole("", text), Status::NotRead);
}

} // namespace
