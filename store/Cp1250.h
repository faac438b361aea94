#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The single-byte code page of the register's files (dBase tables, settings files, archive names).
// Qt 6 has no built-in converter for it, and every old file a town hall brings is written in it.
class Cp1250 {
public:
    static QString decode(QByteArrayView bytes);
    // Characters the code page lacks become '?'.
    static QByteArray encode(QStringView text);
};
