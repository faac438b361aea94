#include "tests/reports/XlsxFixture.h"

#include "app/AppState.h"
#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "reports/XlsxPack.h"
#include "reports/XmlText.h"
#include "tests/TestDirs.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

QString XlsxFixture::write(const QString& path, const QString& sheetName, const QByteArray& sheetXml,
                           const QStringList& sharedTexts, const QByteArray& definedNames) {
    return write(path, {{sheetName, sheetXml}}, sharedTexts, definedNames);
}

QString XlsxFixture::write(const QString& path, const QList<QPair<QString, QByteArray>>& sheets,
                           const QStringList& sharedTexts, const QByteArray& definedNames, const QByteArray& x,
                           const std::function<void(XlsxPack::Parts&)>& edit) {
    const QByteArray ns = x.isEmpty() ? QByteArray("xmlns") : "xmlns:" + x.chopped(1);
    QByteArray sheetTypes, sheetList, sheetRels;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        sheetTypes +=
            R"(<Override PartName="/xl/worksheets/sheet)" + n +
            R"(.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
        sheetList += "<" + x + R"(sheet name=")" + XmlText::escaped(sheets[i].first) + R"(" sheetId=")" + n +
                     R"(" r:id="rIdS)" + n + R"("/>)";
        sheetRels +=
            R"(<Relationship Id="rIdS)" + n +
            R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet)" +
            n + R"(.xml"/>)";
    }
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    QByteArray sst =
        head + "<" + x + "sst " + ns + "=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
        QByteArray::number(sharedTexts.size()) + "\" uniqueCount=\"" + QByteArray::number(sharedTexts.size()) + "\">";
    for (const QString& t : sharedTexts)
        sst += "<" + x + "si><" + x + "t xml:space=\"preserve\">" + XmlText::escaped(t) + "</" + x + "t></" + x + "si>";
    sst += "</" + x + "sst>";
    XlsxPack::Parts parts{
        {"[Content_Types].xml",
         head +
             R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
             R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
             R"(<Default Extension="xml" ContentType="application/xml"/>)"
             R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)" +
             sheetTypes +
             R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
             R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
             R"(</Types>)"},
        {"_rels/.rels",
         head +
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
             R"(</Relationships>)"},
        {"xl/workbook.xml",
         head + "<" + x + "workbook " + ns +
             R"(="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
             "<" + x + "sheets>" + sheetList + "</" + x + "sheets>" +
             (definedNames.isEmpty() ? QByteArray()
                                     : "<" + x + "definedNames>" + definedNames + "</" + x + "definedNames>") +
             "</" + x + "workbook>"},
        {"xl/_rels/workbook.xml.rels",
         head + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + sheetRels +
             R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
             R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
             R"(</Relationships>)"},
        {"xl/styles.xml",
         head +
             R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             R"(<fonts count="2"><font><sz val="10"/><name val="Arial"/></font><font><b/><sz val="12"/><name val="Arial"/></font></fonts>)"
             R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
             R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
             R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
             R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
             R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>)"
             R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
             R"(</styleSheet>)"},
        {"xl/sharedStrings.xml", sst},
    };
    for (qsizetype i = 0; i < sheets.size(); ++i)
        parts.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", head + sheets[i].second);
    if (edit)
        edit(parts);
    QString error;
    const QByteArray zip = XlsxPack::pack(parts, error);
    QFile f(path);
    if (zip.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(zip) != zip.size())
        return {};
    return path;
}

QString XlsxFixture::pythonWithOpenpyxl() {
    QStringList candidates;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates << onPath;
    candidates << QStringLiteral("/usr/bin/python3");
    for (const QString& python : candidates) {
        if (!QFileInfo(python).isExecutable())
            continue;
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

QJsonObject XlsxFixture::readWithOpenpyxl(const QString& python, const QString& path, QString& error) {
    const QString script = QDir(TestDirs::dataDir()).filePath(QStringLiteral("xlsx_dump.py"));
    QProcess p;
    p.start(python, {script, path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &parseError);
    if (!doc.isObject())
        error = parseError.errorString();
    return doc.object();
}

QString XlsxFixture::fillList(const QString& templatePath, const QString& outDir,
                              const QList<QPair<QString, QString>>& markers, const QStringList& columns,
                              const QList<QVariantList>& rows) {
    AppState::current().ProgramDir = outDir;
    QDir().mkpath(outDir);
    TExportXLSModel model;
    if (!model.OpenTemplate(templatePath)) {
        qWarning() << model.errorString();
        return {};
    }
    for (const auto& m : markers)
        model.ReplaceCellText(m.first, m.second);
    ListReportRows records(columns, rows);
    if (model.FillRowsFromDataset(records) != rows.size())
        return {};
    return model.SaveAndOpen(false) ? model.lastReport() : QString();
}
