#include "core/TextLines.h"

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

TEST(TextLines, ReadWholeFileRefusesMissingFilesAndFolders) {
    std::string contents;
    EXPECT_FALSE(ReadWholeFile("/nonexistent/file.txt", contents));
    EXPECT_FALSE(ReadWholeFile("/tmp", contents));
}

} // namespace
