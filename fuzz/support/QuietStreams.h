#pragma once

#include <iostream>
#include <sstream>

// While an object of this class lives, what the code writes to std::cout and std::cerr is kept
// here instead of being printed (the batch tool's usage messages and help), so a fuzzer does not
// spend its time on the terminal.
class QuietStreams {
public:
    QuietStreams()
        : m_out(std::cout.rdbuf(m_text.rdbuf())), m_err(std::cerr.rdbuf(m_text.rdbuf())) {}
    ~QuietStreams() {
        std::cout.rdbuf(m_out);
        std::cerr.rdbuf(m_err);
    }
    QuietStreams(const QuietStreams&) = delete;
    QuietStreams& operator=(const QuietStreams&) = delete;

    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf* m_out;
    std::streambuf* m_err;
};
