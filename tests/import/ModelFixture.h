#pragma once

#include "households/CnpCheck.h"
#include "import/ModelLayout.h"
#include "reports/XlsxPack.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// A text cell written inline in the sheet rather than among the shared texts.
struct InlineText {
    QString text;
};
Q_DECLARE_METATYPE(InlineText)

// A filled spreadsheet model written by the tests: the 23 sheets with their heads as the layout
// gives them, and rows of cells. A number is written as a number cell, a text as a shared text, and
// an InlineText as an inline text, the ways spreadsheet programs write them.
struct ModelFixture {
    struct Sheet {
        QString name;
        QList<QVariantList> rows; // from row 1
    };
    QList<Sheet> sheets;

    ModelFixture() {
        for (const ModelSheet& m : ModelLayout::sheets()) {
            Sheet s{m.name, {}};
            QVariantList first, second;
            bool grouped = false;
            for (const ModelColumn& c : m.columns) {
                grouped = grouped || !c.group.isEmpty();
                first << (c.group.isEmpty() ? c.header : c.group);
                second << (c.group.isEmpty() ? QString() : c.header);
            }
            s.rows << first;
            if (grouped)
                s.rows << second;
            sheets << s;
        }
    }

    Sheet& sheet(const QString& name) {
        for (Sheet& s : sheets)
            if (s.name == name)
                return s;
        qFatal("no sheet %s", qPrintable(name));
    }
    // Appends a data row; returns its row number.
    int add(const QString& name, const QVariantList& cells) {
        Sheet& s = sheet(name);
        s.rows << cells;
        return int(s.rows.size());
    }
    // A cell, by row and column numbered from 1.
    QVariant& cell(const QString& name, int row, int column) {
        QVariantList& r = sheet(name).rows[row - 1];
        while (r.size() < column)
            r << QVariant();
        return r[column - 1];
    }

    // A register of `positions` households of persons in volumes of 100 over four villages: each
    // with its address, a head and two members (valid personal codes), land in one year and a house.
    static ModelFixture filled(int positions) {
        ModelFixture m;
        const QStringList villages{"SAT NOU", "DEAL", "VALEA MARE", "PODIS"};
        const int volumes = (positions + 99) / 100;
        for (int v = 1; v <= volumes; ++v)
            m.add("VOLUME", {"COMUNA X", "1234", villages.at(v % 4), 1, "1000" + QString::number(v % 4), v, 100});
        QList<QVariantList>& ident = m.sheet("IDENTIFICARE").rows;
        QList<QVariantList>& members = m.sheet("CAP1").rows;
        QList<QVariantList>& land = m.sheet("CAP2A").rows;
        QList<QVariantList>& buildings = m.sheet("CAP11").rows;
        for (int p = 0; p < positions; ++p) {
            const int v = p / 100 + 1;
            const int poz = p % 100 + 1;
            const QString village = villages.at(v % 4);
            QVariantList r{village, 1, v, poz, p + 1, "Str. Principala", QString::number(p % 300 + 1)};
            while (r.size() < 54)
                r << QString();
            ident << r;
            const auto cnp = [](int sex, int n) {
                const QString first =
                    QStringLiteral("%1%2%3")
                        .arg(sex)
                        .arg(QStringLiteral("7%1%2").arg(n % 10).arg((n % 12) + 1, 2, 10, QLatin1Char('0')) +
                             QStringLiteral("15"))
                        .arg(40000 + n % 50000, 5, 10, QLatin1Char('0'));
                return first + QString::number(CnpCheck::checkDigit(first));
            };
            members << QVariantList{village, 1, v, poz, 1, "POPESCU", "i", "ion", cnp(1, p), "", 1, "cap", "", "", ""};
            members << QVariantList{village,   1,  v, poz,     2,  "POPESCU", "", "maria",
                                    cnp(2, p), "", 2, "sotie", "", "",        ""};
            members << QVariantList{village, 1, v,       poz,          3,  "POPESCU", "", "ana", "",
                                    2,       3, "fiica", "01.02.2005", "", ""};
            QVariantList l{village, 1, v, poz, 2011};
            for (int k = 1; k <= 18; ++k) {
                const bool used = k == 1 || k == 3 || k == 9;
                l << (used ? 0.75 : 0.0) << (used ? 0.5 : 0.0) << (used ? 0.25 : 0.0);
            }
            land << l;
            QVariantList b{village, 1, v, poz, 2011, 85.5, 2, 1975};
            while (b.size() < 24)
                b << 0;
            buildings << b;
        }
        return m;
    }

    static QByteArray columnName(int column) {
        QByteArray name;
        for (; column > 0; column = (column - 1) / 26)
            name.prepend(char('A' + (column - 1) % 26));
        return name;
    }
    static QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

    QByteArray bytes() const {
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
        const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        QStringList strings;
        QHash<QString, qsizetype> stringIndex;
        XlsxPack::Parts sheetParts;
        QByteArray names, rels, types;
        for (int i = 0; i < sheets.size(); ++i) {
            QByteArray x = head + "<worksheet xmlns=\"" + main + "\"><sheetData>";
            const QList<QVariantList>& rows = sheets.at(i).rows;
            for (int r = 0; r < rows.size(); ++r) {
                x += "<row r=\"" + QByteArray::number(r + 1) + "\">";
                for (int c = 0; c < rows.at(r).size(); ++c) {
                    const QVariant& v = rows.at(r).at(c);
                    const QByteArray ref = columnName(c + 1) + QByteArray::number(r + 1);
                    if (v.userType() == qMetaTypeId<InlineText>()) {
                        x += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                             escaped(v.value<InlineText>().text) + "</t></is></c>";
                    } else if (v.typeId() == QMetaType::QString) {
                        if (v.toString().isEmpty())
                            continue;
                        qsizetype k = stringIndex.value(v.toString(), -1);
                        if (k < 0) {
                            k = strings.size();
                            stringIndex.insert(v.toString(), k);
                            strings << v.toString();
                        }
                        x += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(k) + "</v></c>";
                    } else if (v.isValid()) {
                        x += "<c r=\"" + ref + "\"><v>" + QByteArray::number(v.toDouble(), 'g', 17) + "</v></c>";
                    }
                }
                x += "</row>";
            }
            x += "</sheetData></worksheet>";
            const QByteArray part = "worksheets/sheet" + QByteArray::number(i + 1) + ".xml";
            sheetParts.emplace_back("xl/" + part.toStdString(), x);
            names += "<sheet name=\"" + escaped(sheets.at(i).name) + "\" sheetId=\"" + QByteArray::number(i + 1) +
                     "\" r:id=\"rId" + QByteArray::number(i + 1) + "\"/>";
            rels += "<Relationship Id=\"rId" + QByteArray::number(i + 1) + "\" Type=\"" + rel +
                    "/worksheet\" Target=\"" + part + "\"/>";
            types += "<Override PartName=\"/xl/" + part +
                     "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        }
        QByteArray sst = head + "<sst xmlns=\"" + main + "\">";
        for (const QString& s : strings)
            sst += "<si><t xml:space=\"preserve\">" + escaped(s) + "</t></si>";
        sst += "</sst>";
        XlsxPack::Parts parts{
            {"[Content_Types].xml",
             head +
                 "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" "
                 "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/xl/workbook.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>" +
                 types +
                 "<Override PartName=\"/xl/sharedStrings.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                 "</Types>"},
            {"_rels/.rels", head +
                                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                                rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
            {"xl/workbook.xml", head + "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets>" + names +
                                    "</sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels +
                 "<Relationship Id=\"rIdS\" Type=\"" + rel +
                 "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
            {"xl/sharedStrings.xml", sst},
        };
        for (auto& p : sheetParts)
            parts.push_back(std::move(p));
        QString error;
        return XlsxPack::pack(parts, error, false);
    }

    bool write(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes()) > 0;
    }
};
