#pragma once

#include <QByteArray>

#include <memory>

namespace archive {

// Compresses and inflates the blocks of a member. Each block is one complete zlib stream at
// level 1 of at most 16384 bytes that inflates to at most 16384 bytes. The zlib states are
// reset, not rebuilt, between blocks; the output is the same as compress2's.
class BlockCodec {
  public:
    enum class Packed { Compressed, Raw, Failed };

    BlockCodec();
    ~BlockCodec();
    BlockCodec(const BlockCodec&) = delete;
    BlockCodec& operator=(const BlockCodec&) = delete;

    // Compresses one piece of at most 16384 bytes into `out`. Raw: the stream does not fit
    // into 16384 bytes, so the piece is to be stored as it is (`out` is then undefined).
    Packed compress(const char* data, int size, QByteArray* out);

    // Inflates one stream into `out` (room for 16384 bytes); the inflated size, or -1 when the
    // stream is broken or inflates to more than 16384 bytes.
    int inflate(const char* data, int size, char* out);

  private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
};

}  // namespace archive
