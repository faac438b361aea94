#include "maintenance/ArchiveDeflate.h"

#include "maintenance/ArchiveFormat.h"

#include <QIODevice>
#include <QThread>
#include <QtEndian>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

constexpr qsizetype ChunkBytes = 64 * 1024;
constexpr qsizetype DictionaryBytes = 32 * 1024; // deflate's window
// The zlib header one pass writes at the best level: deflate with a 32 KiB window, level flag 3.
constexpr char ZlibHeader[2] = {'\x78', '\xDA'};
static_assert(ArchiveFormat::ZlibLevel == Z_BEST_COMPRESSION, "the header below announces the best level");
// zlib's default, which deflateInit() uses for a one-pass stream.
constexpr int MemLevel = 8;

// One block of a stream, deflated by a worker.
struct Job {
    std::vector<char> plain;
    std::vector<char> dictionary; // the 32 KiB before the block in its stream; empty for the first
    bool last = false;            // ends the stream
    QByteArray packed;            // raw deflate data
    uLong adler = 0;              // Adler-32 of plain
    bool ok = false;
    bool done = false;
};

struct Item {
    enum Kind { Raw, Start, Block, End } kind = Raw;
    QByteArray raw;
    std::shared_ptr<Job> job;
};

// Ends a deflate state on every way out.
class Deflater {
public:
    explicit Deflater(bool raw) {
        m_ok = raw ? deflateInit2(&stream, ArchiveFormat::ZlibLevel, Z_DEFLATED, -MAX_WBITS, MemLevel,
                                  Z_DEFAULT_STRATEGY) == Z_OK
                   : deflateInit(&stream, ArchiveFormat::ZlibLevel) == Z_OK;
    }
    ~Deflater() {
        if (m_ok)
            deflateEnd(&stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    bool ok() const { return m_ok; }

    z_stream stream{};

private:
    bool m_ok = false;
};

// Deflates one block into raw data that ends on a byte boundary: with a full flush, or as the
// stream's final block.
void deflateBlock(Job& job, Deflater& deflater) {
    z_stream& zs = deflater.stream;
    job.adler = adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(job.plain.data()),
                        static_cast<uInt>(job.plain.size()));
    if (!deflater.ok() || deflateReset(&zs) != Z_OK)
        return;
    if (!job.dictionary.empty() && deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(job.dictionary.data()),
                                                        static_cast<uInt>(job.dictionary.size())) != Z_OK)
        return;
    zs.next_in = reinterpret_cast<Bytef*>(job.plain.data());
    zs.avail_in = static_cast<uInt>(job.plain.size());
    // Room for what these tables usually shrink to; grown when it is not enough.
    job.packed = QByteArray(static_cast<qsizetype>(job.plain.size() / 8 + 4096), Qt::Uninitialized);
    qsizetype used = 0;
    const int flush = job.last ? Z_FINISH : Z_FULL_FLUSH;
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef*>(job.packed.data() + used);
        zs.avail_out = static_cast<uInt>(job.packed.size() - used);
        const int rc = deflate(&zs, flush);
        used = job.packed.size() - zs.avail_out;
        if (rc == Z_STREAM_ERROR)
            return;
        const bool complete = job.last ? rc == Z_STREAM_END : (zs.avail_in == 0 && zs.avail_out > 0);
        if (complete)
            break;
        job.packed.resize(job.packed.size() * 2);
    }
    job.packed.truncate(used);
    job.ok = true;
}

} // namespace

class ArchiveDeflate::Impl {
public:
    Impl(QIODevice& out, int threads, qsizetype blockBytes)
        : m_out(out), m_blockBytes(qMax(blockBytes, DictionaryBytes)), m_limit(threads + 2) {
        for (int i = 0; i < threads; ++i)
            m_workers.emplace_back([this] { work(); });
        if (threads == 0)
            m_plain.resize(static_cast<size_t>(ChunkBytes));
    }

    ~Impl() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_queue.clear();
        }
        m_jobsReady.notify_all();
        for (std::thread& t : m_workers)
            t.join();
    }

    bool parallel() const { return !m_workers.empty(); }

    bool fail(const QString& message) {
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }

    bool write(const char* data, qsizetype size) {
        if (size > 0 && m_out.write(data, size) != size)
            return fail(QStringLiteral("Arhiva nu poate fi scrisa: %1").arg(m_out.errorString()));
        return true;
    }

    // --- the workers ---

    void work() {
        Deflater deflater(true);
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(m_mutex);
                m_jobsReady.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            deflateBlock(*job, deflater);
            {
                std::lock_guard lock(m_mutex);
                job->done = true;
            }
            m_jobDone.notify_all();
        }
    }

    // --- the calling thread ---

    bool writeRaw(QByteArrayView bytes) {
        if (!m_error.isEmpty())
            return false;
        if (m_items.empty())
            return write(bytes.data(), bytes.size());
        m_items.push_back({Item::Raw, bytes.toByteArray(), {}});
        return true;
    }

    bool beginStream() {
        if (!m_error.isEmpty())
            return false;
        if (!parallel()) {
            m_one = std::make_unique<Deflater>(false);
            if (!m_one->ok())
                return fail(QStringLiteral("Lipseste memoria pentru arhivare."));
            return true;
        }
        m_fill.clear();
        m_fill.reserve(static_cast<size_t>(m_blockBytes));
        m_tail.clear();
        m_items.push_back({Item::Start, {}, {}});
        return true;
    }

    bool push(QByteArrayView data) {
        if (!m_error.isEmpty())
            return false;
        if (!parallel())
            return deflateOnePass(data, Z_NO_FLUSH);
        while (!data.isEmpty()) {
            const qsizetype room = m_blockBytes - static_cast<qsizetype>(m_fill.size());
            const qsizetype n = qMin(room, data.size());
            m_fill.insert(m_fill.end(), data.data(), data.data() + n);
            data = data.sliced(n);
            if (static_cast<qsizetype>(m_fill.size()) == m_blockBytes && !submit(false))
                return false;
        }
        return true;
    }

    bool endStream() {
        if (!m_error.isEmpty())
            return false;
        if (!parallel()) {
            const bool ok = deflateOnePass({}, Z_FINISH);
            m_one.reset();
            return ok;
        }
        if (!submit(true))
            return false;
        m_items.push_back({Item::End, {}, {}});
        return drain(false);
    }

    bool finish() { return m_error.isEmpty() && drain(true); }

private:
    bool deflateOnePass(QByteArrayView data, int flush) {
        z_stream& zs = m_one->stream;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        zs.avail_in = static_cast<uInt>(data.size());
        for (;;) {
            zs.next_out = reinterpret_cast<Bytef*>(m_plain.data());
            zs.avail_out = static_cast<uInt>(m_plain.size());
            const int rc = deflate(&zs, flush);
            if (rc == Z_STREAM_ERROR)
                return fail(QStringLiteral("Datele nu pot fi comprimate."));
            if (!write(m_plain.data(), static_cast<qsizetype>(m_plain.size()) - zs.avail_out))
                return false;
            if (rc == Z_STREAM_END || (flush == Z_NO_FLUSH && zs.avail_in == 0 && zs.avail_out > 0))
                return true;
        }
    }

    // Hands the filled block to the workers, keeping its last 32 KiB as the next one's dictionary.
    bool submit(bool last) {
        auto job = std::make_shared<Job>();
        job->plain = std::move(m_fill);
        job->dictionary = std::move(m_tail);
        job->last = last;
        // Every block but the last is full, and at least as long as the window.
        if (last)
            m_tail.clear();
        else
            m_tail.assign(job->plain.end() - DictionaryBytes, job->plain.end());
        m_fill = {};
        m_fill.reserve(static_cast<size_t>(m_blockBytes));
        m_items.push_back({Item::Block, {}, job});
        ++m_inFlight;
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(job));
        }
        m_jobsReady.notify_one();
        if (!drain(false))
            return false;
        // Bounded memory: wait for the oldest block rather than pile up more.
        while (m_inFlight > m_limit) {
            waitFor(*m_items.front().job);
            if (!drain(false))
                return false;
        }
        return true;
    }

    void waitFor(const Job& job) {
        std::unique_lock lock(m_mutex);
        m_jobDone.wait(lock, [&job] { return job.done; });
    }

    bool isDone(const Job& job) {
        std::lock_guard lock(m_mutex);
        return job.done;
    }

    // Writes what is ready at the front, in order; with `wait`, everything.
    bool drain(bool wait) {
        while (!m_items.empty()) {
            Item& item = m_items.front();
            switch (item.kind) {
            case Item::Raw:
                if (!write(item.raw.constData(), item.raw.size()))
                    return false;
                break;
            case Item::Start:
                if (!write(ZlibHeader, sizeof ZlibHeader))
                    return false;
                m_adler = adler32(0L, Z_NULL, 0);
                break;
            case Item::Block: {
                Job& job = *item.job;
                if (!isDone(job)) {
                    if (!wait)
                        return true;
                    waitFor(job);
                }
                if (!job.ok)
                    return fail(QStringLiteral("Datele nu pot fi comprimate."));
                if (!write(job.packed.constData(), job.packed.size()))
                    return false;
                m_adler = adler32_combine(m_adler, job.adler, static_cast<z_off_t>(job.plain.size()));
                --m_inFlight;
                break;
            }
            case Item::End: {
                char trailer[4];
                qToBigEndian<quint32>(static_cast<quint32>(m_adler), trailer);
                if (!write(trailer, sizeof trailer))
                    return false;
                break;
            }
            }
            m_items.pop_front();
        }
        return true;
    }

public:
    QString m_error;

private:
    QIODevice& m_out;
    const qsizetype m_blockBytes;
    const int m_limit; // blocks given out and not yet written

    // One pass.
    std::unique_ptr<Deflater> m_one;
    std::vector<char> m_plain;

    // Blocks: filled here, deflated by the workers, written here in order.
    std::vector<char> m_fill;
    std::vector<char> m_tail;
    std::deque<Item> m_items;
    int m_inFlight = 0;
    uLong m_adler = 0;

    std::mutex m_mutex;
    std::condition_variable m_jobsReady;
    std::condition_variable m_jobDone;
    std::deque<std::shared_ptr<Job>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

ArchiveDeflate::ArchiveDeflate(QIODevice& out, int threads, qsizetype blockBytes)
    : d(std::make_unique<Impl>(out, qMax(threads, 0), blockBytes)) {}

ArchiveDeflate::~ArchiveDeflate() = default;

bool ArchiveDeflate::writeRaw(QByteArrayView bytes) {
    return d->writeRaw(bytes);
}

bool ArchiveDeflate::beginStream() {
    return d->beginStream();
}

bool ArchiveDeflate::push(QByteArrayView data) {
    return d->push(data);
}

bool ArchiveDeflate::endStream() {
    return d->endStream();
}

bool ArchiveDeflate::finish() {
    return d->finish();
}

const QString& ArchiveDeflate::errorString() const {
    return d->m_error;
}

int ArchiveDeflate::defaultThreads() {
    const int cores = QThread::idealThreadCount();
    return cores > 1 ? cores : 0;
}
