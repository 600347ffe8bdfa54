/*
 * Compresses text in memory into one gzip member with a single deflate call, throwing
 * std::runtime_error when setup fails or the stream does not finish.
 */
#include "GzipText.h"

#include <stdexcept>
#include <zlib.h>

std::string GzipText(const std::string& text) {
    z_stream zs{};
    // 16 + MAX_WBITS makes zlib write a gzip header and trailer.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // Sized from deflateBound plus a margin so that one Z_FINISH call can write everything; it is
    // cut to total_out afterwards.
    std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate did not finish");
    return out;
}
