#include "app/CommandError.h"

#include "app/AppState.h"
#include "app/CommandFailure.h"
#include "app/IniFile.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QThread>

#include <QRegularExpression>

namespace {

const QString kTitle = QStringLiteral("Eroare");

// What the user reads first: what failed and what to do.
QString sentenceFor(const DbError& e) {
    switch (e.engineCode()) {
    case DbError::Busy:
    case DbError::Locked:
    case DbError::Conflict:
        return QStringLiteral("Baza de date este folosita chiar acum de alt calculator.\r"
                              "Asteptati putin si incercati din nou.");
    case DbError::Full:
        return QStringLiteral("Discul este plin: datele nu au putut fi scrise.\r"
                              "Eliberati spatiu pe disc si incercati din nou. Nu s-a modificat nimic.");
    case DbError::ReadOnly:
    case DbError::CantOpen:
        return QStringLiteral("Baza de date nu poate fi scrisa sau deschisa.\r"
                              "Verificati ca aveti drept de scriere in folderul de date si incercati din nou.");
    case DbError::IoError:
        return QStringLiteral("Discul nu a putut citi sau scrie baza de date.\r"
                              "Verificati discul (sau legatura cu serverul) si incercati din nou.");
    case DbError::NotADb:
    case DbError::Corrupt:
        return QStringLiteral("Fisierul bazei de date nu este o baza de date Velmora sau este deteriorat.\r"
                              "Restaurati datele dintr-o salvare (Salvare/Restaurare).");
    case DbError::Constraint: {
        // The engine names the column whose check failed ("CHECK constraint failed: POZ").
        static const QRegularExpression column(QStringLiteral("constraint failed: *\"?(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = column.match(e.message());
        const QString field = m.hasMatch() ? QStringLiteral("Valoarea campului %1").arg(m.captured(1).toUpper())
                                           : QStringLiteral("O valoare introdusa");
        return field + QStringLiteral(" este prea mare pentru baza de date.\r"
                                      "Corectati-o si incercati din nou. Nu s-a modificat nimic.");
    }
    default:
        return QString();
    }
}

QString withDetail(const QString& sentence, const QString& detail) {
    return detail.isEmpty() ? sentence : sentence + QStringLiteral("\rDetalii: ") + detail;
}

} // namespace

UserMessage CommandError::messageFor(const std::exception& error) {
    if (const auto* failure = dynamic_cast<const CommandFailure*>(&error))
        return failure->message();
    if (const auto* db = dynamic_cast<const DbError*>(&error)) {
        const QString sentence = sentenceFor(*db);
        // Our own texts are already Romanian sentences that name what is at fault.
        if (sentence.isEmpty())
            return UserMessage::box(MessageKind::Error, kTitle, db->message());
        return UserMessage::box(MessageKind::Error, kTitle, withDetail(sentence, db->message()));
    }
    if (const auto* settings = dynamic_cast<const SettingsError*>(&error))
        return UserMessage::box(MessageKind::Error, kTitle, settings->message());
    return UserMessage::box(
        MessageKind::Error, kTitle,
        withDetail(QStringLiteral("Operatia nu a putut fi terminata."), QString::fromLocal8Bit(error.what())));
}

bool CommandError::mayRunAgain(const std::exception& error, int attempt) {
    const auto* db = dynamic_cast<const DbError*>(&error);
    if (!db || db->engineCode() != DbError::Conflict || attempt >= kAttempts)
        return false;
    // Only a whole command runs again: one inside a larger transaction leaves it to that one.
    const Database* open = AppState::current().Db;
    if (open && open->transactionDepth() > 0)
        return false;
    QThread::msleep(static_cast<unsigned long>(10 * attempt * attempt));
    return true;
}
