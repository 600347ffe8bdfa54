#pragma once

#include <stdexcept>
#include <string>

// An unexpected error: a broken invariant, an index out of range, an overflowing count, a file
// that could not be written. The command wrapper turns it into the runtime error report; it is
// never used for mistakes in the user's data, which get their own message instead.
class AppError : public std::runtime_error {
public:
    AppError(int number, const std::string& description)
        : std::runtime_error(description), m_number(number) {}

    int Number() const { return m_number; }

    // The error numbers the program reports, kept to the classic run-time error numbering.
    static constexpr int kOverflow = 6;
    static constexpr int kOutOfMemory = 7;
    static constexpr int kSubscriptOutOfRange = 9;
    static constexpr int kDivisionByZero = 11;
    static constexpr int kInternal = 51;
    static constexpr int kFileNotFound = 53;
    static constexpr int kPathFileAccess = 75;

private:
    int m_number;
};

[[noreturn]] inline void ThrowSubscript(long index, long low, long high) {
    throw AppError(AppError::kSubscriptOutOfRange,
                   "Subscript out of range (" + std::to_string(index) + " not in " +
                       std::to_string(low) + ".." + std::to_string(high) + ")");
}
