#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A reader of placeable metafiles written for the tests from the format description, apart from
// the writer: it checks the framing (sizes add up, the file ends with the end record) and hands
// back the header fields and the records for the tests to inspect.
struct WmfRecord {
    std::uint16_t function = 0;
    std::vector<std::uint8_t> params; // the bytes after the six-byte record head

    std::int16_t Word(std::size_t index) const; // the index-th 16-bit parameter
};

struct WmfFile {
    std::uint32_t key = 0;
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint16_t unitsPerInch = 0;
    std::uint16_t checksum = 0;
    std::uint16_t type = 0, headerWords = 0, version = 0;
    std::uint32_t fileWords = 0;
    std::uint16_t objects = 0;
    std::uint32_t maxRecordWords = 0;
    std::vector<WmfRecord> records; // without the end record
};

// The parsed file, or the reason it is not a well-framed placeable metafile.
struct WmfReadResult {
    std::optional<WmfFile> file;
    std::string error;
};
WmfReadResult ReadWmf(const std::vector<std::uint8_t>& bytes);

// The records with the given function number, in order.
std::vector<WmfRecord> RecordsOf(const WmfFile& file, std::uint16_t function);
