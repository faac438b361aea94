#include "app/IniFile.h"

#include "store/Cp1250.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>

namespace {

// The position of "[section]" (first match), or -1.
int findSection(const QStringList& lines, const QString& section) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines.at(i).trimmed();
        if (t.startsWith('[')) {
            const int close = t.indexOf(']');
            if (close > 0 && t.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

bool isSectionLine(const QString& line) {
    const QString t = line.trimmed();
    return t.startsWith('[') && t.indexOf(']') > 0;
}

// The end (exclusive) of the section that starts at `start`.
int sectionEnd(const QStringList& lines, int start) {
    int i = start + 1;
    while (i < lines.size() && !isSectionLine(lines.at(i)))
        ++i;
    return i;
}

int findKey(const QStringList& lines, int start, int end, const QString& key) {
    for (int i = start + 1; i < end; ++i) {
        const QString& l = lines.at(i);
        const int eq = l.indexOf('=');
        if (eq > 0 && l.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A value is one line: a line break in it would start a line of its own in the file.
QString oneLine(const QString& value) {
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace('\r', ' ');
    v.replace('\n', ' ');
    return v;
}

// A folder where the settings file belongs can be neither read nor replaced.
void requireFile(const QString& path) {
    if (QFileInfo(path).isDir())
        throw SettingsError(QStringLiteral("In locul fisierului de setari %1 se afla un folder.\r"
                                           "Mutati sau redenumiti acel folder si porniti din nou programul.")
                                .arg(QDir::toNativeSeparators(path)));
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QStringList IniFile::load() const {
    QFile f(m_path);
    if (!f.exists())
        return {};
    requireFile(m_path);
    if (!f.open(QIODevice::ReadOnly))
        throw SettingsError(
            QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(QDir::toNativeSeparators(m_path), f.errorString()));
    const QString text = Cp1250::decode(f.readAll());
    QStringList lines = text.split('\n');
    for (QString& l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void IniFile::save(const QStringList& lines) const {
    requireFile(m_path);
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        throw SettingsError(
            QStringLiteral("Directorul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(info.absolutePath())));
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        throw SettingsError(
            QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(QDir::toNativeSeparators(m_path), f.errorString()));
    QByteArray data;
    for (const QString& l : lines) {
        data += Cp1250::encode(l);
        data += "\r\n";
    }
    if (f.write(data) != data.size() || !f.commit())
        throw SettingsError(
            QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(QDir::toNativeSeparators(m_path), f.errorString()));
}

template <typename Fn> void IniFile::locked(Fn&& fn) {
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    QLockFile lock(m_path + QStringLiteral(".lck"));
    // A lock left by a crashed writer is taken over after this long.
    lock.setStaleLockTime(30000);
    // Short retries: the lock is held only for one read and one write, and the library's own
    // waiting sleeps a tenth of a second between attempts.
    QElapsedTimer waited;
    waited.start();
    bool taken = lock.tryLock(0);
    while (!taken && lock.error() == QLockFile::LockFailedError && waited.elapsed() < LockWaitMs) {
        QThread::msleep(1 + QRandomGenerator::global()->bounded(4));
        taken = lock.tryLock(0);
    }
    // A lock file that cannot be created means the folder cannot be written: no other
    // workstation is involved, and waiting would not help.
    if (!taken && lock.error() != QLockFile::LockFailedError)
        throw SettingsError(QStringLiteral("Fisierul %1 nu poate fi scris: nu aveti drept de scriere in folderul %2.\r"
                                           "Cereti drept de scriere pentru acest folder si porniti din nou programul.")
                                .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(info.absolutePath())));
    if (!taken)
        throw SettingsError(QStringLiteral("Fisierul %1 este folosit de alt calculator. Incercati din nou.")
                                .arg(QDir::toNativeSeparators(m_path)));
    fn();
}

QString IniFile::read(const QString& section, const QString& key) const {
    const QStringList lines = load();
    const int s = findSection(lines, section);
    if (s < 0)
        return {};
    const int k = findKey(lines, s, sectionEnd(lines, s), key);
    if (k < 0)
        return {};
    const QString& l = lines.at(k);
    return l.mid(l.indexOf('=') + 1).trimmed();
}

QString IniFile::update(const QString& section, const QString& key,
                        const std::function<QString(const QString&)>& change) {
    QString written;
    locked([&] {
        QStringList lines = load();
        int s = findSection(lines, section);
        if (s < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << '[' + section + ']';
            s = static_cast<int>(lines.size()) - 1;
        }
        const int end = sectionEnd(lines, s);
        const int k = findKey(lines, s, end, key);
        const QString old = k < 0 ? QString() : lines.at(k).mid(lines.at(k).indexOf('=') + 1).trimmed();
        written = oneLine(change(old));
        const QString line = key + '=' + written;
        if (k >= 0) {
            lines[k] = line;
        } else {
            // After the section's last non-blank line, so blank separators stay between sections.
            int at = end;
            while (at > s + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, line);
        }
        save(lines);
    });
    return written;
}

void IniFile::write(const QString& section, const QString& key, const QString& value) {
    update(section, key, [&](const QString&) { return value; });
}

void IniFile::eraseSection(const QString& section) {
    locked([&] {
        QStringList lines = load();
        const int s = findSection(lines, section);
        if (s < 0)
            return;
        lines.erase(lines.begin() + s, lines.begin() + sectionEnd(lines, s));
        save(lines);
    });
}
