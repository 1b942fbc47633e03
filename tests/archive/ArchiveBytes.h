#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <zlib.h>

#include <optional>
#include <ostream>
#include <random>

// Readable test failures for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// Archive bytes built and taken apart by hand, independent of the archive code, for layouts
// the writer never produces and for byte-level checks of what it does produce.
namespace test {

inline QByteArray randomBytes(qsizetype size, unsigned seed) {
    std::mt19937 gen(seed);
    QByteArray out(size, '\0');
    for (char& c : out) c = char(gen() & 0xFF);
    return out;
}

// Compresses well, but not to nothing.
inline QByteArray textLike(qsizetype size) {
    QByteArray out;
    for (int i = 0; out.size() < size; ++i)
        out += "row " + QByteArray::number(i * 7919 % 1000) + ";";
    return out.left(size);
}

// The zlib stream of a piece as compress2 at level 1 makes it.
inline QByteArray zlibLevel1(const QByteArray& piece) {
    uLongf size = compressBound(uLong(piece.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(piece.constData()), uLong(piece.size()), 1);
    out.resize(qsizetype(size));
    return out;
}

// Inflates a stream whose size is known to be at most `limit`; nullopt when it fails.
inline std::optional<QByteArray> inflated(const QByteArray& stream, int limit = 1 << 20) {
    QByteArray out(limit, '\0');
    uLongf size = uLongf(limit);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(stream.constData()),
                   uLong(stream.size())) != Z_OK) {
        return std::nullopt;
    }
    out.resize(qsizetype(size));
    return out;
}

class ArchiveBytes {
  public:
    ArchiveBytes& i32(qint32 value) {
        char b[4];
        qToLittleEndian(value, b);
        data.append(b, 4);
        return *this;
    }
    ArchiveBytes& u32(quint32 value) { return i32(qint32(value)); }
    ArchiveBytes& bytes(const QByteArray& b) {
        data += b;
        return *this;
    }
    ArchiveBytes& header(const QByteArray& title, qint32 total, qint32 count) {
        return i32(qint32(title.size())).bytes(title).i32(total).i32(count);
    }
    // Name, time stamp and marker.
    ArchiveBytes& member(const QByteArray& name, quint32 stamp = 0x58696DAF,
                         const QByteArray& marker = QByteArray("EC2\0", 4)) {
        return i32(qint32(name.size())).bytes(name).u32(stamp).bytes(marker);
    }
    ArchiveBytes& zblock(const QByteArray& piece) { return stream(zlibLevel1(piece)); }
    ArchiveBytes& stream(const QByteArray& z) { return i32(qint32(z.size())).bytes(z); }
    ArchiveBytes& raw(const QByteArray& piece) { return i32(-qint32(piece.size())).bytes(piece); }
    ArchiveBytes& end() { return i32(0); }

    QByteArray data;
};

// Takes an archive (or one volume) apart field by field. Reading past the end sets `bad`.
class FieldReader {
  public:
    explicit FieldReader(const QByteArray& data) : data_(data) {}

    qint32 i32() { return qFromLittleEndian<qint32>(take(4).constData()); }
    quint32 u32() { return quint32(i32()); }
    QByteArray take(qsizetype n) {
        if (n < 0 || pos_ + n > data_.size()) {
            bad = true;
            return QByteArray(4, '\0');
        }
        const QByteArray out = data_.mid(pos_, n);
        pos_ += n;
        return out;
    }
    bool atEnd() const { return pos_ == data_.size(); }
    qsizetype pos() const { return pos_; }

    bool bad = false;

  private:
    QByteArray data_;
    qsizetype pos_ = 0;
};

struct Block {
    qint32 length = 0;  // as stored: > 0 zlib stream, < 0 raw
    QByteArray stored;
};

struct ParsedMember {
    QByteArray name;
    quint32 stamp = 0;
    QByteArray marker;
    QList<Block> blocks;
};

// The blocks of a member up to the 0 that ends them.
inline QList<Block> readBlocks(FieldReader& r) {
    QList<Block> blocks;
    for (qint32 n = r.i32(); n != 0 && !r.bad; n = r.i32()) {
        blocks.append({n, r.take(n > 0 ? n : -n)});
    }
    return blocks;
}

inline ParsedMember readMember(FieldReader& r, qint32 nameLength) {
    ParsedMember m;
    m.name = r.take(nameLength);
    m.stamp = r.u32();
    m.marker = r.take(4);
    m.blocks = readBlocks(r);
    return m;
}

// The content of a member from its blocks.
inline QByteArray content(const QList<Block>& blocks) {
    QByteArray out;
    for (const Block& b : blocks) out += b.length > 0 ? inflated(b.stored).value_or("?") : b.stored;
    return out;
}

}  // namespace test
