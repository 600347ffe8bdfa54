#pragma once

#include "platform/AppError.h"

#include <algorithm>
#include <cstddef>
#include <memory>

// Arrays of the data set are numbered from 1, as every report, message and file the program
// writes numbers them. Vec1 and Mat1 keep that numbering in the code and turn an index outside
// the dimensioned bounds into an AppError instead of undefined behaviour.
//
// Storage is a plain heap array (not std::vector) so that Vec1<bool> holds real bools.
template <class T> class Vec1 {
public:
    Vec1() = default;
    explicit Vec1(long n, const T& init = T()) { Resize(n, init); }
    Vec1(const Vec1& other) { *this = other; }
    Vec1(Vec1&&) noexcept = default;
    Vec1& operator=(Vec1&&) noexcept = default;
    Vec1& operator=(const Vec1& other) {
        if (this != &other) {
            auto copy = std::make_unique<T[]>(static_cast<std::size_t>(other.m_size));
            std::copy(other.begin(), other.end(), copy.get());
            m_data = std::move(copy);
            m_size = other.m_size;
        }
        return *this;
    }

    // Re-dimensions to 1..n; every element becomes init (contents are not preserved).
    void Resize(long n, const T& init = T()) {
        if (n < 0)
            ThrowSubscript(n, 0, 0);
        m_data = std::make_unique<T[]>(static_cast<std::size_t>(n));
        m_size = n;
        std::fill(begin(), end(), init);
    }
    void Fill(const T& value) { std::fill(begin(), end(), value); }

    long Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

    T& operator()(long i) {
        if (i < 1 || i > m_size)
            ThrowSubscript(i, 1, m_size);
        return m_data[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(long i) const {
        if (i < 1 || i > m_size)
            ThrowSubscript(i, 1, m_size);
        return m_data[static_cast<std::size_t>(i - 1)];
    }

    T* begin() { return m_data.get(); }
    T* end() { return m_data.get() + m_size; }
    const T* begin() const { return m_data.get(); }
    const T* end() const { return m_data.get() + m_size; }

private:
    std::unique_ptr<T[]> m_data;
    long m_size = 0;
};

// A matrix (1..rows, 1..cols), stored row by row.
template <class T> class Mat1 {
public:
    Mat1() = default;
    Mat1(long rows, long cols, const T& init = T()) { Resize(rows, cols, init); }

    void Resize(long rows, long cols, const T& init = T()) {
        if (rows < 0 || cols < 0)
            ThrowSubscript(rows < 0 ? rows : cols, 0, 0);
        m_rows = rows;
        m_cols = cols;
        m_data.Resize(rows * cols, init);
    }
    void Fill(const T& value) { m_data.Fill(value); }

    long Rows() const { return m_rows; }
    long Cols() const { return m_cols; }

    T& operator()(long r, long c) { return m_data(Index(r, c)); }
    const T& operator()(long r, long c) const { return m_data(Index(r, c)); }

    // Row r as a contiguous range of Cols() elements: for the hot loops of the analyses.
    T* Row(long r) { return m_data.begin() + (Index(r, 1) - 1); }
    const T* Row(long r) const { return m_data.begin() + (Index(r, 1) - 1); }

private:
    long Index(long r, long c) const {
        if (r < 1 || r > m_rows)
            ThrowSubscript(r, 1, m_rows);
        if (c < 1 || c > m_cols)
            ThrowSubscript(c, 1, m_cols);
        return (r - 1) * m_cols + c;
    }

    Vec1<T> m_data;
    long m_rows = 0;
    long m_cols = 0;
};
