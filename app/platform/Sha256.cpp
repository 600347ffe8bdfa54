/*
 * Wraps one OpenSSL EVP SHA-256 context in Digest. OfText feeds it once; OfFile feeds it a 64 KiB
 * buffer at a time while counting the bytes. OpenSSL failures become std::runtime_error, and a
 * file that cannot be opened or read gives nullopt instead.
 */
#include "platform/Sha256.h"

#include <array>
#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace Sha256 {

namespace {

// One digest under way; the context is freed however the reading ends.
class Digest {
public:
    // The context is already held by a unique_ptr member when the check runs, so it is freed even
    // when this constructor throws.
    Digest() : m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 digest cannot be started");
    }

    void Add(const char* bytes, std::size_t count) {
        if (count > 0 && EVP_DigestUpdate(m_context.get(), bytes, count) != 1)
            throw std::runtime_error("SHA-256 digest failed");
    }

    // Finishes the digest, so it can be called only once per Digest. Each byte gives two digits,
    // high nibble first: 0x3a gives "3a".
    std::string Hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> value{};
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(m_context.get(), value.data(), &length) != 1)
            throw std::runtime_error("SHA-256 digest failed");
        static constexpr char kHex[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(2 * length);
        for (unsigned int i = 0; i < length; ++i) {
            hex += kHex[value[i] >> 4];
            hex += kHex[value[i] & 0xF];
        }
        return hex;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
};

} // namespace

std::string OfText(std::string_view bytes) {
    Digest digest;
    digest.Add(bytes.data(), bytes.size());
    return digest.Hex();
}

std::optional<FileDigest> OfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    Digest digest;
    FileDigest result;
    std::array<char, 1 << 16> buffer{};
    // The last read falls short and sets eof, but gcount still counts the bytes it got, so they
    // are added before the loop ends. bad() then tells a read error apart from the end of the
    // file.
    while (in) {
        in.read(buffer.data(), std::ssize(buffer));
        const auto got = static_cast<std::size_t>(in.gcount());
        digest.Add(buffer.data(), got);
        result.size += got;
    }
    if (in.bad())
        return std::nullopt;
    result.hex = digest.Hex();
    return result;
}

} // namespace Sha256
