// --report with pictures: the copy of the report takes its pictures and expanded views along.
#include "BurstTestSupport.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchRunner.h"
#include "core/TextLines.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

const std::string kSubset = std::string(TAVRIN_TEST_DATA) + "/lineage/neisseria_first1500.txt";

struct BatchReport : ::testing::Test {
    TempDir app;
    TempDir temp;
    TempDir target;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override {
        std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/StdGeneticCode.txt",
                                   app.File("StdGeneticCode.txt"));
        LinkBurstLibraries(app.Path());
    }

    // A BURST run whose groups have pictures and expanded views.
    BatchOptions Options(const std::string& report) {
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.profiles = kSubset;
        o.includeST = true;
        o.maxIsolates = 32766;
        o.runs = {{"burst", {{"group", "6"}}}};
        o.reportCopy = report;
        return o;
    }
};

// The value of every src= and href= of a page, in order.
std::vector<std::string> Links(const std::string& page) {
    static const std::regex link(R"re((?:src|href)="([^"]*)")re", std::regex::icase);
    std::vector<std::string> links;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link);
         it != std::sregex_iterator(); ++it)
        links.push_back((*it)[1]);
    return links;
}

TEST_F(BatchReport, TheCopyCarriesItsPicturesAndExpandedViewsUnderReadableNames) {
    ASSERT_EQ(RunBatch(Options(target.File("burst run.htm")), out, err), kBatchDone) << err.str();
    const std::string original = temp.Read("~vextout.htm");
    const std::string copy = target.Read("burst run.htm");
    const auto before = Links(original);
    const auto after = Links(copy);
    ASSERT_GT(before.size(), 20u);
    ASSERT_EQ(after.size(), before.size());
    // Named for the analysis, its group definition, the group and the kind of view.
    static const std::regex readable(
        R"re(burst%20run_files/burst-gd6(-group-[0-9]+(-expanded)?)?\.(svg|ps|graphml))re");
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i]);
        EXPECT_TRUE(std::regex_match(after[i], readable)) << after[i];
        const std::string name = after[i].substr(std::string("burst%20run_files/").size());
        EXPECT_EQ(target.Read("burst run_files/" + name),
                  temp.Read(std::filesystem::path(before[i]).filename().string()));
    }
    EXPECT_EQ(std::count(after.begin(), after.end(), "burst%20run_files/burst-gd6.graphml"), 1);
    const std::size_t group1 = copy.find("<h4>Group: 1 ");
    ASSERT_NE(group1, std::string::npos);
    EXPECT_EQ(copy.find("<img src=\"", group1),
              copy.find("<img src=\"burst%20run_files/burst-gd6-group-1.svg\">", group1));
    // Nothing else changed but the top block put in, and nothing points into the temporary
    // folder.
    std::string rewritten = original;
    for (std::size_t i = before.size(); i-- > 0;) {
        const std::size_t at = rewritten.rfind("\"" + before[i] + "\"");
        ASSERT_NE(at, std::string::npos);
        rewritten.replace(at + 1, before[i].size(), after[i]);
    }
    EXPECT_EQ(WithoutSavedTop(copy), rewritten);
    EXPECT_EQ(copy.find(temp.Path()), std::string::npos);
    // The metafiles of the pictures go along, for office programs: one beside each summary view
    // (the expanded views' pictures come from PostScript pages, which have none).
    long wmf = 0;
    for (const auto& entry : std::filesystem::directory_iterator(target.File("burst run_files")))
        if (entry.path().extension() == ".wmf") {
            ++wmf;
            auto svg = entry.path();
            EXPECT_TRUE(std::filesystem::exists(svg.replace_extension(".svg")));
        }
    const auto pictures = std::count_if(before.begin(), before.end(), [&](const std::string& l) {
        return original.find("<img src=\"" + l + "\"") != std::string::npos;
    });
    EXPECT_GT(pictures, 10);
    EXPECT_EQ(wmf, pictures);
}

TEST_F(BatchReport, AFolderThatCannotBeMadeStopsTheCopyWithStatusOne) {
    target.Write("r_files", "a file in the way");
    EXPECT_EQ(RunBatch(Options(target.File("r.htm")), out, err), kBatchRefused);
    EXPECT_EQ(err.str().rfind("Cannot copy the report to " + target.File("r.htm") + ": " +
                                  target.File("r_files") + ": ",
                              0),
              0u)
        << err.str();
    EXPECT_FALSE(target.Exists("r.htm"));
}

} // namespace
