#pragma once

#include <string>

// Binding a function of a shared library by file and function name, as the program binds the
// BURST engine and the group diagram library at their first use.
namespace DynamicLibrary {

struct Binding {
    enum class Outcome { Bound, LibraryMissing, FunctionMissing };

    Outcome outcome = Outcome::LibraryMissing;
    void* function = nullptr;
    // What the system loader said when the library or the function could not be found.
    std::string detail;

    bool Bound() const { return outcome == Outcome::Bound; }
};

// Loads the library at path (a file path, never searched for elsewhere) and finds the C function
// functionName in it. A library is never unloaded: once loaded it stays for the life of the
// process, so later bindings find it already there and a function pointer stays valid.
Binding Bind(const std::string& path, const std::string& functionName);

// The bound function as its own pointer type.
template <typename Function> Function As(const Binding& binding) {
    return reinterpret_cast<Function>(binding.function);
}

} // namespace DynamicLibrary
