#include "maintenance/ArchiveImport.h"

#include "maintenance/ArchiveFilter.h"
#include "maintenance/ArchiveReader.h"
#include "maintenance/BackupFolder.h"
#include "maintenance/FolderSink.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/DbfError.h"
#include "store/DbfExchange.h"
#include "store/DbfReader.h"
#include "store/LayoutUpgrade.h"
#include "store/Schema.h"
#include "store/TableCreator.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QSaveFile>
#include <QSet>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr qsizetype DataBytes = 1024 * 1024;   // content handed from the reader at a time
constexpr qint64 QueueBytes = 8 * 1024 * 1024; // content waiting between the threads at most

// What the reading thread tells the loading one, in archive order.
struct Event {
    enum Kind { Closed, Progress, Begin, Data, End } kind = Closed;
    int done = 0;
    int total = 0;
    QString name;       // Begin
    qint64 size = 0;    // Begin
    QByteArray data;    // Data
    bool sound = false; // End: the entry inflated to exactly its size
};

class EventQueue {
public:
    // Waits while too much content is waiting; false once the loading side gave up.
    bool push(Event e) {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_aborted || m_bytes < QueueBytes; });
        if (m_aborted)
            return false;
        m_bytes += e.data.size();
        m_events.push_back(std::move(e));
        m_ready.notify_one();
        return true;
    }

    // The next event; Closed once the reader is done and everything was taken.
    Event pop() {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_events.empty() || m_closed; });
        if (m_events.empty())
            return {};
        Event e = std::move(m_events.front());
        m_events.pop_front();
        m_bytes -= e.data.size();
        m_room.notify_one();
        return e;
    }

    void close() {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_ready.notify_all();
    }

    void abort() {
        std::lock_guard lock(m_mutex);
        m_aborted = true;
        m_events.clear();
        m_bytes = 0;
        m_room.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::deque<Event> m_events;
    qint64 m_bytes = 0;
    bool m_closed = false;
    bool m_aborted = false;
};

// On the reading thread: the entries `toQueue` picks go to the queue, every other one into the
// folder (without a folder, they are only verified).
class ImportSink : public ArchiveSink {
public:
    ImportSink(EventQueue& queue, const QString& folder, std::function<bool(const QString&)> toQueue)
        : m_queue(queue), m_filter(ArchiveFilter::defaults()), m_toQueue(std::move(toQueue)) {
        if (!folder.isEmpty())
            m_files = std::make_unique<FolderSink>(folder, m_filter);
    }

    bool begin(ArchiveEntry& entry, QString& error) override {
        m_table = m_toQueue(entry.name);
        if (!m_table) {
            if (m_files)
                return m_files->begin(entry, error);
            entry.excluded = true;
            return true;
        }
        m_pending.clear();
        Event e;
        e.kind = Event::Begin;
        e.name = entry.name;
        e.size = entry.size;
        return send(std::move(e), error);
    }

    bool write(QByteArrayView data, QString& error) override {
        if (!m_table)
            return !m_files || m_files->write(data, error);
        if (m_pending.isEmpty())
            m_pending.reserve(DataBytes);
        m_pending.append(data);
        return m_pending.size() < DataBytes || sendPending(error);
    }

    bool finish(bool sound, QString& error) override {
        if (!m_table)
            return !m_files || m_files->finish(sound, error);
        if (!sendPending(error))
            return false;
        Event e;
        e.kind = Event::End;
        e.sound = sound;
        return send(std::move(e), error);
    }

private:
    bool sendPending(QString& error) {
        if (m_pending.isEmpty())
            return true;
        Event e;
        e.kind = Event::Data;
        e.data = std::move(m_pending);
        m_pending = QByteArray();
        return send(std::move(e), error);
    }

    bool send(Event e, QString& error) {
        if (m_queue.push(std::move(e)))
            return true;
        error = QStringLiteral("citirea a fost oprita");
        return false;
    }

    EventQueue& m_queue;
    ArchiveFilter m_filter;
    std::function<bool(const QString&)> m_toQueue;
    std::unique_ptr<FolderSink> m_files;
    bool m_table = false;
    QByteArray m_pending;
};

// On the loading thread: one table entry's content as a file a DbfReader can open. It reads
// forward only, except that everything read is kept until dropHistory(), so the entry can be
// read again from the start once its header has been looked at.
class EntryDevice : public QIODevice {
public:
    EntryDevice(EventQueue& queue, qint64 size) : m_queue(queue), m_size(size) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

    bool seek(qint64 pos) override {
        if (pos < 0 || pos > m_size)
            return false;
        if (pos < m_pos && !m_keep)
            return false;
        if (pos > m_taken) {
            // Forward past what was taken: the bytes between are skipped.
            m_pos = m_taken;
            char skip[4096];
            while (m_pos < pos) {
                if (take(skip, qMin<qint64>(sizeof skip, pos - m_pos)) <= 0)
                    return false;
            }
        }
        m_pos = pos;
        return QIODevice::seek(pos);
    }

    void dropHistory() {
        m_keep = false;
        m_history = QByteArray();
    }

    // Takes the rest of the entry; whether it inflated to exactly its size.
    bool finishEntry() {
        while (nextChunk())
            m_chunkAt = m_chunk.size();
        return m_sound;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 n = 0;
        while (n < maxSize && m_pos < m_taken) {
            const qint64 k = qMin(maxSize - n, m_taken - m_pos);
            std::memcpy(data + n, m_history.constData() + m_pos, static_cast<size_t>(k));
            n += k;
            m_pos += k;
        }
        if (n < maxSize) {
            const qint64 k = take(data + n, maxSize - n);
            if (k > 0)
                n += k;
        }
        return n;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // New bytes from the queue, at m_pos == m_taken.
    qint64 take(char* data, qint64 maxSize) {
        qint64 n = 0;
        while (n < maxSize) {
            if (m_chunkAt == m_chunk.size() && !nextChunk())
                break;
            const qint64 k = qMin(maxSize - n, static_cast<qint64>(m_chunk.size() - m_chunkAt));
            std::memcpy(data + n, m_chunk.constData() + m_chunkAt, static_cast<size_t>(k));
            if (m_keep)
                m_history.append(m_chunk.constData() + m_chunkAt, k);
            m_chunkAt += k;
            n += k;
        }
        m_pos += n;
        m_taken += n;
        return n;
    }

    bool nextChunk() {
        if (m_ended)
            return false;
        Event e = m_queue.pop();
        if (e.kind == Event::Data) {
            m_chunk = std::move(e.data);
            m_chunkAt = 0;
            return true;
        }
        m_ended = true;
        m_sound = e.kind == Event::End && e.sound;
        m_chunk.clear();
        m_chunkAt = 0;
        return false;
    }

    EventQueue& m_queue;
    const qint64 m_size;
    qint64 m_pos = 0;   // where the next read starts
    qint64 m_taken = 0; // bytes taken from the queue so far
    bool m_keep = true;
    QByteArray m_history; // every byte taken, while kept
    QByteArray m_chunk;
    qsizetype m_chunkAt = 0;
    bool m_ended = false;
    bool m_sound = false;
};

// Writes only the named entries into a folder (a second reading for the upgrade of older layouts).
class SelectSink : public ArchiveSink {
public:
    SelectSink(const QString& folder, const QStringList& names) : m_files(folder, ArchiveFilter()), m_names(names) {}

    bool begin(ArchiveEntry& entry, QString& error) override {
        if (!m_names.contains(entry.name)) {
            entry.excluded = true;
            return true;
        }
        return m_files.begin(entry, error);
    }
    bool write(QByteArrayView data, QString& error) override { return m_files.write(data, error); }
    bool finish(bool sound, QString& error) override { return m_files.finish(sound, error); }

private:
    FolderSink m_files;
    QStringList m_names;
};

// Reads an archive on a thread of its own into a queue. Whatever way its owner leaves, the
// reading is stopped and waited for.
class ReadingThread {
public:
    ReadingThread(const QString& archivePath, const QString& folder, std::function<bool(const QString&)> toQueue) {
        m_thread = std::thread([this, archivePath, folder, toQueue = std::move(toQueue)] {
            QFile in(archivePath);
            if (in.open(QIODevice::ReadOnly)) {
                ImportSink sink(queue, folder, toQueue);
                m_report = ArchiveReader(in).read(&sink, [this](int done, int total) {
                    Event e;
                    e.kind = Event::Progress;
                    e.done = done;
                    e.total = total;
                    queue.push(std::move(e));
                });
            } else {
                m_report.error = QStringLiteral("Arhiva %1 nu poate fi deschisa: %2")
                                     .arg(QDir::toNativeSeparators(archivePath), in.errorString());
            }
            queue.close();
        });
    }
    ~ReadingThread() { finish(true); }
    ReadingThread(const ReadingThread&) = delete;
    ReadingThread& operator=(const ReadingThread&) = delete;

    // Waits for the end of the reading; with `stop`, ends it first. Returns what it found.
    const ArchiveReport& finish(bool stop) {
        if (m_thread.joinable()) {
            if (stop)
                queue.abort();
            m_thread.join();
        }
        return m_report;
    }

    EventQueue queue;

private:
    ArchiveReport m_report;
    std::thread m_thread;
};

// The upper-case name a table file stands for: a register table's, or the pictures table's.
QString tableKey(const QString& fileName) {
    for (const Table& t : Schema::tables()) {
        if (t.file.compare(fileName, Qt::CaseInsensitive) == 0)
            return t.name;
    }
    return LayoutUpgrade::PictureTable;
}

// Copies what is left of an entry, from its start, into a file of the scratch folder.
bool setAside(EntryDevice& entry, const QString& path, QString& error, bool& sound) {
    QSaveFile out(path);
    bool written = out.open(QIODevice::WriteOnly) && entry.seek(0);
    char buffer[64 * 1024];
    while (written) {
        const qint64 n = entry.read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        written = out.write(buffer, n) == n;
    }
    sound = entry.finishEntry();
    if (!sound) {
        out.cancelWriting();
        return true;
    }
    if (!written || !out.commit()) {
        error =
            QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(QDir::toNativeSeparators(path), out.errorString());
        return false;
    }
    return true;
}

} // namespace

bool ArchiveImport::isTableFile(const QString& fileName) {
    if (fileName.compare(LayoutUpgrade::PictureFile, Qt::CaseInsensitive) == 0)
        return true;
    for (const Table& t : Schema::tables()) {
        if (t.file.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ArchiveImport::Result ArchiveImport::run(const QString& archivePath, const QString& folder, Database& db,
                                         const QString& scratch, OnDamage onDamage, const QString& stage,
                                         const Progress& progress, DbfExchange::Indexes indexes) {
    Result result;
    if (!QDir().mkpath(folder)) {
        result.archive.error = QStringLiteral("Directorul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    if (!QDir().mkpath(scratch)) {
        result.archive.error =
            QStringLiteral("Directorul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(scratch));
        return result;
    }
    std::optional<DbfExchange::BulkLoad> load;
    try {
        load.emplace(db, indexes);
    } catch (const DbError& e) {
        result.importError = e.message();
        return result;
    }

    ReadingThread reading(archivePath, folder, &ArchiveImport::isTableFile);
    EventQueue& queue = reading.queue;

    QString importError;
    LayoutUpgrade::Layouts layouts;
    QHash<QString, QString> seen; // table -> entry name
    QStringList loaded;           // tables loaded straight in
    QStringList setAsideTables;   // tables of older layouts in the scratch folder
    while (importError.isEmpty()) {
        Event e = queue.pop();
        if (e.kind == Event::Closed)
            break;
        if (e.kind == Event::Progress) {
            if (progress)
                progress(stage, e.done, e.total);
            continue;
        }
        if (e.kind != Event::Begin)
            continue;

        EntryDevice entry(queue, e.size);
        const QString key = tableKey(e.name);
        if (seen.contains(key)) {
            importError =
                QStringLiteral("Salvarea contine de doua ori tabelul %1 (%2 si %3): nu se stie care este cel bun.")
                    .arg(key, seen.value(key), e.name);
            break;
        }
        seen.insert(key, e.name);
        DbfReader table;
        QString notATable;
        try {
            table.open(&entry, e.name);
        } catch (const DbfError& x) {
            notATable = x.message();
        }
        if (!notATable.isEmpty()) {
            // A damaged entry is the reader's to report; a sound one that is no table is the import's fault.
            if (entry.finishEntry())
                importError = notATable;
            continue;
        }
        layouts.insert(key, table.fields());
        const Table* layout = Schema::find(key);
        if (layout && DbfExchange::BulkLoad::loadsDirectly(key, table.fields())) {
            entry.dropHistory();
            QString loadError;
            try {
                Database::Transaction tx(db);
                try {
                    load->load(*layout, table, e.name);
                } catch (const DbError& x) {
                    loadError = x.message();
                }
                // A damaged entry takes its rows back with it, however many were read.
                if (entry.finishEntry() && loadError.isEmpty()) {
                    tx.commit();
                    loaded << key;
                    result.tables << e.name;
                }
            } catch (const DbError& x) {
                loadError = x.message();
            }
            // The fault of a damaged entry is the archive's, which the reader reports.
            if (entry.finishEntry())
                importError = loadError;
        } else {
            bool sound = false;
            if (!setAside(entry, QDir(scratch).filePath(e.name), importError, sound))
                continue;
            if (sound) {
                setAsideTables << key;
                result.tables << e.name;
            }
        }
    }
    result.archive = reading.finish(!importError.isEmpty());
    if (result.archive.failed() && onDamage == OnDamage::Abandon) {
        BackupFolder::GolesteDir(scratch);
        return result;
    }
    try {
        if (importError.isEmpty()) {
            // Tables of older layouts, with those of the present layout their upgrade changes too.
            bool anyRegister = false;
            for (const QString& t : setAsideTables)
                anyRegister = anyRegister || Schema::find(t) != nullptr;
            if (anyRegister) {
                const QStringList staged = LayoutUpgrade::tablesToStage(LayoutUpgrade::probe(layouts));
                QStringList again;
                for (const QString& t : staged) {
                    if (loaded.contains(t))
                        again << seen.value(t);
                }
                if (!again.isEmpty()) {
                    QFile in(archivePath);
                    if (in.open(QIODevice::ReadOnly)) {
                        SelectSink sink(scratch, again);
                        ArchiveReader(in).read(&sink);
                    }
                    for (const QString& name : again) {
                        if (!QFile::exists(QDir(scratch).filePath(name)))
                            importError = QStringLiteral("Tabelul %1 nu poate fi recitit din salvare.").arg(name);
                    }
                }
                if (importError.isEmpty())
                    DbfExchange::importTables(db, scratch);
            }
        }
        if (importError.isEmpty())
            load->finish();
    } catch (const DbError& x) {
        importError = x.message();
    }
    BackupFolder::GolesteDir(scratch);
    result.importError = importError;
    if (!importError.isEmpty()) {
        load.reset(); // undoes every table
        if (onDamage == OnDamage::KeepWhatWasRead) {
            try {
                TableCreator::createMissingTables(db);
            } catch (const DbError&) { // the error already reported says why
            }
        }
    }
    return result;
}

ArchiveReport ArchiveImport::check(const QString& archivePath, const BadTable& badTable) {
    ReadingThread reading(archivePath, QString(), [](const QString& name) {
        return name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive);
    });
    for (;;) {
        Event e = reading.queue.pop();
        if (e.kind == Event::Closed)
            break;
        if (e.kind != Event::Begin)
            continue;
        EntryDevice entry(reading.queue, e.size);
        DbfReader table;
        QString problem;
        try {
            table.open(&entry, e.name);
            entry.dropHistory();
            QByteArrayView record;
            const int fields = static_cast<int>(table.fields().size());
            while (table.nextRecord(record)) {
                for (int i = 0; i < fields; ++i)
                    table.value(record, i);
            }
        } catch (const DbfError& x) {
            problem = x.message();
        }
        // A damaged entry is the archive's fault, which the report names.
        if (entry.finishEntry() && !problem.isEmpty())
            badTable(e.name, problem);
    }
    return reading.finish(false);
}
