#pragma once

#include <string>
#include <vector>

// Debian's Python with its packages (the python3 on PATH may be another build without them), for
// tests that have a file read back by an independent reader.
struct PythonResult {
    int status = -1; // the exit status; -1 when Python could not be run
    std::string out; // what the script printed
};

// Runs the script with the arguments (each passed as one word).
PythonResult RunPython(const std::string& script, const std::vector<std::string>& args = {});

// Whether Debian's Python is there with every one of the modules.
bool PythonHas(const std::vector<std::string>& modules);
