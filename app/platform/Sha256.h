#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// SHA-256 digests, as a saved report lists them for its input files so that a later replay can
// tell whether it runs on the same bytes. The digest is OpenSSL's (libcrypto, through its EVP
// interface): a checked, maintained implementation rather than one of our own.
namespace Sha256 {

// The digest of the bytes as 64 lower-case hexadecimal digits.
std::string OfText(std::string_view bytes);

// A file's size and digest, read in pieces so that a large table never sits in memory whole.
struct FileDigest {
    std::uintmax_t size = 0;
    std::string hex;
};
// Nothing when the file cannot be read.
std::optional<FileDigest> OfFile(const std::string& path);

} // namespace Sha256
