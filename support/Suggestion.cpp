#include "support/Suggestion.h"

#include "app/SettingsKeys.h"
#include "app/TextFormat.h"
#include "app/Validators.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace {

// Trimmed, with runs of blanks made one. Double quotes stay: they go to a web address, not into
// an SQL literal.
QString tidy(const QString& text) {
    QString out = text.trimmed();
    while (out.contains(QStringLiteral("  ")))
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out;
}

QStringList tidyLines(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        out << tidy(line);
    return out;
}

QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

const QString kTitle = QStringLiteral("Transmitere Sugestie");

} // namespace

QString Suggestion::productTag() {
    return QStringLiteral("Velmora");
}

std::optional<UserMessage> Suggestion::check(const SuggestionFields& f) {
    if (TextFormat::CleanText(f.nume).size() <= 2)
        return UserMessage::hint(QStringLiteral("nume"), QStringLiteral("Nume incorect!"));
    if (!Validators::IsPhoneNumber(TextFormat::CleanText(f.telefon_fax)))
        return UserMessage::hint(QStringLiteral("telefon_fax"), QStringLiteral("Telefon incorect!"));
    if (!Validators::IsEmail(f.mail.trimmed()))
        return UserMessage::hint(QStringLiteral("mail"), QStringLiteral("Email incorect!"));
    // Ten characters at least, whatever the number of lines: the lines joined by a six-character
    // line break must reach six per line plus four.
    const QStringList lines = tidyLines(f.produs);
    const qsizetype joined = lines.join(QStringLiteral("%0D%0A")).size();
    if (lines.isEmpty() || joined < 6 * lines.size() + 4)
        return UserMessage::hint(QStringLiteral("produs"), QStringLiteral("Sugestia dvs e prea scurta!"));
    return std::nullopt;
}

QUrl Suggestion::endpoint() {
    const QUrl url(SettingsKeys::SugestiiURL.read().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

UserMessage Suggestion::notConfigured() {
    return UserMessage::box(MessageKind::Warning, kTitle,
                            QStringLiteral("Trimiterea sugestiilor nu este configurata pe acest calculator!\r"
                                           "Cereti administratorului sa treaca adresa de trimitere (http sau https) "
                                           "la cheia SugestiiURL din sectiunea 42 a fisierului HLX.dII."));
}

QUrl Suggestion::requestUrl(const QUrl& base, const SuggestionFields& f) {
    // Every key and value percent-encoded, so "&", "=", "+", "%" or "#" in a field stay inside it.
    const QList<QPair<QString, QString>> items = {
        {QStringLiteral("nume"), productTag() + ' ' + tidy(f.nume)},
        {QStringLiteral("comuna"), tidy(f.comuna)},
        {QStringLiteral("telefon_fax"), tidy(f.telefon_fax)},
        {QStringLiteral("mail"), f.mail.trimmed()},
        {QStringLiteral("produs"), tidyLines(f.produs).join(QStringLiteral("\r\n"))},
    };
    QUrlQuery query;
    for (const auto& [key, value] : items)
        query.addQueryItem(encoded(key), encoded(value));
    QUrl url = base;
    url.setQuery(query);
    return url;
}

SuggestionFields Suggestion::remembered() {
    SuggestionFields f;
    f.nume = SettingsKeys::SugestieNume.read();
    f.telefon_fax = SettingsKeys::TelefonFax.read();
    f.mail = SettingsKeys::Mail.read();
    f.comuna = SettingsKeys::SugestieComuna.read();
    return f;
}

Suggestion::Sent Suggestion::SendSuggestion(const SuggestionFields& fields, const Progress& progress, int timeoutMs) {
    const QUrl base = endpoint();
    if (base.isEmpty())
        return {false, notConfigured()};
    if (progress)
        progress(QStringLiteral("Transmit mesajul..."), 1, 2);

    QNetworkAccessManager manager;
    QNetworkRequest request(requestUrl(base, fields));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Sugestii"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // A local loop keeps the windows painting while the answer comes; the timer is a second
    // guard for a connection that never starts.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
    guard.start(timeoutMs + 1000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool delivered = reply->error() == QNetworkReply::NoError && reply->readAll().contains("SUCCES");
    reply->deleteLater();
    if (progress)
        progress(QStringLiteral("Transmit mesajul..."), 2, 2);

    if (!delivered)
        return {false, UserMessage::box(MessageKind::Error, kTitle,
                                        QStringLiteral("Mesajul nu poate fi transmis!\rVerificati daca aveti internet "
                                                       "sau daca nu ati restrictionat accesul la internet al "
                                                       "programului!"))};
    SettingsKeys::SugestieNume.write(tidy(fields.nume));
    SettingsKeys::TelefonFax.write(tidy(fields.telefon_fax));
    SettingsKeys::Mail.write(fields.mail.trimmed());
    SettingsKeys::SugestieComuna.write(tidy(fields.comuna));
    return {true, UserMessage::box(MessageKind::Information, kTitle,
                                   QStringLiteral("Mesajul a fost transmis!\rRaspunsul il veti primi in curand in "
                                                  "emailul dvs. sau la telefon.\rVa multumim!"))};
}
