#include "documents/CertificateTexts.h"

#include "app/TextFormat.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterStore.h"
#include "households/MemberRow.h"
#include "households/ParcelRow.h"
#include "households/Parcels.h"
#include "register/RegisterPeriod.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <cmath>

namespace {

using T = CertificateTexts;

QString cutAt(QString text, const QString& marker, Qt::CaseSensitivity cs) {
    const qsizetype at = text.indexOf(marker, 0, cs);
    if (at >= 0)
        text.truncate(at);
    return text;
}

QString withoutCodes(const QString& label) {
    return cutAt(cutAt(label, QStringLiteral(" COD"), Qt::CaseInsensitive), QStringLiteral(" CAP."),
                 Qt::CaseInsensitive);
}

QString area(qint64 m2, const QString& fallback = QStringLiteral("..........")) {
    return TextFormat::AreaText(m2, fallback);
}

QString hundredths(qint64 v) {
    return TextFormat::FormatFloat(QString::fromLatin1(TextFormat::DecimalMask), double(v) / 100.0);
}

// The chapter's rows whose cells the table keeps, with their label and code.
struct Rows {
    const ChapterValues& v;
    QString field;

    template <typename F> void each(F&& f) const {
        const ChapterLayout& l = v.layout();
        for (int i = 0; i < l.rows.size(); ++i) {
            const GridRow& r = l.rows.at(i);
            if (v.has(r.code, field))
                f(i + 1, r);
        }
    }
};

// The certificate's texts of one position and year, chapter by chapter, with the income they add.
class Builder {
public:
    Builder(Database& db, qint64 idid, int year, const IncomeRates& rates, const QDate& issued)
        : m_db(db), m_idid(idid), m_year(year), m_rates(rates), m_issued(issued) {}

    Placeholders out;
    double income = 0;

    void add(const QString& key, const QString& value) { out << Placeholder{key, value}; }

    ChapterValues load(const char* name) {
        return ChapterStore::load(m_db, m_idid, m_year, *ChapterLayout::named(QString::fromLatin1(name)));
    }

    void cap2a() {
        const ChapterLayout& l = *ChapterLayout::named(QStringLiteral("2a"));
        const ChapterValues v = ChapterStore::load(m_db, m_idid, m_year, l);
        QString text;
        Rows{v, QStringLiteral("LOC")}.each([&](int, const GridRow& r) {
            const qint64 loc = v.number(r.code, QStringLiteral("LOC"));
            if (loc <= 0)
                return;
            const QString none = QStringLiteral("nu detine");
            text += T::cut2a(r.label) + QStringLiteral(": ") + area(loc, none) + QStringLiteral(", din care:") +
                    QStringLiteral(" intravilan ") + area(v.number(r.code, QStringLiteral("INTRA")), none) +
                    QStringLiteral(" si extravilan ") + area(v.number(r.code, QStringLiteral("EXTRA")), none) +
                    QStringLiteral("; ");
        });
        add(QStringLiteral("[CAP2A]"), text.isEmpty() ? QStringLiteral(" - nu detine.") : text);
        if (!ChapterStore::exists(m_db, m_idid, m_year, l))
            return;
        const auto n = [&](const char* field, int k) {
            return v.number(ChapterLayout::codeOf(k), QString::fromLatin1(field));
        };
        const QString intrav = T::ha2(n("INTRA", 18)) + QStringLiteral(" ha intravilan, din care ") +
                               T::ha2(n("INTRA", 14)) + QStringLiteral(" ha curti-constructii");
        add(QStringLiteral("[CAP2AREZUMAT]"),
            intrav + QStringLiteral(", teren extravilan ") + T::ha2(n("EXTRA", 18)) + QStringLiteral(" ha."));
        add(QStringLiteral("[CAP2AINTRAV]"), intrav);
        const QString ha = QStringLiteral(" ha");
        add(QStringLiteral("[CAP2A1+2+3]"), T::ha2(n("LOC", 1) + n("LOC", 2) + n("LOC", 3)) + ha);
        add(QStringLiteral("[CAP2A10]"), T::ha2(n("LOC", 10)) + ha);
        add(QStringLiteral("[CAP2A11]"), T::ha2(n("LOC", 11)) + ha);
        add(QStringLiteral("[CAP2A4+7+9]"), T::ha2(n("LOC", 4) + n("LOC", 7) + n("LOC", 9)) + ha);
        for (int k : {1, 2, 3, 4, 5, 7, 8, 12})
            add(QStringLiteral("[CAP2AR%1]").arg(k), T::ha2(n("TOT", k)) + ha);
        // Land categories and the rates that apply to them: arable, hayfields, vineyards in
        // production, orchards, forest.
        static constexpr int landRows[IncomeRates::LandKinds] = {1, 3, 5, 8, 11};
        income = 0;
        for (int i = 0; i < IncomeRates::LandKinds; ++i)
            income += double(n("INTRA", landRows[i])) / 10000.0 * m_rates.ti[i] +
                      double(n("EXTRA", landRows[i])) / 10000.0 * m_rates.te[i];
    }

    void parcelTable(const QList<ParcelRow>& parcels, const QStringList& names, const QString& totalKey) {
        qint64 total = 0;
        int n = 0;
        for (const ParcelRow& p : parcels) {
            ++n;
            total += p.area();
            const QStringList values{QString::number(p.area() / 10000),
                                     T::aresPart(p.area()),
                                     p.categTxt(),
                                     p.blocf.trimmed(),
                                     p.nrparc.trimmed(),
                                     p.tarla.trimmed(),
                                     p.nrtarla.trimmed(),
                                     T::act(p)};
            for (int i = 0; i < names.size(); ++i)
                add(QStringLiteral(".%1%2.").arg(names.at(i)).arg(n), values.at(i));
        }
        for (++n; n <= T::ParcelTableRows; ++n) {
            for (const QString& name : names)
                add(QStringLiteral(".%1%2.").arg(name).arg(n), QStringLiteral(" "));
        }
        add(totalKey, T::ha2(total));
    }

    void cap2b() {
        const QList<ParcelRow> parcels = Parcels::rows(m_db, m_idid, m_year);
        QStringList texts;
        for (const ParcelRow& p : parcels)
            texts << T::parcel(p);
        // A paragraph of its own for every parcel.
        add(QStringLiteral("[CAP2B]"),
            texts.isEmpty() ? QStringLiteral(" - nu detine.") : texts.join(QLatin1Char('\n')));
        parcelTable(parcels, {"H", "A", "C", "B", "P", "T", "N", "ACT"}, QStringLiteral(".TOTAL."));
        // One value per parcel: a model line holding it is written once for each.
        for (const ParcelRow& p : parcels)
            add(QStringLiteral("[APIACAP2B]"), QStringLiteral(" BF   ") + p.blocf.trimmed() + QLatin1Char('\t') +
                                                   T::ha2(p.area()) + QStringLiteral(" ha;  categorie de folosinta: ") +
                                                   p.categTxt());
    }

    void leased() {
        parcelTable(Parcels::leasedTo(m_db, m_idid, m_year), {"HA", "AR", "CF", "BL", "PA", "TR", "TN", "ACTA"},
                    QStringLiteral(".TOT2."));
    }

    void cap2c() {
        const ChapterValues v = load("2c");
        QStringList texts;
        const auto orElse = [](const QString& text, const char* fallback) {
            const QString t = text.trimmed();
            return t.isEmpty() ? QString::fromLatin1(fallback) : t;
        };
        Rows{v, QStringLiteral("TOTAL")}.each([&](int, const GridRow& r) {
            const qint64 total = v.number(r.code, QStringLiteral("TOTAL"));
            if (total <= 0)
                return;
            const qint64 old = v.number(r.code, QStringLiteral("S"));
            texts << QStringLiteral("Proprietar: ") +
                         orElse(v.text(r.code, QStringLiteral("PROPRIET")), "nespecificat") +
                         QStringLiteral(", unitatea de productie: ") +
                         orElse(v.text(r.code, QStringLiteral("UP")), "nespecificata") +
                         QStringLiteral(", unitatea amenajistica: ") +
                         orElse(v.text(r.code, QStringLiteral("UA")), "nespecificata") +
                         QStringLiteral(", Suprafata totala: ") + area(total) +
                         (old > 0 ? QStringLiteral(" din care in grupa peste 20 de ani: ") +
                                        area(old, QStringLiteral("-")) + QLatin1Char(';')
                                  : QString());
        });
        add(QStringLiteral("[CAP2C]"),
            texts.isEmpty() ? QStringLiteral(" - nu detine.") : texts.join(QLatin1Char('\n')));
    }

    // Areas in square metres, one per row: "Label: 1 ha 2.00 ari;".
    QString areas(const ChapterValues& v) {
        QString text;
        Rows{v, QStringLiteral("S")}.each([&](int, const GridRow& r) {
            const qint64 s = v.number(r.code, QStringLiteral("S"));
            if (s > 0)
                text +=
                    T::cutA(r.label) + QStringLiteral(": ") + area(s, QStringLiteral("nu detine")) + QLatin1Char(';');
        });
        return text;
    }

    void areaChapter(const char* name, const QString& key) {
        const QString text = areas(load(name));
        add(key, text.isEmpty() ? QStringLiteral(" - nu detine.") : text);
    }

    void cap3() {
        const ChapterValues v = load("3");
        const QString text = areas(v);
        add(QStringLiteral("[CAP3]"), text.isEmpty() ? QStringLiteral(" - nu detine.") : text);
        Rows{v, QStringLiteral("S")}.each([&](int k, const GridRow& r) {
            const qint64 s = v.number(r.code, QStringLiteral("S"));
            const qint64 ha = s / 10000;
            add(QStringLiteral("[CAP3CR%1HA]").arg(k), QString::number(ha));
            add(QStringLiteral("[CAP3CR%1ARI]").arg(k),
                TextFormat::FormatFloat(QString(), double(s - 10000 * ha) / 100.0)
                    .replace(QLatin1Char('.'), QLatin1Char(',')));
        });
    }

    void squareMetres(const char* name, const QString& key) {
        const ChapterValues v = load(name);
        QString text;
        Rows{v, QStringLiteral("S")}.each([&](int, const GridRow& r) {
            const qint64 s = v.number(r.code, QStringLiteral("S"));
            if (s > 0)
                text += T::cutA(r.label) + QStringLiteral(": ") + hundredths(s) + QStringLiteral(" mp;");
        });
        add(key, text.isEmpty() ? QStringLiteral("- nu detine.") : text);
    }

    void cap5a() {
        const ChapterValues v = load("5a");
        QString text;
        Rows{v, QStringLiteral("R")}.each([&](int, const GridRow& r) {
            const qint64 bearing = v.number(r.code, QStringLiteral("R"));
            const qint64 young = v.number(r.code, QStringLiteral("T"));
            if (bearing + young <= 0)
                return;
            QStringList parts;
            if (bearing > 0)
                parts << QStringLiteral("pomi pe rod: %1 buc.").arg(bearing);
            if (young > 0)
                parts << QStringLiteral("pomi tineri: %1 buc.").arg(young);
            text += T::cutB(r.label) + QStringLiteral(": ") + parts.join(QStringLiteral(", ")) + QStringLiteral("; ");
        });
        add(QStringLiteral("[CAP5A]"), text.isEmpty() ? QStringLiteral("- nu detine;") : text);
    }

    void cap5b() {
        const ChapterValues v = load("5b");
        QString text;
        Rows{v, QStringLiteral("S")}.each([&](int, const GridRow& r) {
            const qint64 s = v.number(r.code, QStringLiteral("S"));
            const qint64 trees = v.number(r.code, QStringLiteral("N"));
            if (s + trees <= 0)
                return;
            QStringList parts;
            if (s > 0)
                parts << QStringLiteral("suprafata: ") + area(s);
            if (trees > 0)
                parts << QStringLiteral("nr.pomi: %1 buc.").arg(trees);
            text += T::cutB(r.label) + QStringLiteral(": ") + parts.join(QStringLiteral(", ")) + QStringLiteral("; ");
        });
        add(QStringLiteral("[CAP5B]"), text.isEmpty() ? QStringLiteral("- nu detine;") : text);
    }

    QString semesterField() const { return m_issued.month() <= 6 ? QStringLiteral("SEMI") : QStringLiteral("SEMII"); }

    QString animals(const ChapterValues& v) {
        QString text;
        const QString field = semesterField();
        Rows{v, field}.each([&](int k, const GridRow& r) {
            const qint64 count = v.number(r.code, field);
            if (count <= 0)
                return;
            // Rows up to 72 count heads, those from 73 on bee families; chapter 7 keeps its bee
            // families on row 72, which is counted in families too.
            const bool heads = k <= 72 && !r.label.contains(QStringLiteral("albine"), Qt::CaseInsensitive);
            text += T::cutC(r.label) + QStringLiteral(": ") + QString::number(count) +
                    (heads ? (count == 1 ? QStringLiteral(" cap; ") : QStringLiteral(" capete; "))
                           : (count == 1 ? QStringLiteral(" familie; ") : QStringLiteral(" familii; ")));
        });
        return text.isEmpty() ? QStringLiteral("- nu detine;") : text;
    }

    void cap7() {
        const ChapterValues v = load("7");
        add(QStringLiteral("[CAP7]"), animals(v));
        const QString field = semesterField();
        const auto row = [&](int k) { return v.number(ChapterLayout::codeOf(k), field); };
        add(QStringLiteral("[CAP7C1]"), QString::number(row(1)));
        add(QStringLiteral("[CAP7C37]"), QString::number(row(37)));
        add(QStringLiteral("[CAP7C26+32]"), QString::number(row(26) + row(32)));
        add(QStringLiteral("[CAP7C50]"), QString::number(row(50)));
        add(QStringLiteral("[CAP7C62]"), QString::number(row(62)));
        add(QStringLiteral("[CAP7C72]"), QString::number(row(72)));
        // Cattle, horses, sheep, pigs, poultry, bee families, in the order of the rates.
        static constexpr int animalRows[IncomeRates::AnimalKinds] = {1, 50, 26, 37, 62, 72};
        for (int i = 0; i < IncomeRates::AnimalKinds; ++i)
            income += m_rates.animal[i] * double(row(animalRows[i]));
    }

    void cap9() {
        const ChapterValues v = load("9");
        QString text;
        Rows{v, QStringLiteral("N")}.each([&](int, const GridRow& r) {
            const qint64 n = v.number(r.code, QStringLiteral("N"));
            if (n > 0)
                text += T::cutC(r.label) + QStringLiteral(": %1 buc.; ").arg(n);
        });
        add(QStringLiteral("[CAP9]"), text.isEmpty() ? QStringLiteral("- nu detine;") : text);
    }

    // "suprafata 1 ha 2.00 ari, cantitatea 3 Kg " from a surface in hundredths of a hectare and
    // a quantity in grams; each part only when above 0, the comma only between two parts.
    static QString dose(qint64 surface, qint64 grams, const QString& surfaceWord, const QString& quantityWord) {
        const QString unknown = QStringLiteral("nespecificata");
        QStringList parts;
        if (surface > 0)
            parts << surfaceWord + area(100 * surface, unknown);
        if (grams > 0)
            parts << quantityWord + TextFormat::WeightText(grams, unknown);
        return parts.join(QStringLiteral(", "));
    }

    void cap10a() {
        const ChapterValues v = load("10a");
        QString text;
        Rows{v, QStringLiteral("S")}.each([&](int, const GridRow& r) {
            const qint64 s = v.number(r.code, QStringLiteral("S"));
            const qint64 c = v.number(r.code, QStringLiteral("C"));
            if (100 * s + c > 0)
                text += T::cutA(r.label) + QStringLiteral(": ") +
                        dose(s, c, QStringLiteral("suprafata "), QStringLiteral("cantitatea ")) + QStringLiteral("; ");
        });
        add(QStringLiteral("[CAP10A]"), text.isEmpty() ? QStringLiteral("- nu detine;") : text);
    }

    void cap10b() {
        const ChapterValues v = load("10b");
        QString text;
        Rows{v, QStringLiteral("TS")}.each([&](int, const GridRow& r) {
            const auto n = [&](const char* f) { return v.number(r.code, QString::fromLatin1(f)); };
            if (100 * n("TS") + n("TC") > 0)
                text += QLatin1Char(' ') + T::cutA(r.label) + QStringLiteral(": ") +
                        dose(n("TS"), n("TC"), QStringLiteral("total suprafata "), QStringLiteral("total cantitate "));
            const struct {
                const char* name;
                const char* surface;
                const char* quantity;
            } kinds[] = {
                {" din care: Azotoase: ", "AZS", "AZC"}, {" Fosfatice: ", "FOS", "FOC"}, {" Potasice: ", "POS", "POC"}};
            for (const auto& kind : kinds) {
                if (100 * n(kind.surface) + n(kind.quantity) > 0)
                    text += QString::fromLatin1(kind.name) +
                            dose(n(kind.surface), n(kind.quantity), QStringLiteral("suprafata "),
                                 QStringLiteral("cantitate ")) +
                            QLatin1Char(';');
            }
        });
        add(QStringLiteral("[CAP10B]"), text.isEmpty() ? QStringLiteral("- nu utilizeaza;") : text);
    }

    void cap11() {
        const ChapterValues v = load("11");
        const auto s = [&](int k) { return v.number(ChapterLayout::codeOf(k), QStringLiteral("S")); };
        const auto det = [&](int k) {
            return TextFormat::CleanText(v.text(ChapterLayout::codeOf(k), QStringLiteral("DET")));
        };
        QString text;
        int found = 0;
        for (int house = 1; house <= 4; ++house) {
            const int first = 3 * house - 2;
            if (s(first) <= 0)
                continue;
            ++found;
            const QString built = hundredths(s(first));
            const qint64 material = s(first + 1);
            const bool known = material >= 1 && material <= 4;
            const QString year = QString::number(s(first + 2));
            // A house's remark is typed on its own rows, beside its built area.
            const QString remark = det(first);
            text += QStringLiteral("Imobilul %1: suprafata construita: ").arg(found) + built + QStringLiteral(" mp, ") +
                    (known ? QStringLiteral("material ") + Schema::codeName(Schema::MaterialNames(), int(material)) +
                                 QLatin1Char(' ')
                           : QStringLiteral("material necunoscut ")) +
                    QStringLiteral("data in folosinta din anul ") + year +
                    (remark.isEmpty() ? QString() : QStringLiteral(" - ") + remark) + QStringLiteral("; ");
            if (found == 1) {
                const QString withoutYear =
                    QStringLiteral("locuinta cu suprafata construita de ") + built + QStringLiteral(" mp, din ") +
                    Schema::codeName(Schema::MaterialNames(), known ? int(material) : 5) + QStringLiteral(", ");
                add(QStringLiteral("[CASA1FaraAn]"), withoutYear);
                add(QStringLiteral("[CASA1]"), withoutYear + QStringLiteral("data in folosinta din anul ") + year);
            }
        }
        text = found > 0 ? QStringLiteral("Numar case de locuit: %1, astfel: ").arg(found) + text
                         : QStringLiteral("Case de locuit: nu detine; ");
        const ChapterLayout& l = v.layout();
        for (int k = 13; k <= 19 && k <= l.rows.size(); ++k) {
            if (s(k) <= 0)
                continue;
            const QString remark = det(k);
            text += l.rows.at(k - 1).label.trimmed() + QStringLiteral(": ") + hundredths(s(k)) + QStringLiteral(" mp") +
                    (remark.isEmpty() ? QString() : QStringLiteral(" - ") + remark) + QStringLiteral("; ");
        }
        add(QStringLiteral("[CAP11]"), text);
    }

    void notes(const char* table, const QString& key) {
        QString text;
        Cursor c = m_db.query(
            QStringLiteral("SELECT OBS FROM %1 WHERE IDID = ? ORDER BY RAND").arg(QLatin1String(table)), {m_idid});
        while (c.next())
            text += c.text(QStringLiteral("OBS")) + QLatin1Char(' ');
        text = TextFormat::CleanText(text.replace(QLatin1Char('~'), QLatin1Char(' ')));
        add(key, text.isEmpty() ? QStringLiteral("nu prezinta.") : text);
    }

private:
    Database& m_db;
    qint64 m_idid;
    int m_year;
    const IncomeRates& m_rates;
    QDate m_issued;
};

} // namespace

QString CertificateTexts::capitalized(const QString& text) {
    const QString t = text.trimmed();
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool ascii = c.unicode() < 0x80;
        out += !ascii ? c : i == 0 ? c.toUpper() : c.toLower();
    }
    return out;
}

QString CertificateTexts::cut2a(const QString& label) {
    return capitalized(
        cutAt(cutAt(label, QStringLiteral("("), Qt::CaseSensitive), QStringLiteral(" cod"), Qt::CaseSensitive));
}

QString CertificateTexts::cutA(const QString& label) {
    return capitalized(withoutCodes(label));
}

QString CertificateTexts::cutB(const QString& label) {
    return withoutCodes(label).trimmed();
}

QString CertificateTexts::cutC(const QString& label) {
    return cutAt(label, QStringLiteral(" CAP."), Qt::CaseInsensitive).trimmed();
}

QString CertificateTexts::ha2(qint64 m2) {
    return TextFormat::FormatFloat(QString::fromLatin1(TextFormat::DecimalMask), double(m2) / 10000.0);
}

QString CertificateTexts::aresPart(qint64 m2) {
    return TextFormat::FormatFloat(QString::fromLatin1(TextFormat::DecimalMask), double(m2 % 10000) / 100.0);
}

QString CertificateTexts::members(const QList<MemberRow>& members) {
    QStringList texts;
    for (const MemberRow& m : members) {
        const QString init = m.init.trimmed();
        const QString cnp = m.cnp.trimmed();
        texts << m.nume.trimmed() + QLatin1Char(' ') + (init.isEmpty() ? QString() : init + QStringLiteral(". ")) +
                     m.prenume.trimmed() + (cnp.isEmpty() ? QString() : QStringLiteral(" CNP ") + cnp) +
                     QStringLiteral(" in calitate de ") + m.denum.trimmed() +
                     (m.decedat.trimmed() == QLatin1String("DA") ? QStringLiteral(" decedat") : QString()) +
                     QLatin1Char(',');
    }
    if (texts.isEmpty())
        return QStringLiteral(" gospodarie fara membri;");
    QString text = texts.join(QLatin1Char(' '));
    text.back() = QLatin1Char(';');
    return text;
}

QString CertificateTexts::act(const ParcelRow& p) {
    const QString kind = p.act.trimmed();
    if (kind.isEmpty())
        return {};
    const QString number = p.nract.trimmed();
    QString text = kind + QLatin1Char(' ') + (number.isEmpty() ? QString() : QStringLiteral("nr.") + number);
    if (p.dataelib.isValid() && p.dataelib > QDate(1950, 1, 1))
        text += QLatin1Char('/') + p.dataelib.toString(QStringLiteral("dd.MM.yyyy"));
    return text.trimmed();
}

QString CertificateTexts::parcel(const ParcelRow& p) {
    const QString cad = p.nrcad.trimmed();
    const QString block = p.blocf.trimmed();
    const QString deed = act(p);
    return QStringLiteral("Tarlaua ") + p.tarla.trimmed() + QStringLiteral(" nr.") + p.nrtarla.trimmed() +
           QStringLiteral(" Parcela nr.") + p.nrparc.trimmed() + QLatin1Char(' ') +
           (cad.isEmpty() ? QString() : QStringLiteral("Nr.cadastral: ") + cad + QLatin1Char(' ')) +
           (block.isEmpty() || block == QLatin1String("0")
                ? QString()
                : QStringLiteral("Bloc fizic: ") + block + QLatin1Char(' ')) +
           QStringLiteral("Categoria: ") + p.categTxt() + QLatin1Char(' ') +
           (p.supin > 0 ? QStringLiteral("intravilan: ") + area(p.supin) + QLatin1Char(';') : QString()) +
           (p.supex > 0 ? QStringLiteral("extravilan: ") + area(p.supex) + QLatin1Char(';') : QString()) +
           (deed.isEmpty() ? QString() : QLatin1Char(' ') + deed + QLatin1Char(';'));
}

QString CertificateTexts::lei(double income) {
    // The default rounding mode takes halves to the even neighbour.
    return QString::number(qint64(std::nearbyint(income))) + QStringLiteral(" lei;");
}

Placeholders CertificateTexts::chapters(Database& db, qint64 idid, int year, const IncomeRates& rates,
                                        const QDate& issued, const std::function<void()>& progress) {
    Builder b(db, idid, year, rates, issued);
    const auto step = [&] {
        if (progress)
            progress();
    };
    b.cap2a();
    step();
    b.cap2b();
    step();
    b.leased();
    b.cap2c();
    step();
    b.cap3();
    step();
    b.areaChapter("4a", QStringLiteral("[CAP4A]"));
    step();
    b.squareMetres("4b", QStringLiteral("[CAP4B]"));
    step();
    b.squareMetres("4c", QStringLiteral("[CAP4C]"));
    step();
    b.cap5a();
    step();
    b.cap5b();
    step();
    b.areaChapter("5c", QStringLiteral("[CAP5C]"));
    step();
    b.areaChapter("5d", QStringLiteral("[CAP5D]"));
    step();
    b.areaChapter("6", QStringLiteral("[CAP6]"));
    step();
    b.cap7();
    step();
    b.add(QStringLiteral("[CAP8]"), b.animals(b.load("8")));
    step();
    b.cap9();
    step();
    b.cap10a();
    step();
    b.cap10b();
    step();
    b.cap11();
    step();
    b.notes("CAP12", QStringLiteral("[CAP12]"));
    b.notes("CAP13", QStringLiteral("[CAP13]"));
    step();
    b.add(QStringLiteral("[VENIT]"), lei(b.income));
    b.add(QStringLiteral("[VENITLUNAR]"), lei(b.income / 12.0));
    return b.out;
}
