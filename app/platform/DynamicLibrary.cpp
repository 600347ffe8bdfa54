#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace DynamicLibrary {

namespace {

std::string LastError() {
    const char* error = dlerror();
    return error != nullptr ? error : "";
}

} // namespace

Binding Bind(const std::string& path, const std::string& functionName) {
    Binding binding;
    // RTLD_NODELETE keeps the library even if a handle were ever closed; the handle itself is
    // deliberately not kept: dlopen of a loaded library only returns the same handle again.
    // A bare file name would make the loader search the system's library folders; the program
    // means the file itself, relative to the current folder.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    dlerror();
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        binding.outcome = Binding::Outcome::LibraryMissing;
        binding.detail = LastError();
        return binding;
    }
    dlerror();
    void* function = dlsym(handle, functionName.c_str());
    if (function == nullptr) {
        binding.outcome = Binding::Outcome::FunctionMissing;
        binding.detail = LastError();
        return binding;
    }
    binding.outcome = Binding::Outcome::Bound;
    binding.function = function;
    return binding;
}

} // namespace DynamicLibrary
