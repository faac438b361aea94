#include "app/AdminPassword.h"

#include "app/CommandFailure.h"

#include "app/IniFile.h"
#include "app/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>
#include <sodium.h>

namespace {

const QString kPrefix = QStringLiteral("$argon2id$");

bool sodiumReady() {
    // sodium_init is safe to call repeatedly; it returns 1 once it has already run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString AdminPassword::hash(const QString& password) {
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits keep a log-in under a second on the town halls' older machines.
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool AdminPassword::isOurFormat(const QString& stored) {
    return stored.startsWith(kPrefix) && stored.size() < static_cast<qsizetype>(crypto_pwhash_STRBYTES);
}

AdminPassword::Check AdminPassword::verify(const QString& stored, const QString& typed) {
    if (stored.isEmpty())
        return Check::Wrong;
    if (!isOurFormat(stored) || !sodiumReady())
        return Check::UnknownFormat;
    const QByteArray hashed = stored.toLatin1(); // NUL-terminated, as libsodium expects
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0
               ? Check::Ok
               : Check::Wrong;
}

QString AdminPassword::stored() {
    return SettingsKeys::Win.read();
}

bool AdminPassword::isSet() {
    return !stored().isEmpty();
}

bool AdminPassword::set(const QString& password) {
    if (password.isEmpty())
        return false;
    const QString hashed = hash(password);
    if (hashed.isEmpty())
        return false;
    SettingsKeys::Win.write(hashed);
    return true;
}

void AdminPassword::clear() {
    SettingsKeys::Win.write(QString());
}

void AdminPassword::reset(const QString& dataDir) {
    const QString path = QDir(dataDir).filePath(QStringLiteral("Velmora.set"));
    if (!QFileInfo(path).isFile())
        throw CommandFailure(
            UserMessage::box(MessageKind::Error, QStringLiteral("Parola"),
                             QStringLiteral("In %1 nu exista fisierul Velmora.set; nu este o baza de date Velmora.")
                                 .arg(QDir::toNativeSeparators(dataDir))));
    IniFile(path).write(SettingsKeys::Win.section, SettingsKeys::Win.key, QString());
}
