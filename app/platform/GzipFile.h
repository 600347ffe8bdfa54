#pragma once

#include <cstddef>
#include <string>

// Reads a file whole, uncompressing it when it is gzip data. Allele databases publish their files
// gzip-compressed (abcZ.tfa.gz), and users load them as they come; whether a file is compressed
// is told by its first two bytes (the gzip magic 1F 8B), not by its name, so a renamed file reads
// the same and a plain file named .gz is read as it is.
namespace GzipFile {

enum class Status {
    Ok,
    // The path is not a regular file or cannot be read.
    NotRead,
    // The file starts as gzip data but does not uncompress: cut short, damaged, or larger
    // uncompressed than kMaxUncompressedSize.
    Damaged,
};

// No allele file comes near this (a file of 32767 sequences of 32767 bases is 1 GiB); a small
// file that claims more is damaged or hostile, and must not take the memory of the machine.
inline constexpr std::size_t kMaxUncompressedSize = std::size_t{1} << 30;

// The bytes of the file, uncompressed when it is gzip data. Several gzip members one after the
// other (as `cat a.gz b.gz` makes) read as their texts one after the other. contents is left
// empty unless the status is Ok.
Status ReadWhole(const std::string& path, std::string& contents);

// Whether the bytes start with the gzip magic.
bool IsGzip(const std::string& bytes);

// Uncompresses gzip bytes; false when they are not whole gzip data.
bool Gunzip(const std::string& compressed, std::string& text);

} // namespace GzipFile
