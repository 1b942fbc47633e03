/*
 * Compresses and inflates single blocks, each a complete zlib stream whose output is capped at
 * kBlockSize. Streams owns one deflate and one inflate state. Each state is initialised on its
 * first use and only reset on later calls.
 */
#include "archive/BlockCodec.h"

#include "archive/ArchiveFormat.h"

#include <zlib.h>

namespace archive {

struct BlockCodec::Streams {
    z_stream deflater{};
    z_stream inflater{};
    // Set only after init succeeds, so the destructor ends only streams that exist. A failed init
    // is retried on the next call.
    bool deflaterReady = false;
    bool inflaterReady = false;

    ~Streams() {
        if (deflaterReady)
            deflateEnd(&deflater);
        if (inflaterReady)
            inflateEnd(&inflater);
    }
};

BlockCodec::BlockCodec() : streams_(std::make_unique<Streams>()) {}

BlockCodec::~BlockCodec() = default;

BlockCodec::Packed BlockCodec::compress(const char* data, int size, QByteArray* out) {
    z_stream& s = streams_->deflater;
    if (!streams_->deflaterReady) {
        // Level 1 is zlib's fastest compression.
        if (deflateInit(&s, 1) != Z_OK)
            return Packed::Failed;
        streams_->deflaterReady = true;
    } else if (deflateReset(&s) != Z_OK) {
        return Packed::Failed;
    }
    // Gives deflate room for exactly one block. A stream that needs more ends without Z_STREAM_END
    // and is reported Raw.
    out->resize(kBlockSize);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    s.avail_in = uInt(size);
    s.next_out = reinterpret_cast<Bytef*>(out->data());
    s.avail_out = uInt(kBlockSize);
    const int rc = deflate(&s, Z_FINISH);
    if (rc == Z_STREAM_END) {
        // total_out counts from the last reset, so it is this block's compressed size.
        out->resize(qsizetype(s.total_out));
        return Packed::Compressed;
    }
    // Output buffer full before the end of the stream.
    if (rc == Z_OK || rc == Z_BUF_ERROR)
        return Packed::Raw;
    // Any other code, such as a stream error, fails the block.
    return Packed::Failed;
}

int BlockCodec::inflate(const char* data, int size, char* out) {
    z_stream& s = streams_->inflater;
    if (!streams_->inflaterReady) {
        // The same lazy setup as the deflater; a failed init reads as a broken stream.
        if (inflateInit(&s) != Z_OK)
            return -1;
        streams_->inflaterReady = true;
    } else if (inflateReset(&s) != Z_OK) {
        return -1;
    }
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    s.avail_in = uInt(size);
    s.next_out = reinterpret_cast<Bytef*>(out);
    s.avail_out = uInt(kBlockSize);
    // Anything but the end of the stream within the buffer is an error: a truncated or
    // corrupt stream, or one that inflates past 16384 bytes.
    if (::inflate(&s, Z_FINISH) != Z_STREAM_END)
        return -1;
    // Counted from the last reset, so this is this block's inflated size, at most kBlockSize.
    return int(s.total_out);
}

}  // namespace archive
