#pragma once

#include "app/CommandOutcome.h"
#include "documents/CertificateTexts.h"
#include "documents/IncomeRates.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Database;

// What the certificate window gathers for one certificate.
struct CertificateRequest {
    qint64 idid = 0; // the position shown in the record window; 0: none
    int year = 0;    // the working year
    QString type;    // the type's name, for the list of issued certificates
    QString model;   // the type's model file
    qint64 number = 0;
    QDate date;
    qint64 receipt = 0; // the stamp duty's receipt; 0: none yet
    QDate receiptDate;
    QString holder;
    QString holder2;
    QString capacity; // of the second person
    QStringList otherMentions;
    QString purpose;
    QString draftedBy;
    IncomeRates rates;
    QStringList holders; // the members as the holder lists offer them, in row order
};

// Issuing a certificate: the checks of the window, the placeholders of the model, the document
// written and kept in <data>/Adeverinte/<year>/, and the counter of certificate numbers.
class CertificateIssue {
public:
    CertificateIssue() = delete;

    // The members of the year as the holder lists offer them: "POPESCU I. Ion".
    static QStringList holders(Database& db, qint64 idid, int year);

    // The relationships typed in chapter 1 anywhere in the register, for the capacity list.
    static QStringList capacities(Database& db);

    // The window's checks, in order; the texts come back cleaned. A balloon at the control that
    // is wrong, none when the certificate may be issued.
    static std::optional<UserMessage> check(CertificateRequest& r);

    // Every placeholder of the certificate, in the order they are added: the window's values, the
    // members, then the chapters.
    static Placeholders placeholders(Database& db, const CertificateRequest& r,
                                     const std::function<void()>& progress = {});

    // Fills the model and keeps the document in the year's folder of issued certificates (never
    // over another one). The outcome's file is the kept document; the action log says whether the
    // certificate was issued.
    static CommandOutcome issue(Database& db, const CertificateRequest& r,
                                const std::function<void(int done, int total)>& progress = {});

    // The folder of the year's issued certificates, and the name a certificate is kept under (a
    // free name: a repeated number gets " (2)", " (3)" ...).
    static QString keptFolder(int year);
    static QString keptPath(int year, qint64 number, const QString& holder);

    // A scratch copy of a kept certificate for the word processor, so what the clerk changes before
    // printing never alters the kept one; the kept one itself when no copy can be made.
    static QString workingCopy(const QString& kept);

    // The next certificate number, taken as the window opens (the counter advances).
    static qint64 takeNumber();
    // After the window closed: who drew it up is remembered, and after an issue the next number
    // follows the one issued.
    static void closed(bool issued, qint64 number, const QString& draftedBy);
};
