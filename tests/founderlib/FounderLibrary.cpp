/*
 * Loads the engine library once with dlopen, finds its burst and dfs entry points, and runs burst
 * on fresh input files in a test folder. It returns the status, the result file and any distance
 * file.
 */
#include "FounderLibrary.h"

#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>

namespace founderlib::test {

namespace {

FounderLibrary Open() {
    // RTLD_NOW resolves every symbol at load time, so a library with unresolved references fails
    // here rather than at its first call.
    void* handle = dlopen(FOUNDERLIB_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw std::runtime_error(std::string("cannot load the engine: ") + dlerror());
    }
    FounderLibrary library{
        reinterpret_cast<founderlib_burst_function>(dlsym(handle, "burst")),
        reinterpret_cast<founderlib_dfs_function>(dlsym(handle, "dfs")),
    };
    // dlsym yields null for a symbol it cannot find, so this check catches a library lacking
    // either entry point.
    if (library.burst == nullptr || library.dfs == nullptr) {
        throw std::runtime_error("the engine lacks burst or dfs");
    }
    return library;
}

} // namespace

const FounderLibrary& LoadFounderLibrary() {
    // A function-local static is initialised once, even across threads; if Open throws, the next
    // call tries again.
    static const FounderLibrary library = Open();
    return library;
}

BurstFiles RunOnFiles(const TempDir& folder, const std::string& input, const BurstCall& call) {
    // New files rather than truncated ones: rewriting a file in place makes some file systems
    // flush it on close, which slows runs in a loop a hundredfold.
    std::filesystem::remove(folder.File(kInputName));
    std::filesystem::remove(folder.File(kResultName));
    folder.Write(kInputName, input);
    const std::string inputPath = folder.File(kInputName);
    const std::string distancePath = folder.File(kDistanceName);
    const std::string resultPath = folder.File(kResultName);
    // Braced initialisers are evaluated left to right, so call writes its files before the result
    // file is read.
    BurstFiles files{call(inputPath.c_str(), distancePath.c_str(), resultPath.c_str()),
                     folder.Read(kResultName), std::nullopt};
    // Only a distance file present after the run is read; otherwise distance stays empty.
    if (folder.Exists(kDistanceName)) {
        files.distance = folder.Read(kDistanceName);
    }
    return files;
}

BurstFiles RunLibrary(const TempDir& folder, const std::string& input, int32_t groupDefinition,
                      int32_t locusCount) {
    const auto burst = LoadFounderLibrary().burst;
    return RunOnFiles(folder, input, [&](const char* in, const char* distance, const char* result) {
        return burst(in, distance, result, groupDefinition, locusCount);
    });
}

} // namespace founderlib::test
