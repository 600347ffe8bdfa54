#include "founderlib/BurstRun.h"

#include "founderlib/ActiveRun.h"
#include "founderlib/CloseVariants.h"
#include "founderlib/EngineInput.h"
#include "founderlib/EngineText.h"
#include "founderlib/GroupLabels.h"
#include "founderlib/GroupOutput.h"
#include "founderlib/OutputFile.h"
#include "founderlib/ProfileDuplicates.h"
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
    const std::vector<VariantPair> links = linkDifferences > 0
                                               ? FindVariantPairs(table, linkDifferences, search)
                                               : std::vector<VariantPair>();
    const LinkGraph graph(table.Size(), links);
    GroupLabeller labeller(graph);
    const ActiveRunScope activeRun(labeller);
    labeller.LabelAll();
    const GroupMembers groups(labeller.Labels(), labeller.LabelCount());

    VariantCounter counter(labeller.Labels());
    CloseVariants close(labeller.Labels(), groups, locusCount);
    for (const VariantPair& link : links) {
        counter.Add(link);
        close.Add(link);
    }
    // Links at two differences were counted above; when links stop at one difference, the pairs
    // at two are found again rather than kept, so that memory stays with the links.
    if (linkDifferences == 1 && locusCount >= 3) {
        ForEachVariantPair(table, 2, search, [&counter, &close](const VariantPair& pair) {
            if (pair.differences == 2) {
                counter.Add(pair);
                close.Add(pair);
            }
        });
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
