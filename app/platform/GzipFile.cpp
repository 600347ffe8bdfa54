/*
 * Reads a file's bytes and, when they start with the gzip magic, inflates them with zlib under a
 * size cap. ReadWhole calls ReadBytes, tests IsGzip, then calls Gunzip. Gunzip feeds the input to
 * a stream owned by an Inflater in chunks, and handles members placed one after another by
 * resetting the stream at the end of each member.
 */
#include "platform/GzipFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <zlib.h>

namespace GzipFile {

namespace {

bool ReadBytes(const std::string& path, std::string& bytes) {
    std::error_code ec;
    // The error-code overload turns a missing path or a folder into NotRead instead of an
    // exception.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::array<char, 1 << 16> block;
    // The last, short read fails the stream yet leaves gcount bytes, which the second test still
    // appends.
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

// Frees the stream however the uncompressing ends.
struct Inflater {
    z_stream zs{};
    bool ready = false;
    // 16 + MAX_WBITS tells zlib to expect a gzip header and trailer rather than a zlib stream.
    Inflater() { ready = inflateInit2(&zs, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready)
            inflateEnd(&zs);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

} // namespace

bool IsGzip(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

bool Gunzip(const std::string& compressed, std::string& text) {
    text.clear();
    Inflater inflater;
    if (!inflater.ready)
        return false;
    z_stream& zs = inflater.zs;
    std::size_t offset = 0;
    std::array<char, 1 << 16> block;
    // zlib takes at most 4 GiB of input per call (its counts are 32-bit).
    const auto feed = [&] {
        const std::size_t left = compressed.size() - offset;
        // Chunks are at most 1 GiB, well under avail_in's 32-bit limit.
        const std::size_t chunk = std::min<std::size_t>(left, 1u << 30);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + offset));
        zs.avail_in = static_cast<uInt>(chunk);
        offset += chunk;
    };
    feed();
    while (true) {
        zs.next_out = reinterpret_cast<Bytef*>(block.data());
        zs.avail_out = static_cast<uInt>(block.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        text.append(block.data(), block.size() - zs.avail_out);
        // Checked after each 64 KiB block, so at most one block past the cap is held before the
        // refusal.
        if (text.size() > kMaxUncompressedSize)
            return false;
        if (rc == Z_STREAM_END) {
            // Another member may follow; anything else after the end is not gzip data.
            const std::size_t used = offset - zs.avail_in;
            if (used == compressed.size())
                return true;
            if (!IsGzip(compressed.substr(used, 2)) || inflateReset(&zs) != Z_OK)
                return false;
            offset = used;
            feed();
            continue;
        }
        // With no input left, Z_BUF_ERROR means this chunk is used up; if nothing is left to feed,
        // the data ended mid-stream.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
            if (offset == compressed.size())
                return false; // cut short
            feed();
            continue;
        }
        if (rc != Z_OK)
            return false;
    }
}

Status ReadWhole(const std::string& path, std::string& contents) {
    contents.clear();
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return Status::NotRead;
    if (!IsGzip(bytes)) {
        contents = std::move(bytes);
        return Status::Ok;
    }
    if (!Gunzip(bytes, contents)) {
        contents.clear();
        return Status::Damaged;
    }
    return Status::Ok;
}

} // namespace GzipFile
