#include "founderlib/BurstRun.h"

#include "founderlib/ActiveRun.h"
#include "founderlib/CloseVariants.h"
#include "founderlib/EngineInput.h"
#include "founderlib/EngineText.h"
#include "founderlib/GroupLabels.h"
#include "founderlib/GroupOutput.h"
#include "founderlib/OutputFile.h"
#include "founderlib/ProfileDuplicates.h"
#include "founderlib/SpanningLinks.h"
#include "founderlib/VariantCounts.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace founderlib {

namespace {

std::string CheckArguments(const char* inputPath, const char* distancePath, int32_t groupDefinition,
                           int32_t locusCount) {
    if (locusCount < 1) {
        return InvalidLocusCount(locusCount);
    }
    if (groupDefinition < 1 || groupDefinition > locusCount) {
        return InvalidGroupDefinition(groupDefinition, locusCount);
    }
    if (inputPath == nullptr) {
        return MissingPath(kInputFileRole);
    }
    if (distancePath == nullptr) {
        return MissingPath(kDistanceFileRole);
    }
    return {};
}

// Returns the failure text, empty on success.
std::string ReadWholeFile(const char* path, std::string& text) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return CannotOpen(kInputFileRole, path);
    }
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? CannotRead(kInputFileRole, path) : std::string();
}

// Removes a partly written output file when the run ends before it is complete. Only a regular
// file is removed: a path naming a device or a link is left alone.
class RemoveUnlessKept {
public:
    explicit RemoveUnlessKept(const char* path) : m_path(path) {}
    RemoveUnlessKept(const RemoveUnlessKept&) = delete;
    RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
    ~RemoveUnlessKept() {
        if (m_path == nullptr) {
            return;
        }
        try {
            std::error_code error;
            if (std::filesystem::is_regular_file(std::filesystem::symlink_status(m_path, error))) {
                std::filesystem::remove(m_path, error);
            }
        } catch (...) {
            // Making the path may run out of memory; the partial file then stays.
        }
    }
    void Keep() { m_path = nullptr; }

private:
    const char* m_path;
};

int32_t Finish(OutputFile& result, std::string text, int32_t status) {
    result.Text() = std::move(text);
    return result.Close() ? status : kResultUnwritable;
}

int32_t Fail(OutputFile& result, std::string failure) {
    failure += kProgramExited;
    return Finish(result, std::move(failure), kFailed);
}

} // namespace

int32_t RunBurst(const char* inputPath, const char* distancePath, const char* resultPath,
                 int32_t groupDefinition, int32_t locusCount, PairSearch search) {
    if (resultPath == nullptr) {
        return kResultUnwritable;
    }
    std::string failure = CheckArguments(inputPath, distancePath, groupDefinition, locusCount);
    std::optional<InputOutcome> input;
    if (failure.empty()) {
        std::string text;
        failure = ReadWholeFile(inputPath, text);
        if (failure.empty()) {
            input.emplace(ReadEngineInput(text, locusCount));
            failure = std::move(input->failure);
        }
    }
    if (failure.empty()) {
        if (const auto same = FindFirstSameProfile(input->table)) {
            failure = SameProfile(input->table.St(same->first), input->table.St(same->second));
        }
    }
    OutputFile result;
    if (!result.Open(resultPath)) {
        return kResultUnwritable;
    }
    if (!failure.empty()) {
        return Fail(result, std::move(failure));
    }

    const StTable& table = input->table;
    // With a full group definition only identical profiles would be linked, and those have
    // already failed the run.
    const int32_t linkDifferences = locusCount - groupDefinition;
    // Groups come from a spanning forest of links where the choices of loci are few; otherwise,
    // and with fewer than three loci, from every link.
    std::optional<std::vector<VariantPair>> spanning;
    if (linkDifferences > 0 && locusCount >= 3) {
        spanning = SpanningLinks(table, groupDefinition);
    }
    const std::vector<VariantPair> links = spanning ? std::move(*spanning)
                                           : linkDifferences > 0
                                               ? FindVariantPairs(table, linkDifferences, search)
                                               : std::vector<VariantPair>();
    const bool allLinks = linkDifferences > 0 && links.size() > 0 && !spanning.has_value();
    const LinkGraph graph(table.Size(), links);
    GroupLabeller labeller(graph);
    const ActiveRunScope activeRun(labeller);
    labeller.LabelAll();
    const GroupMembers groups(labeller.Labels(), labeller.LabelCount());

    VariantCounter counter(labeller.Labels());
    CloseVariants close(labeller.Labels(), groups, locusCount);
    const auto count = [&counter, &close](const VariantPair& pair) {
        if (pair.differences == 1 || pair.differences == 2) {
            counter.Add(pair);
            close.Add(pair);
        }
    };
    if (allLinks && linkDifferences >= 2) {
        // Every pair at one and two differences is among the links.
        for (const VariantPair& link : links) {
            count(link);
        }
    } else if (linkDifferences > 0 && locusCount >= 3) {
        // The single and double locus variants are found on a search of their own, so that
        // memory stays with the links.
        ForEachVariantPair(table, 2, search, count);
    } else {
        for (const VariantPair& link : links) {
            count(link);
        }
    }
    close.Finish();
    const std::vector<MemberCounts> counts =
        counter.Finish(locusCount, groups.GroupSizes(labeller.Labels()));

    OutputFile distance;
    if (!distance.Open(distancePath)) {
        return Fail(result, CannotOpen(kDistanceFileRole, distancePath));
    }
    RemoveUnlessKept partialDistance(distancePath);
    std::string resultText;
    WriteGroups(table, labeller.Labels(), groups, counts, close, resultText, distance);
    if (!distance.Close()) {
        return Fail(result, CannotWrite(kDistanceFileRole, distancePath));
    }
    partialDistance.Keep();
    return Finish(result, std::move(resultText), kCompleted);
}

int32_t WriteFixedFailure(const char* resultPath, const char* text) noexcept {
    if (resultPath == nullptr) {
        return kResultUnwritable;
    }
    std::FILE* file = std::fopen(resultPath, "wb");
    if (file == nullptr) {
        return kResultUnwritable;
    }
    const bool written = std::fputs(text, file) >= 0;
    return std::fclose(file) == 0 && written ? kFailed : kResultUnwritable;
}

} // namespace founderlib
