/*
 * Checks that SplitLines and the streaming LineReader cut text into the same lines, and that
 * ReadWholeFile returns a file's exact bytes or false.
 */
#include "core/TextLines.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, EveryLineEndStyleEndsALine) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // CR, LF and CRLF each end a line, but LF followed by CR is two ends with an empty line
    // between. A final end adds no empty line, so empty text gives none and a lone CRLF gives one.
    // NUL bytes stay inside a line.
    const Case cases[] = {
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"cr", "a\rb\r", {"a", "b"}},
        {"no final end", "a\nb", {"a", "b"}},
        {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
        {"lf cr is two ends", "a\n\rb", {"a", "", "b"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"empty", "", {}},
        {"only an end", "\r\n", {""}},
        {"nul passes", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitLines(c.text), c.lines);
        std::istringstream in(c.text);
        LineReader reader(in);
        Lines read;
        std::string line;
        while (reader.Next(line))
            read.push_back(line);
        EXPECT_EQ(read, c.lines);
    }
}

// Every byte, in order, whatever the size: empty, below, at and across the block size.
TEST(TextLines, ReadWholeFileReadsEveryByte) {
    TempDir dir;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{200003}}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7919 + i / 251) % 256);
        dir.Write("f.bin", bytes);
        // Starting from leftover text checks that the result replaces the string's contents rather
        // than adding to them.
        std::string contents = "left over";
        ASSERT_TRUE(ReadWholeFile(dir.File("f.bin"), contents));
        EXPECT_EQ(contents, bytes);
    }
}

TEST(TextLines, ReadWholeFileRefusesMissingFilesAndFolders) {
    std::string contents;
    EXPECT_FALSE(ReadWholeFile("/nonexistent/file.txt", contents));
    // A directory is refused just like a missing file.
    EXPECT_FALSE(ReadWholeFile("/tmp", contents));
}

} // namespace
