#include "reports/PaidList.h"

#include "editor/ChapterLayout.h"

#include "app/AdminSettings.h"
#include "app/Platform.h"
#include "app/SettingsKeys.h"
#include "reports/TExportXLSModel.h"
#include "reports/TemplateCopy.h"
#include "store/Database.h"

#include <QDir>

const QString PaidList::Title = QStringLiteral("Raport PAID");

namespace {

// Columns of the sheet "Adrese".
enum Col {
    NrCrt = 1,
    TipCladire,
    RiscSeismic,
    TipAdresa,
    Judet,
    Localitate,
    Sublocalitate,
    TipStrada,
    Strada, // then number, block, staircase, floor, flat
    Suprafata = 15,
    TipPersoana = 17,
    Nume,
    Prenume,
    Cod,
    JudetDomiciliu = 22,
    LocalitateDomiciliu,
    SublocalitateDomiciliu,
    TipStradaDomiciliu,
    StradaDomiciliu, // then number, block, staircase, floor, flat
};

const QStringList kAddressParts = {"STRADA", "NR", "BLOC", "SCARA", "ETAJ", "APART"};

QString text(const Cursor& c, const QString& field) {
    return c.text(field).trimmed();
}

} // namespace

PaidList::OwnerName PaidList::splitName(const QString& nume1) {
    QString name = nume1.trimmed();
    // SURNAME I. GIVEN becomes SURNAME GIVEN: the initial, its point and the blank after it go.
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    if (point >= 1) {
        const qsizetype length = point + 1 < name.size() && name.at(point + 1) == QLatin1Char(' ') ? 3 : 2;
        name.remove(point - 1, length);
        name = name.trimmed();
    }
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {name.toUpper(), QString()};
    return {name.left(blank), name.mid(blank + 1).trimmed().toUpper()};
}

CommandOutcome PaidList::WritePaidList(Database& db, int year, const QString& target, bool open,
                                       const Progress& progress) {
    TExportXLSModel model;
    if (const auto refused =
            TemplateCopy::open(model, QStringLiteral("PAID"), Title,
                               QStringLiteral("Nu pot accesa fisierul %1!\rStergeti-l dvs. si incercati din nou!")))
        return CommandOutcome::failure(*refused);
    const QString stage = QStringLiteral("Generez raport PAID ...");
    const AdminSettings admin = AdminSettings::load();
    // The county as the settings hold it, in capitals; the pool's list spells it with one capital,
    // and its import takes either.
    const QString county = AdminSettings::Counties().value(admin.Judet);
    const QString commune = SettingsKeys::Comuna.read().trimmed();
    const QString area = admin.TipLoc == 0 ? QStringLiteral("RURAL ") : QStringLiteral("URBAN ");

    // Chapter 11's first twelve rows: each of the four houses has its area, then two codes; the
    // layout names their cells.
    const ChapterLayout& houses = *ChapterLayout::named(QStringLiteral("11"));
    const int valueColumn = houses.valueColumn(QStringLiteral("S"));
    const auto cell = [&](int row) { return houses.fieldAt(valueColumn, row - 1, year); };
    QStringList cells;
    QStringList anyHouse;
    for (int row = 1; row <= 12; ++row)
        cells << QStringLiteral("A.") + cell(row);
    for (int house = 1; house <= 4; ++house)
        anyHouse << QStringLiteral("A.%1 > 0").arg(cell(3 * house - 2));
    const QString from = QStringLiteral("FROM %1 A JOIN IDENTIFICARE I ON A.IDID = I.IDID JOIN VOLUME V ON I.IDVOL = "
                                        "V.IDVOL WHERE (%2) AND A.ANUL = ?")
                             .arg(houses.table, anyHouse.join(QStringLiteral(" OR ")));
    const int total = db.scalar(QStringLiteral("SELECT COUNT(*) ") + from, {year}).toInt();
    if (progress)
        progress(stage, 0, total);
    Cursor c = db.query(QStringLiteral("SELECT %1, I.*, V.LOCALIT, V.TIPRA, V.SIRUTA ").arg(cells.join(", ")) + from +
                            QStringLiteral(" ORDER BY V.TIPRA, V.LOCALIT, V.VOLUM, I.POZ"),
                        {year});
    int n = 0;
    int done = 0;
    while (c.next()) {
        const int tipra = int(c.integer("TIPRA"));
        const bool entity = tipra == 3 || tipra == 4;
        const QString address = entity ? QStringLiteral("3") : QStringLiteral("1");
        const QString domicile = QString::number(tipra);
        for (int house = 1; house <= 4; ++house) {
            const qint64 built = c.integer(cell(3 * house - 2));
            if (built <= 0)
                continue;
            ++n;
            const int row = n + 1;
            // The model row is copied above itself, so it stays below the last house with its share of 100.
            model.InsertRowCopy(row);
            const auto set = [&](int column, const QVariant& value) { model.SetCell(row, column, value); };
            set(NrCrt, n);
            set(TipCladire, c.integer(cell(3 * house - 1)) > 2 ? QStringLiteral("B") : QStringLiteral("A"));
            set(RiscSeismic, QStringLiteral("FARA RISC SEISMIC"));
            set(TipAdresa, area + (text(c, QStringLiteral("BLOC") + address).isEmpty() ? QStringLiteral("CASA")
                                                                                       : QStringLiteral("BLOC")));
            set(Judet, county);
            set(Localitate, commune);
            set(Sublocalitate, text(c, QStringLiteral("LOCALIT")));
            set(TipStrada, QStringLiteral("STRADA"));
            for (int k = 0; k < kAddressParts.size(); ++k)
                set(Strada + k, text(c, kAddressParts.at(k) + address));
            set(Suprafata, double(built) / 100.0);
            set(TipPersoana, entity ? QStringLiteral("PERSOANA JURIDICA") : QStringLiteral("PERSOANA FIZICA"));
            if (entity) {
                set(Nume, text(c, QStringLiteral("NUME") + domicile));
                set(Cod, text(c, QStringLiteral("NUIR")));
            } else {
                const OwnerName owner = splitName(c.text(QStringLiteral("NUME1")));
                set(Nume, owner.surname);
                set(Prenume, owner.givenNames);
                set(Cod, text(c, QStringLiteral("CNP1")));
            }
            set(JudetDomiciliu, tipra == 1 ? county : text(c, QStringLiteral("JUD") + domicile));
            set(LocalitateDomiciliu, tipra == 1 ? commune : text(c, QStringLiteral("LOC") + domicile));
            if (tipra == 1 || tipra == 3)
                set(SublocalitateDomiciliu, text(c, QStringLiteral("LOCALIT")));
            const QString street = text(c, QStringLiteral("STRADA") + domicile);
            if (!street.isEmpty())
                set(TipStradaDomiciliu, QStringLiteral("STRADA"));
            for (int k = 0; k < kAddressParts.size(); ++k)
                set(StradaDomiciliu + k, text(c, kAddressParts.at(k) + domicile));
        }
        if (progress)
            progress(stage, ++done, total);
    }
    const bool saved = target.isEmpty() ? model.SaveAndOpen(false) : model.SaveTo(target);
    if (!saved)
        return CommandOutcome::failure(UserMessage::box(
            MessageKind::Error, Title,
            QStringLiteral("Lista PAID nu a putut fi salvata.\rInchideti listele deschise in programul de calcul "
                           "tabelar si incercati din nou.\r") +
                model.errorString()));
    CommandOutcome outcome = CommandOutcome::success(
        UserMessage::box(MessageKind::Information, Title,
                         QStringLiteral("Fisierul de Raportat este in Excel.\rSalvati-l unde vreti de la File > Save "
                                        "As.\rModificarile pe care le faceti in el, NU se memoreaza in program!")),
        model.lastReport());
    outcome.lines << QStringLiteral("Lista PAID pe anul %1 (%2 locuinte): %3")
                         .arg(year)
                         .arg(n)
                         .arg(QDir::toNativeSeparators(model.lastReport()));
    if (open)
        Platform::ShellOpen(model.lastReport());
    return outcome;
}
