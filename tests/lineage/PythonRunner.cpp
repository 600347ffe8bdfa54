/*
 * Runs a Python script with a fixed interpreter path: the script goes to a temporary file, its
 * standard output is read through popen, and the file is then removed. PythonHas builds a probe
 * script on top of RunPython. A missing interpreter leaves the status at -1.
 */
#include "PythonRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>

namespace {

constexpr const char* kPython = "/usr/bin/python3";

// Wraps text in single quotes for the shell, turning each embedded quote into close, escaped
// quote, reopen, so it's becomes 'it'\''s'.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

} // namespace

PythonResult RunPython(const std::string& script, const std::vector<std::string>& args) {
    PythonResult result;
    if (!std::filesystem::exists(kPython))
        return result;
    const auto path = std::filesystem::temp_directory_path() /
                      ("tavrin-test-" + std::to_string(std::random_device{}()) + ".py");
    std::ofstream(path) << script;
    std::string command = std::string(kPython) + " " + ShellWord(path.string());
    for (const auto& a : args)
        command += " " + ShellWord(a);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe != nullptr) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.out.append(buffer, n);
        const int status = ::pclose(pipe);
        // A script ended by a signal gives -1 rather than an exit code.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove(path);
    return result;
}

bool PythonHas(const std::vector<std::string>& modules) {
    std::string script = "import importlib.util, sys\n";
    for (const auto& m : modules)
        script += "sys.exit(1) if importlib.util.find_spec('" + m + "') is None else None\n";
    return RunPython(script).status == 0;
}
