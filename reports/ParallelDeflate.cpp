#include "reports/ParallelDeflate.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

struct Piece {
    const char* data = nullptr;
    qsizetype size = 0;
    bool last = false;
    QByteArray out;
    uLong crc = 0;
    bool ok = false;
};

void compress(Piece& p, int level) {
    p.crc = crc32_z(0L, reinterpret_cast<const Bytef*>(p.data), size_t(p.size));
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    // Room for the worst case and the empty block a sync flush ends with.
    p.out.resize(qsizetype(deflateBound(&z, uLong(p.size))) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p.data));
    z.avail_in = uInt(p.size);
    z.next_out = reinterpret_cast<Bytef*>(p.out.data());
    z.avail_out = uInt(p.out.size());
    // Every piece but the last ends with a sync flush: on a byte boundary, without the final bit.
    const int result = deflate(&z, p.last ? Z_FINISH : Z_SYNC_FLUSH);
    p.ok = p.last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    p.out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
}

} // namespace

ParallelDeflate ParallelDeflate::of(const QByteArray& data, int level) {
    ParallelDeflate result;
    result.size = data.size();
    std::vector<Piece> pieces;
    for (qsizetype at = 0; at < data.size() || pieces.empty(); at += PieceSize) {
        Piece p;
        p.data = data.constData() + at;
        p.size = std::min(PieceSize, data.size() - at);
        pieces.push_back(p);
    }
    pieces.back().last = true;

    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < pieces.size(); i = next++)
            compress(pieces[i], level);
    };
    const size_t threads =
        std::min<size_t>(pieces.size(), std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();

    qsizetype total = 0;
    for (const Piece& p : pieces) {
        if (!p.ok)
            return result;
        total += p.out.size();
    }
    result.raw.reserve(total);
    uLong crc = crc32(0L, nullptr, 0);
    for (const Piece& p : pieces) {
        result.raw += p.out;
        crc = crc32_combine(crc, p.crc, z_off_t(p.size));
    }
    result.crc = std::uint32_t(crc);
    result.ok = true;
    return result;
}
