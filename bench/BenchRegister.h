#pragma once

#include "store/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A large register of made-up positions in a scratch folder, with the program's folders pointed
// into it while it lives; the program folder is put back when it goes.
class BenchRegister {
public:
    // `name` heads the line that tells how long the register took to build; `addMore` puts in what
    // the demo households lack, before the database is compacted.
    BenchRegister(const QString& name, int positions, const std::function<void(Database&)>& addMore = {});
    ~BenchRegister();
    BenchRegister(const BenchRegister&) = delete;
    BenchRegister& operator=(const BenchRegister&) = delete;

    Database& db() { return *m_db; }
    // A file in the scratch folder, for the reports the bench writes.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_programDir;
    std::unique_ptr<Database> m_db;
};
