#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// How the fuzzers take their input apart. A fuzzer that needs options (a mode, a number of loci)
// reads them from the first bytes; what follows is the text the program would read. Inputs that
// stand for several files separate them with the byte kFileSeparator (ASCII record separator),
// which no file of these formats needs.
class FuzzInput {
public:
    static constexpr char kFileSeparator = '\x1e';

    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    // The next option byte, 0 when the input is used up.
    std::uint8_t Byte() {
        if (m_rest.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return b;
    }

    std::string_view Rest() const { return m_rest; }

    // The rest cut at each kFileSeparator into at most maxParts parts (the last one keeps any
    // further separators).
    std::vector<std::string_view> Parts(std::size_t maxParts) const;

private:
    std::string_view m_rest;
};
