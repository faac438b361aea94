#pragma once

#include "reports/XlsxPack.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// Small workbooks the report tests write for themselves, and an outside reader for the
// workbooks the filler produces.
namespace XlsxFixture {

// A one-sheet workbook: the sheet's XML, its shared texts (index order) and the workbook's
// defined names (the <definedName> elements). Returns the file's path.
QString write(const QString& path, const QString& sheetName, const QByteArray& sheetXml, const QStringList& sharedTexts,
              const QByteArray& definedNames = {});
// The same with several sheets, in order. With a `prefix` ("x:") the workbook and the shared
// texts are written with that namespace prefix, as some programs do (the sheets' XML is the
// caller's).
QString write(const QString& path, const QList<QPair<QString, QByteArray>>& sheets, const QStringList& sharedTexts,
              const QByteArray& definedNames = {}, const QByteArray& prefix = {},
              const std::function<void(XlsxPack::Parts&)>& edit = {});

// Fills a list template as the list reports do: each marker replaced by its text, one record per
// row of `rows` under `columns`, saved into `outDir`. The saved file's path, or empty when the
// filler refused (its message goes to the test log).
QString fillList(const QString& templatePath, const QString& outDir, const QList<QPair<QString, QString>>& markers,
                 const QStringList& columns, const QList<QVariantList>& rows);

// Python 3 with openpyxl, or empty when this machine has none.
QString pythonWithOpenpyxl();
// The workbook as openpyxl reads it (tests/data/xlsx_dump.py); an empty object on failure,
// with the reason in `error`.
QJsonObject readWithOpenpyxl(const QString& python, const QString& path, QString& error);

} // namespace XlsxFixture
