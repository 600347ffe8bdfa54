// The BURST engine's input file (founderlib): its reader on its own, then whole runs of the
// engine from the input file to its result and group distance files in a scratch folder, once
// with each way of searching for linked pairs.
//
// Input: byte 0 gives the number of loci (its value modulo 17, less one: -1..15), byte 1 the
// group definition (modulo the number of loci plus 3, less one: -1..loci + 1, so that both
// arguments are also tried out of range). Then the input file's text.
//
// Checked besides the sanitizers: a number is read as the C library reads it in automatic base
// and only when it fits 32 bits; a run never ends in an internal error and always writes its
// result file; every pair search gives the same files byte for byte; on inputs of up to 2 KB the
// files are those of the plain reference engine of the tests (tests/founderlib/ReferenceBurst).
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "ReferenceBurst.h"
#include "ScratchFolder.h"
#include "founderlib/BurstRun.h"
#include "founderlib/EngineInput.h"
#include "founderlib/EngineText.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder scratch;
    return scratch;
}

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// What strtoll in base 0 makes of the whole token, when it reads all of it as a 32-bit number.
std::optional<std::int32_t> LibraryNumber(const std::string& token) {
    if (token.empty() || token.find('\0') != std::string::npos)
        return std::nullopt;
    // strtoll skips leading blanks, which the engine's tokens cannot hold anyway.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(token.c_str(), &end, 0);
    if (end != token.c_str() + token.size() || errno == ERANGE || value < INT32_MIN ||
        value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void CheckNumbers(std::string_view text) {
    std::size_t pos = 0;
    int checked = 0;
    while (pos < text.size() && checked < 64) {
        while (pos < text.size() && IsSeparator(text[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsSeparator(text[pos]))
            ++pos;
        if (pos == start)
            break;
        const std::string token(text.substr(start, pos - start));
        ++checked;
        FUZZ_CHECK(founderlib::ParseEngineNumber(token) == LibraryNumber(token),
                   "token \"" + token + "\" read as strtoll reads it");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder& scratch = Scratch();
    scratch.Clear();
    FuzzInput input(data, size);
    const int locusCount = static_cast<int>(input.Byte() % 17) - 1;
    const int groupDefinition = static_cast<int>(input.Byte() % (locusCount + 3)) - 1;
    const std::string_view text = input.Rest();

    CheckNumbers(text);
    if (locusCount >= 1)
        founderlib::ReadEngineInput(text, locusCount);

    const std::string inputPath = scratch.Write("input.txt", text);
    std::string firstResult;
    std::string firstDistance;
    bool firstDistanceWritten = false;
    bool first = true;
    for (const auto search :
         {founderlib::PairSearch::Automatic, founderlib::PairSearch::MaskedProfiles,
          founderlib::PairSearch::SharedAlleles}) {
        const std::string result = scratch.File("result.txt");
        const std::string distance = scratch.File("distance.txt");
        const std::int32_t status =
            founderlib::RunBurst(inputPath.c_str(), distance.c_str(), result.c_str(),
                                 groupDefinition, locusCount, search);
        FUZZ_CHECK(status == founderlib::kCompleted || status == founderlib::kFailed,
                   "the result file is written");
        const std::string resultText = scratch.Read("result.txt");
        const std::string distanceText = scratch.Read("distance.txt");
        FUZZ_CHECK(resultText.find("Internal error") == std::string::npos, resultText);
        FUZZ_CHECK((status == founderlib::kFailed) ==
                       resultText.ends_with(founderlib::kProgramExited),
                   "a failed run says so");
        if (first) {
            firstResult = resultText;
            firstDistance = distanceText;
            firstDistanceWritten = std::filesystem::exists(distance);
            first = false;
        } else {
            FUZZ_CHECK(resultText == firstResult, "every pair search gives the same result");
            FUZZ_CHECK(distanceText == firstDistance, "every pair search gives the same distances");
        }
        scratch.Clear();
        scratch.Write("input.txt", text);
    }

    // The reference engine is quadratic and recursive: small inputs only.
    constexpr std::size_t kReferenceLimit = 2048;
    if (locusCount >= 1 && groupDefinition >= 1 && groupDefinition <= locusCount &&
        text.size() <= kReferenceLimit) {
        const auto expected =
            founderlib::test::ReferenceBurst(std::string(text), groupDefinition, locusCount);
        FUZZ_CHECK(firstResult == expected.result, "the result file of the reference engine:\n" +
                                                       expected.result + "\n--- engine:\n" +
                                                       firstResult);
        if (expected.distance)
            FUZZ_CHECK(firstDistance == *expected.distance,
                       "the distance file of the reference engine:\n" + *expected.distance +
                           "\n--- engine:\n" + firstDistance);
        else
            FUZZ_CHECK(!firstDistanceWritten, "no distance file after a failed run");
    }
    return 0;
}
