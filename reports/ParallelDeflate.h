#pragma once

#include <QByteArray>
#include <cstdint>

// A raw deflate stream of a large part, made in pieces on every core at once: each piece of a
// fixed size is compressed on its own and ends on a byte boundary, so the pieces joined in order
// are one valid stream. The pieces do not depend on the number of cores, so the same data always
// gives the same bytes.
struct ParallelDeflate {
    QByteArray raw;        // the deflate data, without zlib or gzip header
    std::uint32_t crc = 0; // CRC-32 of the uncompressed data
    qint64 size = 0;       // uncompressed size
    bool ok = false;

    static constexpr qsizetype PieceSize = 2 << 20;
    static ParallelDeflate of(const QByteArray& data, int level);
};
