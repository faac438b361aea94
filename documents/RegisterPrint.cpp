#include "documents/RegisterPrint.h"

#include "app/AppState.h"
#include "app/FileInUse.h"
#include "app/Platform.h"
#include "app/ScratchFiles.h"
#include "app/Templates.h"
#include "documents/PlaceholderFill.h"
#include "documents/RegisterForm.h"
#include "documents/RegisterTemplate.h"
#include "documents/TRTFReplace.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterStore.h"
#include "editor/IdentificationLayout.h"
#include "households/Members.h"
#include "households/Parcels.h"
#include "register/RegisterPeriod.h"
#include "reports/ReportRows.h"
#include "reports/TExportXLSModel.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kTitle = QStringLiteral("Listare Registru Agricol");
const QString kBlank = QStringLiteral(" ");
const QByteArray kPard = QByteArrayLiteral("\\pard");

QString orBlank(const QString& s) {
    return s.isEmpty() ? kBlank : s;
}

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Day numbers as the register's dates count them, from 30 December 1899.
qint64 dayNumber(const QDate& d) {
    return d.isValid() ? QDate(1899, 12, 30).daysTo(d) : 0;
}

void identification(Cursor& c, PrintedPosition& p) {
    const QStringList boxes = RegisterForm::positionBoxes(p.poz);
    for (int i = 0; i < 3; ++i)
        p.pairs << qMakePair(QStringLiteral("#P%1").arg(i + 1), boxes[i]);
    for (const IdentificationLayout::Block& b : IdentificationLayout::blocks())
        for (const IdentificationLayout::Field& f : b.fields)
            p.pairs << qMakePair(RegisterTemplate::identificationPlaceholder(f.column), c.text(f.column));
    const auto address = [&c](const QString& n) {
        return "str." + c.text("STRADA" + n) + " nr." + c.text("NR" + n) + " bl." + c.text("BLOC" + n) + " sc." +
               c.text("SCARA" + n) + " et." + c.text("ETAJ" + n) + " ap." + c.text("APART" + n);
    };
    p.pairs << qMakePair(QStringLiteral("#DOM1"), address("2") + " SIRUTA " + c.text("SIRUTA2"));
    p.pairs << qMakePair(QStringLiteral("#ADRESAR"), address("R"));
}

void members(Database& db, PrintedPosition& p, int year) {
    const QList<MemberRow> rows = Members::rows(db, p.idid, year);
    for (int n = 1; n <= RegisterForm::PageRows; ++n) {
        const QString s = QString::number(n);
        const auto put = [&](const char* part, const QString& value) {
            p.pairs << qMakePair(QStringLiteral("#CAP1%1%2#").arg(QLatin1String(part), s), value);
        };
        if (n > rows.size()) {
            for (const char* part : {"NUME", "CNP", "SEX", "DEN", "COD", "DATN", "MENT"})
                put(part, kBlank);
            continue;
        }
        const MemberRow& m = rows.at(n - 1);
        put("NUME", m.nume + ' ' + (m.init.isEmpty() ? QString() : m.init + ". ") + m.prenume);
        put("CNP", m.cnp);
        put("SEX", m.codsex);
        put("DEN", m.denum);
        put("COD", m.cod);
        put("DATN", dayNumber(m.datan) < 1000 ? QStringLiteral(" - ") : m.datan.toString(QStringLiteral("dd.MM.yyyy")));
        put("MENT", m.mentiuni);
    }
}

// A yearly chapter: each year's row in its own year group, a missing year printing blanks.
void yearly(Database& db, PrintedPosition& p, const RegisterForm::Chapter& chapter, int rows) {
    const ChapterLayout& layout = chapter.layout();
    for (int year = RegisterPeriod::FirstYear; year <= RegisterPeriod::LastYear; ++year) {
        const int k = year - RegisterPeriod::FirstYear + 1;
        const ChapterValues values = ChapterStore::load(db, p.idid, year, layout);
        for (int r = 1; r <= rows; ++r) {
            const QString code = ChapterLayout::codeOf(r);
            for (const RegisterForm::Cell& cell : chapter.cells)
                p.pairs << qMakePair(cell.placeholder(k, r),
                                     RegisterForm::text(values.number(code, cell.field), cell.format, r));
        }
    }
}

QString parcelLocation(const ParcelRow& r) {
    QString s;
    if (!r.nrtarla.trimmed().isEmpty())
        s = "T." + r.nrtarla.trimmed();
    if (!r.nrparc.trimmed().isEmpty())
        s += " P." + r.nrparc.trimmed();
    return orBlank(s);
}

QString parcelTitle(const ParcelRow& r) {
    QString s = r.act.trimmed();
    if (!r.nract.trimmed().isEmpty())
        s += " nr." + r.nract.trimmed();
    if (dayNumber(r.dataelib) > 3000)
        s += '/' + r.dataelib.toString(QStringLiteral("dd.MM.yyyy"));
    return orBlank(s);
}

void parcels(Database& db, PrintedPosition& p, int year, int threshold) {
    const QList<ParcelRow> rows = Parcels::rows(db, p.idid, year);
    const int onPage = RegisterPrint::pageParcels(threshold);
    const QStringList& parts = RegisterForm::parcelParts();
    for (int n = 1; n <= rows.size(); ++n) {
        const ParcelRow& r = rows.at(n - 1);
        bool blocOk = false;
        const qint64 bloc = r.blocf.trimmed().toLongLong(&blocOk);
        const QString category = r.categTxt().left(26);
        if (n <= onPage) {
            const QStringList values{twoDigits(n),
                                     r.tarla,
                                     RegisterForm::hectares(r.supin),
                                     RegisterForm::ares(r.supin),
                                     RegisterForm::hectares(r.supex),
                                     RegisterForm::ares(r.supex),
                                     parcelLocation(r),
                                     r.nrcad,
                                     category,
                                     blocOk && bloc != 0 ? QString::number(bloc) : kBlank,
                                     parcelTitle(r)};
            for (int i = 0; i < parts.size(); ++i)
                p.pairs << qMakePair(".C2B" + parts[i] + QString::number(n) + '.', values[i]);
        } else {
            p.alonja << QVariantList{p.poz,
                                     twoDigits(n),
                                     r.tarla,
                                     r.supin / 10000,
                                     (r.supin % 10000) / 100.0,
                                     r.supex / 10000,
                                     (r.supex % 10000) / 100.0,
                                     parcelLocation(r).trimmed(),
                                     r.nrcad,
                                     category,
                                     r.blocf,
                                     parcelTitle(r).trimmed()};
        }
    }
    for (int n = std::min<int>(int(rows.size()), onPage) + 1; n <= RegisterForm::PageRows; ++n)
        for (const QString& part : parts)
            p.pairs << qMakePair(".C2B" + part + QString::number(n) + '.', kBlank);
}

// The area columns of a forest as the chapter keeps them: its total, then one per year.
QStringList forestAreas(const ChapterLayout& forest) {
    QStringList fields;
    for (int column = 0; column < forest.columns.size(); ++column) {
        if (forest.kindAt(column, 0) != CellKind::AreaHa)
            continue;
        for (int year = RegisterPeriod::FirstYear; year <= RegisterPeriod::LastYear; ++year) {
            const QString field = forest.fieldAt(column, 0, year);
            if (!fields.contains(field))
                fields << field;
        }
    }
    return fields;
}

void forests(Database& db, PrintedPosition& p) {
    const ChapterLayout& forest = *ChapterLayout::named(QStringLiteral("2c"));
    Cursor c = db.query(QStringLiteral("SELECT * FROM %1 WHERE IDID = ? ORDER BY RAND").arg(forest.table), {p.idid});
    const QStringList areas = forestAreas(forest);
    int n = 0;
    while (n < RegisterForm::PageRows && c.next()) {
        const QString s = QString::number(++n);
        p.pairs << qMakePair(".C2CA" + s + '.', c.text("PROPRIET")) << qMakePair(".C2CB" + s + '.', twoDigits(n))
                << qMakePair(".C2C1" + s + '.', c.text("UP")) << qMakePair(".C2C2" + s + '.', c.text("UA"));
        for (int i = 0; i < areas.size(); ++i) {
            const qint64 v = c.integer(areas[i]);
            const qint64 wholeAres = (v - 10000 * (v / 10000)) / 100; // truncated
            p.pairs << qMakePair(".C2CH" + QString::number(i + 3) + s + '.', RegisterForm::hectares(v))
                    << qMakePair(".C2CA" + QString::number(i + 3) + s + '.',
                                 wholeAres == 0 ? kBlank : QString::number(wholeAres));
        }
    }
    // Rows the position does not have print empty, not as placeholders.
    while (n < RegisterForm::PageRows) {
        const QString s = QString::number(++n);
        for (const QString& key : {".C2CA" + s + '.', ".C2CB" + s + '.', ".C2C1" + s + '.', ".C2C2" + s + '.'})
            p.pairs << qMakePair(key, kBlank);
        for (int i = 3; i <= 8; ++i)
            p.pairs << qMakePair(".C2CH" + QString::number(i) + s + '.', kBlank)
                    << qMakePair(".C2CA" + QString::number(i) + s + '.', kBlank);
    }
}

QString notes(Database& db, const QString& table, qint64 idid) {
    Cursor c = db.query(QStringLiteral("SELECT RAND, OBS FROM %1 WHERE IDID = ? ORDER BY RAND").arg(table), {idid});
    QString text;
    while (c.next())
        text += c.text("OBS");
    text.replace(QLatin1Char('~'), QLatin1Char(' '));
    return orBlank(text);
}

const RegisterForm::Chapter* formChapter(const QString& name) {
    for (const RegisterForm::Chapter& c : RegisterForm::chapters())
        if (c.name == name)
            return &c;
    return nullptr;
}

QList<QByteArray> splitLines(const QByteArray& all) {
    QList<QByteArray> lines = all.split('\n');
    if (all.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

// A template split where the document is assembled: the header (up to the first paragraph mark,
// once), the body (once per position) and the closing brace (once).
class TemplateParts {
public:
    explicit TemplateParts(const QByteArray& rtfTemplate) : m_lines(splitLines(rtfTemplate)) {
        while (m_bodyStart < m_lines.size() && !m_lines.at(m_bodyStart).contains(kPard))
            ++m_bodyStart;
        m_bodyStart = std::min(m_bodyStart + 1, m_lines.size());
        m_bodyEnd = m_lines.size();
        while (m_bodyEnd > m_bodyStart && m_lines.at(m_bodyEnd - 1).trimmed().isEmpty())
            --m_bodyEnd;
        m_closing = m_bodyEnd > m_bodyStart && m_lines.at(m_bodyEnd - 1).trimmed() == "}";
        if (m_closing)
            --m_bodyEnd;
    }

    QByteArray header() const {
        QByteArray out;
        for (qsizetype i = 0; i < m_bodyStart; ++i)
            out += m_lines.at(i) + "\r\n";
        return out;
    }
    QByteArray closing() const { return m_closing ? QByteArrayLiteral("}\r\n") : QByteArray(); }
    // The body filled with the position's values; a page break first when it follows another.
    void appendBody(QByteArray& out, const PrintedPosition& printed, bool afterAnother) const {
        if (afterAnother)
            out += "\\pard\\plain\\page\r\n";
        PlaceholderFill fill;
        for (const auto& [key, value] : printed.pairs)
            fill.add(key.toLatin1(), RegisterPrint::rtfText(value));
        for (qsizetype i = m_bodyStart; i < m_bodyEnd; ++i) {
            fill.fillInto(out, m_lines.at(i));
            out += "\r\n";
        }
    }

private:
    QList<QByteArray> m_lines;
    qsizetype m_bodyStart = 0;
    qsizetype m_bodyEnd = 0;
    bool m_closing = false;
};

QByteArray templateBytes(bool twoPages) {
    QFile resource(":/templates/" + RegisterTemplate::fileName(twoPages));
    if (resource.open(QIODevice::ReadOnly))
        return resource.readAll();
    return RegisterTemplate::generate(twoPages);
}

UserMessage diskMessage(const QString& detail) {
    return UserMessage::box(MessageKind::Error, QStringLiteral("Listare Pozitie"),
                            QStringLiteral("Nu pot scrie pe harddisk!\r%1\rVerificati spatiul liber si dreptul de "
                                           "scriere in folder, apoi incercati din nou.")
                                .arg(detail));
}

} // namespace

int RegisterPrint::pageParcels(int threshold) {
    return std::clamp(threshold, 1, RegisterForm::PageRows + 1) - 1;
}

QStringList RegisterPrint::alonjaColumns() {
    return {"POZ", "RAND", "TARLA", "BHI", "BAI", "BHE", "BAE", "NRTARLA", "NRCAD", "CATEG", "BLOCF", "MENTIUNI"};
}

QList<qint64> RegisterPrint::volumeChoices(Database& db) {
    QList<qint64> list;
    Cursor c = db.query("SELECT DISTINCT VOLUM FROM VOLUME WHERE VOLUM IS NOT NULL ORDER BY VOLUM");
    while (c.next())
        list << c.integer("VOLUM");
    return list;
}

QByteArray RegisterPrint::rtfText(const QString& value) {
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= value.size(); ++i) {
        if (i < value.size() && value[i] != QLatin1Char('{') && value[i] != QLatin1Char('}'))
            continue;
        out += TRTFReplace::EscapeValue(value.mid(from, i - from));
        if (i < value.size())
            out += value[i] == QLatin1Char('{') ? "\\{" : "\\}";
        from = i + 1;
    }
    return out;
}

QList<QPair<qint64, qint64>> RegisterPrint::positions(Database& db, const RegisterPrintChoices& choices) {
    QList<QPair<qint64, qint64>> list;
    const qint64 last = choices.toPoz > 0 ? choices.toPoz : choices.poz;
    Cursor c = db.query("SELECT I.IDID, I.POZ FROM IDENTIFICARE I JOIN VOLUME V ON I.IDVOL = V.IDVOL "
                        "WHERE V.LOCALIT = ? AND V.TIPRA = ? AND V.VOLUM = ? AND I.POZ >= ? AND I.POZ <= ? "
                        "ORDER BY I.POZ, I.IDID",
                        {choices.localit, choices.tipra, choices.volum, choices.poz, last});
    while (c.next())
        list << qMakePair(c.integer("IDID"), c.integer("POZ"));
    return list;
}

PrintedPosition RegisterPrint::gather(Database& db, qint64 idid, const RegisterPrintChoices& choices,
                                      const Progress& progress) {
    const auto stage = [&](const QString& text) {
        if (progress)
            progress(text, -1, -1);
    };
    PrintedPosition p;
    p.idid = idid;
    {
        Cursor c = db.query("SELECT * FROM IDENTIFICARE WHERE IDID = ?", {idid});
        if (!c.next())
            return p;
        p.poz = c.integer("POZ");
        identification(c, p);
    }
    stage(QStringLiteral("Cap.1..."));
    members(db, p, choices.year);
    const auto chapter = [&](const QString& name, int rows = 0) {
        const RegisterForm::Chapter* c = formChapter(name);
        stage(c->progress);
        yearly(db, p, *c, rows > 0 ? rows : c->rows);
    };
    chapter(QStringLiteral("2a"));
    stage(QStringLiteral("Cap.2b)..."));
    parcels(db, p, choices.year, choices.alonja);
    stage(QStringLiteral("Cap.2c)..."));
    forests(db, p);
    chapter(QStringLiteral("3"));
    chapter(QStringLiteral("4a"), choices.twoPages ? RegisterForm::TwoPage4aRows : 0);
    if (choices.twoPages)
        return p;
    for (const RegisterForm::Chapter& c : RegisterForm::chapters())
        if (!c.twoPages)
            chapter(c.name);
    stage(QStringLiteral("Cap.12..."));
    p.pairs << qMakePair(QStringLiteral(".OBS1."), notes(db, QStringLiteral("CAP12"), idid));
    stage(QStringLiteral("Cap.13..."));
    p.pairs << qMakePair(QStringLiteral(".OBS2."), notes(db, QStringLiteral("CAP13"), idid));
    return p;
}

QByteArray RegisterPrint::fill(const QByteArray& rtfTemplate, const QList<PrintedPosition>& printed) {
    const TemplateParts parts(rtfTemplate);
    QByteArray out = parts.header();
    for (qsizetype n = 0; n < printed.size(); ++n)
        parts.appendBody(out, printed.at(n), n > 0);
    out += parts.closing();
    return out;
}

CommandOutcome RegisterPrint::PrintPosition(Database& db, const RegisterPrintChoices& choices, const QString& target,
                                            bool open, const Progress& progress) {
    if (choices.poz <= 0 || (choices.toPoz > 0 && choices.toPoz < choices.poz))
        return CommandOutcome::badChoices(
            UserMessage::hint(QStringLiteral("Pozitia0"), QStringLiteral("Pozitia aleasa este aiurea!")));
    const QList<QPair<qint64, qint64>> chosen = positions(db, choices);
    if (chosen.isEmpty())
        return CommandOutcome::refused(
            UserMessage::hint(QStringLiteral("Pozitia0"), QStringLiteral("Nu exista Pozitia aleasa!")));

    // A copy of the template left open in a word processor by an older print is not written over.
    const QString templateCopy = AppState::current().ProgramDir + '/' + RegisterTemplate::fileName(choices.twoPages);
    if (!AppState::current().ProgramDir.isEmpty() && QFileInfo::exists(templateCopy) &&
        (!FileInUse::canReplace(templateCopy) || !QFile::remove(templateCopy)))
        return CommandOutcome::failure(
            UserMessage::box(MessageKind::Error, QStringLiteral("Listare pozitie"),
                             QStringLiteral("Aveti deschis fisierul %1!\rInchideti-l si incercati din nou!")
                                 .arg(QDir::toNativeSeparators(templateCopy))));

    QString rtfPath = target;
    if (rtfPath.isEmpty()) {
        rtfPath = ScratchFiles::UniqueTempFile(QStringLiteral("POZ"), QStringLiteral(".rtf"));
        if (rtfPath.isEmpty())
            return CommandOutcome::failure(diskMessage(QStringLiteral("Nu gasesc un nume liber pentru document.")));
    }
    QDir().mkpath(QFileInfo(rtfPath).absolutePath());
    // Written position by position, so a whole volume never sits in memory; the file appears
    // only when every position is in it.
    QSaveFile out(rtfPath);
    const auto writeFailed = [&] {
        return CommandOutcome::failure(diskMessage(QDir::toNativeSeparators(rtfPath) + ": " + out.errorString()));
    };
    const TemplateParts parts(templateBytes(choices.twoPages));
    if (!out.open(QIODevice::WriteOnly) || out.write(parts.header()) < 0)
        return writeFailed();

    const int total = int(chosen.size());
    QList<QVariantList> alonja;
    QByteArray body;
    for (int i = 0; i < total; ++i) {
        const QString position =
            total > 1 ? QStringLiteral("Pozitia %1 (%2 din %3): ").arg(chosen.at(i).second).arg(i + 1).arg(total)
                      : QString();
        if (progress)
            progress(position + QStringLiteral("Pregatesc datele..."), i, total);
        const PrintedPosition printed = gather(db, chosen.at(i).first, choices, [&](const QString& stage, int, int) {
            if (progress)
                progress(position + stage, i, total);
        });
        if (progress)
            progress(position + QStringLiteral("Completez documentul..."), i, total);
        body.clear();
        parts.appendBody(body, printed, i > 0);
        if (out.write(body) != body.size())
            return writeFailed();
        alonja += printed.alonja;
    }
    if (progress)
        progress(QStringLiteral("Completez documentul..."), total, total);
    if (out.write(parts.closing()) < 0 || !out.commit())
        return writeFailed();

    QString alonjaPath;
    const QString besideTarget = target.isEmpty()
                                     ? QString()
                                     : QFileInfo(target).absolutePath() + '/' + QFileInfo(target).completeBaseName() +
                                           QStringLiteral("-alonja.xlsx");
    // An alonja left beside the document by an earlier print would pass for this one's.
    if (alonja.isEmpty() && !besideTarget.isEmpty() && QFileInfo::exists(besideTarget))
        QFile::remove(besideTarget);
    if (!alonja.isEmpty()) {
        // The data folder's template may have been edited by the user; a register without one gets
        // the program's own.
        const QString model = AppState::current().DataDir + QStringLiteral("/Alonja.xlsx");
        if (!QFileInfo::exists(model))
            ScratchFiles::ExtractResource(QStringLiteral(":/templates/Alonja.xlsx"), model);
        TExportXLSModel xls;
        if (!xls.OpenTemplate(model))
            return CommandOutcome::failure(UserMessage::box(
                MessageKind::Error, kTitle,
                QStringLiteral("Registrul a fost scris in %1, dar alonja nu: nu pot deschide modelul %2.\r%3\r"
                               "Stergeti modelul, ca programul sa-l scrie din nou, si listati iar.")
                    .arg(QDir::toNativeSeparators(rtfPath), QDir::toNativeSeparators(model), xls.errorString())));
        ListReportRows rows(alonjaColumns(), alonja);
        xls.FillRowsFromDataset(rows);
        bool saved = false;
        if (!besideTarget.isEmpty()) {
            alonjaPath = besideTarget;
            saved = xls.SaveTo(alonjaPath);
        } else {
            saved = xls.SaveAndOpen(open);
            alonjaPath = xls.lastReport();
        }
        if (!saved)
            return CommandOutcome::failure(diskMessage(xls.errorString()));
    }
    if (open)
        Platform::ShellOpen(rtfPath);

    QString text = total > 1 ? QStringLiteral("Pozitiile %1 - %2 (%3 pozitii) au fost scrise in %4.")
                                   .arg(chosen.first().second)
                                   .arg(chosen.last().second)
                                   .arg(total)
                                   .arg(QDir::toNativeSeparators(rtfPath))
                             : QStringLiteral("Pozitia %1 a fost scrisa in %2.")
                                   .arg(chosen.first().second)
                                   .arg(QDir::toNativeSeparators(rtfPath));
    if (!alonjaPath.isEmpty())
        text +=
            QStringLiteral("\rAlonja (%1 parcele): %2").arg(alonja.size()).arg(QDir::toNativeSeparators(alonjaPath));
    CommandOutcome done = CommandOutcome::success(UserMessage::box(MessageKind::Information, kTitle, text), rtfPath);
    done.lines << rtfPath;
    if (!alonjaPath.isEmpty())
        done.lines << alonjaPath;
    return done;
}
