/*
 * Binds the engine's "burst" and "compact" functions from their libraries by path and name,
 * reporting any failure to the user.
 */
#include "lineage/BurstLibraries.h"

#include "core/Frontend.h"
#include "core/Messages.h"
#include "platform/DynamicLibrary.h"

namespace BURST {

namespace {

// Returns nullptr after showing a message when either the library or the function cannot be found,
// so every caller must check for null before calling.
template <typename Function>
Function Bind(Frontend& ui, const std::string& libraryPath, const char* functionName) {
    const auto binding = DynamicLibrary::Bind(libraryPath, functionName);
    switch (binding.outcome) {
    case DynamicLibrary::Binding::Outcome::Bound:
        return DynamicLibrary::As<Function>(binding);
    case DynamicLibrary::Binding::Outcome::LibraryMissing:
        ui.ShowMessage(Messages::LibraryMissing(libraryPath, binding.detail));
        break;
    case DynamicLibrary::Binding::Outcome::FunctionMissing:
        ui.ShowMessage(Messages::LibraryFunctionMissing(libraryPath, functionName));
        break;
    }
    return nullptr;
}

} // namespace

BurstFunction BindBurst(Frontend& ui, const std::string& libraryPath) {
    return Bind<BurstFunction>(ui, libraryPath, "burst");
}

CompactFunction BindCompact(Frontend& ui, const std::string& libraryPath) {
    return Bind<CompactFunction>(ui, libraryPath, "compact");
}

} // namespace BURST
