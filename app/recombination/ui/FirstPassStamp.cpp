/*
 * Hashes the parts of a Workspace that the first pass reads into one 64-bit FNV-1a value. It
 * covers counts, locus names, strain selections, profiles, sequences and reading frames, always in
 * the same order. Each container is preceded by its size, so moving values from one container to
 * the next changes the byte stream.
 */
#include "recombination/ui/FirstPassStamp.h"

#include "core/Workspace.h"

#include <string_view>
#include <type_traits>

namespace {

// FNV-1a over the values in order, each text preceded by its length so that no two different
// sequences of texts give the same bytes.
class Stamp {
public:
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        for (const char c : text)
            AddByte(static_cast<unsigned char>(c));
    }
    void Add(std::uint64_t value) {
        // Bytes go in lowest first, so the stamp does not depend on the machine's byte order.
        for (int b = 0; b < 8; ++b)
            AddByte(static_cast<unsigned char>(value >> (8 * b)));
    }
    std::uint64_t Value() const { return m_hash; }

private:
    void AddByte(unsigned char byte) {
        m_hash ^= byte;
        m_hash *= 0x100000001B3ULL;
    }
    std::uint64_t m_hash = 0xCBF29CE484222325ULL;
};

template <class T> void AddValues(Stamp& stamp, const T* begin, const T* end) {
    for (const T* value = begin; value != end; ++value) {
        if constexpr (std::is_same_v<T, std::string>)
            stamp.Add(std::string_view(*value));
        else
            stamp.Add(static_cast<std::uint64_t>(*value));
    }
}

template <class T> void AddAll(Stamp& stamp, const Vec1<T>& values) {
    // The size goes in first, so two vectors whose values run together differently still give
    // different streams.
    stamp.Add(static_cast<std::uint64_t>(values.Size()));
    AddValues(stamp, values.begin(), values.end());
}

template <class T> void AddAll(Stamp& stamp, const Mat1<T>& values) {
    stamp.Add(static_cast<std::uint64_t>(values.Rows()));
    stamp.Add(static_cast<std::uint64_t>(values.Cols()));
    // Rows are numbered from 1, and each row contributes Cols() values starting at Row(r).
    for (long r = 1; r <= values.Rows(); ++r)
        AddValues(stamp, values.Row(r), values.Row(r) + values.Cols());
}

} // namespace

std::uint64_t FirstPassStamp(const Workspace& ws) {
    Stamp stamp;
    stamp.Add(static_cast<std::uint64_t>(ws.NumLoci));
    AddAll(stamp, ws.LocusNames);
    stamp.Add(static_cast<std::uint64_t>(ws.NumStrains));
    AddAll(stamp, ws.StrainSelected);
    AddAll(stamp, ws.Profile);
    AddAll(stamp, ws.Seq);
    AddAll(stamp, ws.ReadingFrame);
    return stamp.Value();
}
