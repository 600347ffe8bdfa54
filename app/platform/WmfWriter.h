#pragma once

#include "platform/Metafile.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace Gdi {

// The canvas as a placeable Windows metafile: the 22-byte placeable header (key 0x9AC6CDD7, the
// frame, its units per inch and the XOR checksum of its first ten words), the 18-byte metafile
// header, one record per call and the end record; all little-endian.
//
// Pens and fonts enter the metafile's object table when first selected and take the lowest free
// slot; a deleted object's slot is reused by the next one.
//
// The format holds 16-bit coordinates. When some coordinate, font height or pen width of the
// drawing lies outside -32767..32767, every one of them is divided by the smallest whole factor
// that brings them all inside, which leaves the picture the same, only coarser. The frame is scaled
// the same way on its own, with its units per inch, so the printed size stays about the same.
std::vector<std::uint8_t> EncodeWmf(const Metafile& metafile, const PictureFrame& frame);

class RecordWriter;

// The same metafile written call by call as the drawing is made, so that a picture of any size
// takes no memory beyond a small buffer. The file must be seekable: the metafile header, which
// counts every record, is filled in by Finish. Coordinates are not scaled (the whole drawing is
// not known in advance); values outside the 16-bit range are held at its limits, so a drawing
// that may leave it is recorded and encoded whole instead.
class WmfStream {
public:
    // The metafile's objects are read as the calls name them.
    WmfStream(const Metafile& metafile, const PictureFrame& frame, std::ostream& out);
    ~WmfStream();
    WmfStream(const WmfStream&) = delete;
    WmfStream& operator=(const WmfStream&) = delete;

    void Add(const Call::Any& call);
    // Writes the end record and the header; false when any write failed.
    bool Finish();

private:
    void Write(const std::vector<std::uint8_t>& bytes);

    std::ostream& m_out;
    std::unique_ptr<RecordWriter> m_writer;
};

} // namespace Gdi
