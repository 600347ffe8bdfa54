/*
 * Parses a placeable metafile from its bytes and rejects it on any framing mismatch. The 22-byte
 * placeable header comes first, then the 18-byte standard header, then records. Each record has a
 * 32-bit size in 16-bit words, a 16-bit function number and its parameters. Values are read
 * little-endian by U16 and U32. Reading stops at the first record with function 0, which must be
 * the last, three-word record. The file size and largest record size given in the header must
 * match what was read.
 */
#include "platform/WmfReader.h"

namespace {

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Little-endian: the byte at 'at' is the low half. The caller keeps at + 1 within the vector.
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return U16(b, at) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

} // namespace

std::int16_t WmfRecord::Word(std::size_t index) const {
    // Parameter i is made of bytes 2i and 2i + 1 of params, read as signed.
    return static_cast<std::int16_t>(U16(params, 2 * index));
}

WmfReadResult ReadWmf(const std::vector<std::uint8_t>& b) {
    constexpr std::size_t kPlaceable = 22, kHeader = 18;
    // The smallest file holds the two headers, 22 + 18 = 40 bytes; the end-record checks below
    // raise that to 46.
    if (b.size() < kPlaceable + kHeader)
        return {std::nullopt, "shorter than the two headers"};
    WmfFile f;
    f.key = U32(b, 0);
    f.left = static_cast<std::int16_t>(U16(b, 6));
    f.top = static_cast<std::int16_t>(U16(b, 8));
    f.right = static_cast<std::int16_t>(U16(b, 10));
    f.bottom = static_cast<std::int16_t>(U16(b, 12));
    f.unitsPerInch = U16(b, 14);
    f.checksum = U16(b, 20);
    f.type = U16(b, 22);
    f.headerWords = U16(b, 24);
    f.version = U16(b, 26);
    f.fileWords = U32(b, 28);
    f.objects = U16(b, 32);
    f.maxRecordWords = U32(b, 34);
    // fileWords counts the standard header and all records in 16-bit words, but not the placeable
    // header. The smallest valid file, a header and an end record, has 9 + 3 = 12 words, so it is
    // 22 + 24 = 46 bytes long.
    if (f.fileWords * 2 + kPlaceable != b.size())
        return {std::nullopt, "file size in the header does not match the file"};
    std::uint32_t largest = 0;
    for (std::size_t at = kPlaceable + kHeader;;) {
        if (at + 6 > b.size())
            return {std::nullopt, "no end record"};
        const std::uint32_t words = U32(b, at);
        const std::uint16_t function = U16(b, at + 4);
        // A record of fewer than 3 words would be shorter than its own six-byte head, and one of 0
        // words would keep 'at' from moving forward.
        if (words < 3 || at + words * 2 > b.size())
            return {std::nullopt, "record size out of the file at byte " + std::to_string(at)};
        // The largest size is taken before the end-record check, so the three-word end record
        // counts towards it.
        largest = std::max(largest, words);
        if (function == 0) {
            if (words != 3 || at + 6 != b.size())
                return {std::nullopt, "end record is not the last, three-word record"};
            break;
        }
        f.records.push_back(
            {function, std::vector<std::uint8_t>(b.begin() + at + 6, b.begin() + at + words * 2)});
        at += words * 2;
    }
    if (largest != f.maxRecordWords)
        return {std::nullopt, "largest record size in the header is wrong"};
    return {f, ""};
}

std::vector<WmfRecord> RecordsOf(const WmfFile& file, std::uint16_t function) {
    // Copies of the matching records, in file order; an unmatched function gives an empty vector.
    std::vector<WmfRecord> out;
    for (const auto& r : file.records)
        if (r.function == function)
            out.push_back(r);
    return out;
}
