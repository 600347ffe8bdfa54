// The two C entry points of the library. No exception may cross them: every failure becomes a
// failure text in the result file, or a -1 from dfs.

#include "founderlib/ActiveRun.h"
#include "founderlib/BurstRun.h"
#include "founderlib/EngineText.h"
#include "founderlib/founderlib.h"

#include <new>

extern "C" FOUNDERLIB_API int32_t burst(const char* inputPath, const char* distancePath,
                                        const char* resultPath, int32_t groupDefinition,
                                        int32_t locusCount) {
    try {
        return founderlib::RunBurst(inputPath, distancePath, resultPath, groupDefinition,
                                    locusCount);
    } catch (const std::bad_alloc&) {
        return founderlib::WriteFixedFailure(resultPath, founderlib::kOutOfMemory);
    } catch (...) {
        return founderlib::WriteFixedFailure(resultPath, founderlib::kInternalError);
    }
}

extern "C" FOUNDERLIB_API int32_t dfs(int32_t position) {
    try {
        founderlib::GroupLabeller* labeller = founderlib::ActiveLabeller();
        if (labeller == nullptr || position < 1) {
            return -1;
        }
        return labeller->Spread(position - 1) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
