#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The certificates issued in a year, as kept in <data>/Adeverinte/<year>/: every document and,
// in the folder's index, its number, date, type, holder and position.
class IssuedCertificates {
public:
    IssuedCertificates() = delete;

    struct Entry {
        qint64 number = 0;
        QDate date;
        QString type;
        QString holder;
        QString position; // "VALEA MARE tip 1 vol. 2 poz. 14"
        QString file;     // the kept document
    };

    // Records an issued certificate in the index of its folder (rewritten whole, atomically).
    static bool record(const QString& folder, const Entry& e);
    // The year's certificates by number; a document the index does not know is listed with what
    // its name says and its file's date.
    static QList<Entry> list(int year);

    static QString indexName(); // "Eliberate.txt"
};
