#pragma once

#include "app/UserMessage.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// What the sender typed into the suggestion form.
struct SuggestionFields {
    QString nume;
    QString telefon_fax;
    QString mail;
    QString comuna;
    QStringList produs; // the suggestion's lines
};

// A suggestion sent to the makers: one GET request to the address of machine setting
// "SugestiiURL", every key and value percent-encoded, answered with "SUCCES" when it arrived.
class Suggestion {
public:
    Suggestion() = delete;

    static constexpr int TimeoutMs = 15000;
    // Put before the sender's name, so the makers know which program wrote.
    static QString productTag(); // "Velmora"

    // The first field that is wrong, as a balloon on its control; nullopt when all are right.
    static std::optional<UserMessage> check(const SuggestionFields& fields);
    // The configured address when it is an http or https address; empty otherwise.
    static QUrl endpoint();
    static UserMessage notConfigured();
    // The request for `fields` to `endpoint`, with the keys in their fixed order.
    static QUrl requestUrl(const QUrl& endpoint, const SuggestionFields& fields);

    // The sender's details remembered from the last suggestion that arrived.
    static SuggestionFields remembered();

    struct Sent {
        bool delivered = false;
        UserMessage message; // both outcomes have one
    };
    using Progress = std::function<void(const QString& stage, int done, int total)>;
    // Sends without blocking the event loop and gives up after `timeoutMs`. On delivery the
    // sender's details are remembered.
    static Sent SendSuggestion(const SuggestionFields& fields, const Progress& progress = {},
                               int timeoutMs = TimeoutMs);
};
