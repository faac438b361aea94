#include "households/DemoRegister.h"

#include "app/AdminSettings.h"
#include "app/Settings.h"
#include "editor/ChapterLayout.h"
#include "editor/ChapterRules.h"
#include "editor/ChapterStore.h"
#include "editor/GridCells.h"
#include "households/CnpCheck.h"
#include "households/DemoParcels.h"
#include "households/Identification.h"
#include "households/Kinship.h"
#include "households/Members.h"
#include "register/EmptyChapters.h"
#include "register/RegisterPeriod.h"
#include "store/BulkInsert.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Schema.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

namespace {

struct Village {
    const char* name;
    const char* siruta;
};

constexpr std::array<Village, 8> kVillages = {{{"VALEA MARE", "100521"},
                                               {"DEALU MARE", "100530"},
                                               {"POIENI", "100549"},
                                               {"SATU NOU", "100558"},
                                               {"FANTANELE", "100567"},
                                               {"LUNCA", "100576"},
                                               {"BRADET", "100585"},
                                               {"CURATURI", "100594"}}};
const char* const kCounty = "IASI";
const char* const kCountyCode = "22"; // where most inhabitants were born

const QStringList kSurnames = {"POPESCU",  "IONESCU", "POPA",    "RADU",   "DUMITRU",  "STAN",     "STOICA",
                               "GHEORGHE", "MATEI",   "CIOBANU", "RUSU",   "MOLDOVAN", "MUNTEANU", "LUNGU",
                               "BALAN",    "FLOREA",  "OPREA",   "TUDOR",  "MARIN",    "SERBAN",   "NICOLAE",
                               "DINU",     "BARBU",   "COSTEA",  "ENACHE", "VOICU",    "SANDU",    "NEAGU",
                               "PREDA",    "ANDREI",  "CHIRIAC", "HUTANU", "ROTARU",   "URSU",     "AVRAM"};
const QStringList kMaleNames = {"Ion",    "Gheorghe", "Vasile",    "Constantin", "Nicolae", "Mihai",    "Dumitru",
                                "Florin", "Andrei",   "Alexandru", "Stefan",     "Marian",  "Cristian", "Daniel",
                                "Petru",  "Costel",   "Ionut",     "Valentin",   "Adrian",  "Gabriel"};
const QStringList kFemaleNames = {"Maria",   "Elena",    "Ioana",   "Ana",    "Mihaela", "Gabriela", "Georgeta",
                                  "Florica", "Cristina", "Andreea", "Alina",  "Daniela", "Rodica",   "Viorica",
                                  "Lucia",   "Aurelia",  "Paula",   "Simona", "Larisa",  "Veronica"};
const QStringList kStreets = {"Principala", "Scolii",   "Bisericii", "Morii",      "Garii",     "Florilor",
                              "Livezii",    "Campului", "Unirii",    "Libertatii", "Izvorului", "Pacii"};
const QStringList kTowns = {"IASI", "PASCANI", "HARLAU", "TARGU FRUMOS", "VASLUI", "BOTOSANI", "SUCEAVA", "BACAU"};
const QStringList kTownCounties = {"IASI", "IASI", "IASI", "IASI", "VASLUI", "BOTOSANI", "SUCEAVA", "BACAU"};
const QStringList kFirmWords = {"AGROCOM", "FERMIERUL", "HOLDA",     "SPICUL",   "RECOLTA",
                                "LIVADA",  "VITIS",     "ZOOTEHNIA", "AGROSERV", "CAMPIA"};
const QString kInitials = QStringLiteral("ABCDEFGHIMNPRSTV");

struct Person {
    QString nume;
    QString init;
    QString prenume;
    QString cnp;
    QDate born;
    bool male = true;
    QString denum = Kinship::Head;
    bool deceased = false;

    QString fullName() const { return nume + QStringLiteral(" ") + init + QStringLiteral(". ") + prenume; }
};

// The numeric chapters of the demo households, as a clerk would type them: a few values per
// chapter put into the chapter's values, recomputed by the chapter's rules as a save does (totals,
// parent rows, chapter 2a's split), and written through the mapping of the load and the save. Each table gets one row
// per position for the first year, through one prepared statement, and the other years are copied from it by the
// engine.
class DemoChapters {
public:
    static constexpr int Cap2a = 4, Cap3 = 7, Cap4a = 8, Cap5a = 11, Cap6 = 15, Cap7 = 16, Cap8 = 17;

    DemoChapters(Database& db, QRandomGenerator& random) : m_db(db), m_random(random) {
        for (int chapter : {Cap2a, Cap3, Cap4a, Cap5a, Cap6, Cap7, Cap8})
            m_chapters.push_back(std::make_unique<Filled>(db, *ChapterLayout::forChapter(chapter)));
    }

    // Fills the chapters of one position (firms farm more); then the rows are added.
    void position(qint64 idid, int tipra);
    // Ends the inserts.
    void finish();
    // Removes the empty rows that the positions' creation made for the first year.
    static QStringList tables();

private:
    struct Filled {
        Filled(Database& db, const ChapterLayout& l) : layout(l), values(l, RegisterPeriod::FirstYear) {
            QStringList columns{QStringLiteral("IDID"), QStringLiteral("ANUL")};
            for (int r = 0; r < l.rows.size(); ++r)
                for (const GridCells::StoredCell& c : GridCells::storedCells(l, r, RegisterPeriod::FirstYear)) {
                    cells << qMakePair(r, c);
                    columns << c.field;
                }
            insert = std::make_unique<BulkInsert>(db, l.table, columns);
        }
        const ChapterLayout& layout;
        ChapterValues values;
        QList<QPair<int, GridCells::StoredCell>> cells;
        std::unique_ptr<BulkInsert> insert;
    };

    int pick(int low, int high) { return low + static_cast<int>(m_random.bounded(high - low + 1)); }
    bool chance(int percent) { return static_cast<int>(m_random.bounded(100)) < percent; }
    Filled& chapter(int n) {
        for (auto& f : m_chapters)
            if (f->layout.chapter == n)
                return *f;
        throw DbError(QStringLiteral("capitol necunoscut"));
    }
    // Sets an area in square metres (the pair's ha column) or a count of the row with code k.
    static void area(Filled& f, int code, int column, qint64 m2) { f.values.setNumberAt(code - 1, column, m2); }
    static void count(Filled& f, int code, int column, qint64 n) { f.values.setNumberAt(code - 1, column, n); }
    void store(Filled& f, qint64 idid);

    Database& m_db;
    QRandomGenerator& m_random;
    std::vector<std::unique_ptr<Filled>> m_chapters;
    std::vector<qint64> m_values; // one chapter row's values, reused
};

QStringList DemoChapters::tables() {
    QStringList t;
    for (int chapter : {Cap2a, Cap3, Cap4a, Cap5a, Cap6, Cap7, Cap8})
        t << ChapterLayout::forChapter(chapter)->table;
    return t;
}

void DemoChapters::store(Filled& f, qint64 idid) {
    // The same chapter in every year of the period.
    m_values.clear();
    for (const auto& [row, cell] : std::as_const(f.cells))
        m_values.push_back(f.values.numberAt(row, cell.column));
    BulkInsert& in = *f.insert;
    for (int year : RegisterPeriod::years()) {
        in.setInteger(0, idid);
        in.setInteger(1, year);
        for (size_t i = 0; i < m_values.size(); ++i)
            in.setInteger(static_cast<int>(i) + 2, m_values[i]);
        in.addRow();
    }
}

void DemoChapters::position(qint64 idid, int tipra) {
    const int scale = tipra >= 3 ? pick(10, 40) : 1;
    for (auto& f : m_chapters)
        f->values.clear();

    // 2a: land in property, situated in the locality (intravilan + extravilan) and elsewhere.
    Filled& c2a = chapter(Cap2a);
    constexpr int Loc = 4, Alte = 6, Intra = 8, Extra = 10;
    // Each row as the clerk types it: its areas, then the save's computation for that row (its
    // total and split, the chapter's total rows).
    const auto land = [&](int code, qint64 loc, qint64 intra, qint64 alte) {
        area(c2a, code, Loc, loc);
        area(c2a, code, Intra, intra);
        area(c2a, code, Extra, loc - intra);
        area(c2a, code, Alte, alte);
        ChapterRules::apply(c2a.values, {code - 1, Loc});
    };
    const qint64 arable = static_cast<qint64>(pick(40, 400)) * 100 * scale; // 0.40 .. 4 ha
    land(1, arable, std::min<qint64>(arable, pick(5, 30) * 100), chance(15) ? pick(30, 200) * 100 : 0);
    if (chance(30))
        land(2, pick(20, 100) * 100 * scale, 0, 0); // pasture
    if (chance(40))
        land(3, pick(30, 150) * 100 * scale, 0, 0); // hay meadow
    if (chance(20))
        land(4, pick(5, 30) * 100, pick(0, 5) * 100, 0); // vineyard
    if (chance(20))
        land(7, pick(10, 50) * 100, 0, 0); // orchard
    const qint64 garden = chance(90) ? pick(3, 25) * 100 : 0;
    land(9, garden, garden, 0);
    const qint64 built = pick(150, 600) * scale;
    land(14, built, built, 0);

    // 3: the agricultural area of chapter 2a, some of it leased in or out.
    Filled& c3 = chapter(Cap3);
    const qint64 agricultural = c2a.values.numberAt(9, Loc);
    area(c3, 1, 2, agricultural);
    if (chance(10))
        area(c3, 3, 2, pick(50, 200) * 100); // taken in lease
    if (chance(8))
        area(c3, 10, 2, agricultural / 3); // given in lease
    ChapterRules::apply(c3.values, {2, 2});

    // 4a: the arable land sown: cereals, potatoes, vegetables, fodder.
    Filled& c4a = chapter(Cap4a);
    const qint64 wheat = arable * pick(20, 40) / 100;
    const qint64 maize = arable * pick(20, 40) / 100;
    const qint64 potatoes = std::min<qint64>(arable / 10, pick(5, 15) * 100);
    const qint64 lucerne = chance(40) ? arable / 10 : 0;
    area(c4a, 2, 2, wheat);
    area(c4a, 12, 2, maize);
    area(c4a, 26, 2, potatoes);
    area(c4a, 80, 2, lucerne);
    if (chance(50)) {
        area(c4a, 55, 2, pick(1, 3) * 100); // tomatoes
        area(c4a, 65, 2, pick(50, 150));    // onions
    }
    ChapterRules::apply(c4a.values, {1, 2});

    // 5a: scattered fruit trees.
    Filled& c5a = chapter(Cap5a);
    if (chance(45)) {
        count(c5a, pick(3, 7), 2, pick(2, 10)); // apples of a kind
        count(c5a, 17, 2, pick(2, 15));         // plums
        count(c5a, 17, 3, pick(0, 3));
        if (chance(30))
            count(c5a, 19, 2, pick(1, 3)); // walnuts
    }
    ChapterRules::apply(c5a.values, {16, 2});

    // 6: a few irrigate their vegetables.
    Filled& c6 = chapter(Cap6);
    if (chance(5))
        area(c6, 11, 2, pick(50, 300));
    ChapterRules::apply(c6.values, {10, 2});

    // 7: animals, the same at the start of both semesters; 8: what came and went in the first.
    Filled& c7 = chapter(Cap7);
    Filled& c8 = chapter(Cap8);
    const int cows = chance(45) ? pick(1, 2) * scale : 0;
    const int calves = cows > 0 && chance(50) ? 1 : 0;
    const int pigs = chance(60) ? pick(1, 4) : 0;
    const int sheep = chance(15) ? pick(5, 30) : 0;
    const int horses = chance(15) ? 1 : 0;
    const int poultry = chance(85) ? pick(8, 40) : 0;
    const int bees = chance(5) ? pick(5, 20) : 0;
    for (int semester : {2, 3}) {
        count(c7, 20, semester, cows);  // dairy cows
        count(c7, 3, semester, calves); // female calves
        count(c7, 42, semester, pigs);  // fattening pigs of 50-80 kg
        count(c7, 27, semester, sheep);
        count(c7, 50, semester, horses);
        count(c7, 63, semester, poultry);
        count(c7, 72, semester, bees);
        // Chapter 8 starts each semester with the animals of chapter 7.
        count(c8, 1, semester, cows + calves);
        count(c8, 10, semester, cows);
        count(c8, 18, semester, sheep);
        count(c8, 36, semester, pigs);
        count(c8, 45, semester, horses);
        count(c8, 54, semester, poultry);
        count(c8, 72, semester, bees);
    }
    // The first semester's comings and goings leave as many animals as there were.
    const int born = cows > 0 ? 1 : 0;
    count(c8, 2, 2, born);       // calves born
    count(c8, 5, 2, born);       // sold
    count(c8, 19, 2, sheep / 2); // lambs
    count(c8, 22, 2, sheep / 2); // sold
    const int slaughtered = pigs > 0 ? 1 : 0;
    count(c8, 38, 2, slaughtered); // bought
    count(c8, 41, 2, slaughtered); // slaughtered
    const int chicks = poultry > 0 ? pick(5, 20) : 0;
    count(c8, 55, 2, chicks);
    count(c8, 59, 2, chicks);
    ChapterRules::apply(c7.values, {19, 2});
    ChapterRules::apply(c8.values, {0, 2});

    for (auto& f : m_chapters)
        store(*f, idid);
}

void DemoChapters::finish() {
    for (auto& f : m_chapters)
        f->insert.reset();
}

class Generator {
public:
    Generator(Database& db, const DemoRegister::Options& options)
        : m_db(db), m_options(options), m_random(options.seed) {}

    DemoRegister::Summary run();

private:
    int pick(int bound) { return static_cast<int>(m_random.bounded(bound)); }
    bool chance(int percent) { return pick(100) < percent; }
    template <typename T> const T& any(const QList<T>& list) { return list.at(pick(static_cast<int>(list.size()))); }

    QDate birthDate(int age);
    QString cnpFor(const QDate& born, bool male);
    Person person(const QString& surname, bool male, int age, const QString& denum);
    QList<Person> household();
    QString firmName();

    void insertVolume(qint64 idvol, int village, int tipra, int volum);
    void insertPosition(qint64 idid, qint64 idvol, int village, int tipra, int poz, const QList<Person>& members);
    void insertMembers(qint64 idid, const QList<Person>& members);
    void identifyEntity(qint64 idid, int village, int tipra, const Person& representative);
    void changeHead(qint64 idid);

    Database& m_db;
    DemoRegister::Options m_options;
    QRandomGenerator m_random;
    QSet<QString> m_cnps;
    QHash<int, int> m_rolls;      // village -> last roll number given
    IdentificationInput m_entity; // the identification of the firm being made
    int m_members = 0;
};

QDate Generator::birthDate(int age) {
    const int year = RegisterPeriod::FirstYear - age;
    const int month = 1 + pick(12);
    const int day = 1 + pick(QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

// Sex and century digit, birth date, county, serial number, check digit.
QString Generator::cnpFor(const QDate& born, bool male) {
    const int century = born.year() >= 2000 ? (male ? 5 : 6) : (male ? 1 : 2);
    const QString county =
        chance(85) ? QString::fromLatin1(kCountyCode) : QStringLiteral("%1").arg(1 + pick(40), 2, 10, QLatin1Char('0'));
    for (;;) {
        const QString first12 = QStringLiteral("%1%2%3%4")
                                    .arg(century)
                                    .arg(born.toString(QStringLiteral("yyMMdd")))
                                    .arg(county)
                                    .arg(1 + pick(999), 3, 10, QLatin1Char('0'));
        const QString cnp = first12 + QString::number(DemoRegister::cnpCheckDigit(first12));
        if (!m_cnps.contains(cnp)) {
            m_cnps.insert(cnp);
            return cnp;
        }
    }
}

Person Generator::person(const QString& surname, bool male, int age, const QString& denum) {
    Person p;
    p.nume = surname;
    p.init = kInitials.at(pick(static_cast<int>(kInitials.size())));
    p.prenume = male ? any(kMaleNames) : any(kFemaleNames);
    p.male = male;
    p.born = birthDate(age);
    p.cnp = cnpFor(p.born, male);
    p.denum = denum;
    return p;
}

// A head, often a spouse, children, now and then a parent of the head or a lodger: 1 to 6 people.
QList<Person> Generator::household() {
    static const int sizes[] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6};
    const int size = sizes[pick(static_cast<int>(std::size(sizes)))];
    const QString surname = any(kSurnames);
    const bool headMale = size == 1 ? chance(55) : chance(80);
    const int headAge = size == 1 ? 30 + pick(60) : 24 + pick(50);

    QList<Person> members;
    members << person(surname, headMale, headAge, Kinship::Head);
    if (members.size() < size && chance(85))
        members << person(surname, !headMale, std::max(18, headAge - 6 + pick(12)), QStringLiteral("sot/sotie"));
    if (members.size() < size && headAge < 60 && chance(20)) {
        // A parent of the head; now and then one who has died and is still on the list.
        members << person(chance(50) ? surname : any(kSurnames), chance(40), headAge + 22 + pick(10),
                          QStringLiteral("mama/tata"));
        members.last().deceased = chance(30);
    }
    static const QStringList relatives = {"frate/sora", "nepot/nepoata", "ginere/nora", "alte rude"};
    while (members.size() < size) {
        if (chance(8)) {
            members << person(any(kSurnames), chance(50), 18 + pick(60), Kinship::NotRelated);
        } else if (chance(6)) {
            members << person(surname, chance(50), 10 + pick(50), any(relatives));
        } else {
            const int oldest = std::max(0, std::min(headAge - 18, 40));
            members << person(surname, chance(50), pick(oldest + 1), QStringLiteral("fiu/fiica"));
        }
    }
    return members;
}

QString Generator::firmName() {
    static const QStringList forms = {"SRL", "SA", "SNC"};
    return QStringLiteral("SC %1 %2 %3").arg(any(kFirmWords), any(kSurnames), any(forms));
}

void Generator::insertVolume(qint64 idvol, int village, int tipra, int volum) {
    m_db.insert("VOLUME", {{"IDVOL", idvol},
                           {"LOCALIT", QString::fromLatin1(kVillages[village].name)},
                           {"TIPRA", tipra},
                           {"SIRUTA", QString::fromLatin1(kVillages[village].siruta)},
                           {"VOLUM", volum},
                           {"NRFILE", m_options.positionsPerVolume},
                           {"POZSTART", 1}});
}

void Generator::insertPosition(qint64 idid, qint64 idvol, int village, int tipra, int poz,
                               const QList<Person>& members) {
    const QString locality = QString::fromLatin1(kVillages[village].name);
    const QString siruta = QString::fromLatin1(kVillages[village].siruta);
    // Most households have a roll of their own, unique in the village; a few have none yet.
    const QString roll = chance(4) ? QStringLiteral("0") : QString::number(1000 + ++m_rolls[village]);
    const Person& head = members.first();
    const int town = pick(static_cast<int>(kTowns.size()));

    QHash<QString, QVariant> v = {{"IDID", idid}, {"IDVOL", idvol}, {"POZ", poz},
                                  {"ROL", roll},  {"PAG", poz},     {"ANULAT", chance(1) ? "DA" : "NU"}};
    const QString street = any(kStreets);
    const QString number = QString::number(1 + pick(250));
    switch (tipra) {
    case 1:
        v.insert("NUME1", head.fullName());
        v.insert("CNP1", head.cnp);
        v.insert("STRADA1", street);
        v.insert("NR1", number);
        if (chance(5)) {
            v.insert("BLOC1", QStringLiteral("A%1").arg(1 + pick(4)));
            v.insert("ETAJ1", QString::number(pick(5)));
            v.insert("APART1", QString::number(1 + pick(20)));
        }
        break;
    case 2:
        v.insert("NUME1", head.fullName());
        v.insert("CNP1", head.cnp);
        v.insert("JUD2", kTownCounties.at(town));
        v.insert("LOC2", kTowns.at(town));
        v.insert("STRADA2", street);
        v.insert("NR2", number);
        break;
    case 3:
        // A firm's data go in the way the identification dialog saves them (identifyEntity).
        m_entity = IdentificationInput();
        m_entity.set("Nume3", firmName());
        m_entity.set("Jud3", QString::fromLatin1(kCounty));
        m_entity.set("Loc3", locality);
        m_entity.set("Strada3", street);
        m_entity.set("Nr3", number);
        m_entity.set("Siruta3", siruta);
        m_entity.set("CUIR", head.cnp);
        m_entity.set("LocR", locality);
        break;
    default:
        m_entity = IdentificationInput();
        m_entity.set("Nume3", firmName());
        m_entity.set("Jud3", kTownCounties.at(town));
        m_entity.set("Loc3", kTowns.at(town));
        m_entity.set("CUIR", head.cnp);
        m_entity.set("Nume4", QStringLiteral("PUNCT DE LUCRU %1").arg(locality));
        m_entity.set("Jud4", QString::fromLatin1(kCounty));
        m_entity.set("Loc4", locality);
        m_entity.set("Strada4", street);
        m_entity.set("Nr4", number);
        break;
    }
    RowValues row;
    for (const Column& c : Schema::table("IDENTIFICARE").columns) {
        const auto it = v.constFind(c.name);
        if (it != v.cend())
            row << qMakePair(c.name, it.value());
        else if (c.type == ColumnType::Char)
            row << qMakePair(c.name, QVariant(QStringLiteral("")));
    }
    m_db.insert("IDENTIFICARE", row);
}

// The members go in through the member dialog's checks and the row every member command writes:
// the relationship code follows its text, the sex and birth date the personal code.
void Generator::insertMembers(qint64 idid, const QList<Person>& members) {
    const int year = RegisterPeriod::FirstYear;
    int rand = 0;
    for (const Person& p : members) {
        ++rand;
        MemberInput in;
        in.nrRand = QString::number(rand);
        in.nrRandEnabled = rand != 1;
        in.nume = p.nume;
        in.init = p.init;
        in.prenume = p.prenume;
        in.cnp = p.cnp;
        in.sex = CnpCheck::GetSex(p.cnp) == QLatin1String("feminin") ? QStringLiteral("F") : QStringLiteral("M");
        in.datan = CnpCheck::GetNascutLa(p.cnp);
        in.denum = p.denum;
        in.decedat = p.deceased ? QStringLiteral("DA") : QStringLiteral("NU");
        const MemberDialogState state{idid, year, in.nrRand, false, {}};
        const RuleResult checked = MemberRules::checkFields(in, state);
        if (!checked.ok)
            throw DbError(QStringLiteral("Membru respins: %1 (%2)").arg(p.fullName(), checked.message.text));
        m_db.insert("CAP1", Members::rowValues(idid, year, rand, in));
    }
    m_members += static_cast<int>(members.size());
}

void Generator::identifyEntity(qint64 idid, int village, int tipra, const Person& representative) {
    const int year = RegisterPeriod::FirstYear;
    // What the dialog would hold for a new firm: its blocks empty but for what the clerk types.
    IdentificationInput in;
    in.tipra = tipra;
    for (const QString& control : IdentificationInput::controls(tipra))
        in.set(control, m_entity.field(control));
    if (tipra == 3 && in.field("Siruta3").isEmpty())
        in.set("Siruta3", QString::fromLatin1(kVillages[village].siruta));
    in.nume = representative.nume;
    in.init = representative.init;
    in.prenume = representative.prenume;
    in.cnp = representative.cnp;
    in.sex = representative.male ? QStringLiteral("M") : QStringLiteral("F");
    in.datan = representative.born;
    in.decedat = QStringLiteral("NU");
    const RuleResult checked = IdentificationRules::check(m_db, in, idid, year, Ask());
    if (!checked.ok)
        throw DbError(QStringLiteral("Date de identificare respinse: %1").arg(checked.message.text));
    Identification::save(m_db, idid, year, in);
}

// The head dies in the middle of the period and the spouse becomes the head, as a clerk records
// it with the member dialog; the later years start from that year's members.
void Generator::changeHead(qint64 idid) {
    const int year = RegisterPeriod::FirstYear + 2;
    MemberDialogSetup old = Members::prepareChange(m_db, idid, year, 1);
    old.values.decedat = QStringLiteral("DA");
    if (!MemberRules::checkFields(old.values, old.state).ok)
        return;
    Members::changeMember(m_db, old.state, old.values);

    MemberDialogSetup spouse = Members::prepareChange(m_db, idid, year, 2);
    spouse.values.denum = Kinship::Head;
    if (!MemberRules::checkFields(spouse.values, spouse.state).ok)
        return;
    Members::changeMember(m_db, spouse.state, spouse.values);

    const QString cap1 = Schema::Cap1Columns;
    const QString cap1Values = QString(cap1).replace(QStringLiteral("ANUL"), QStringLiteral("?"));
    for (int later : RegisterPeriod::years()) {
        if (later <= year)
            continue;
        m_db.exec("DELETE FROM CAP1 WHERE IDID = ? AND ANUL = ?", {idid, later});
        m_db.exec(QStringLiteral("INSERT INTO CAP1 (%1) SELECT %2 FROM CAP1 WHERE IDID = ? AND ANUL = ?")
                      .arg(cap1, cap1Values),
                  {later, idid, year});
    }
}

DemoRegister::Summary Generator::run() {
    const int total = std::max(0, m_options.positions);
    const int villages = std::clamp(m_options.localities, 1, static_cast<int>(kVillages.size()));
    const int perVolume = std::max(1, m_options.positionsPerVolume);

    // Mostly households of the villages; a few of people from elsewhere and of firms.
    const int byType[4] = {0, std::max(1, total / 10), std::max(1, total / 20), std::max(1, total / 33)};
    QList<int> counts = {total - byType[1] - byType[2] - byType[3], byType[1], byType[2], byType[3]};
    if (total < 4)
        counts = {total, 0, 0, 0};

    // The positions of a type are shared among the villages, the first villages being the larger.
    QList<std::array<int, 3>> plan; // village, type, positions
    for (int t = 0; t < 4; ++t) {
        int left = counts[t];
        for (int v = 0; v < villages; ++v) {
            const int share =
                v == villages - 1 ? left : std::min(left, counts[t] * (villages - v) * 2 / (villages * (villages + 1)));
            if (share > 0)
                plan << std::array<int, 3>{v, t + 1, share};
            left -= share;
        }
    }
    int volumes = 0;
    for (const auto& [v, t, n] : plan)
        volumes += (n + perVolume - 1) / perVolume;

    const qint64 firstIdvol = Settings::PeekId("IDVOL");
    const qint64 firstIdid = Settings::PeekId("IDID");
    Settings::SetId("IDVOL", firstIdvol + volumes);
    Settings::SetId("IDID", firstIdid + total);

    qint64 idvol = firstIdvol;
    qint64 idid = firstIdid;
    QList<qint64> widowed; // households whose head changes during the period
    for (const auto& [village, tipra, n] : plan) {
        for (int i = 0, volum = 0; i < n; ++i) {
            const int poz = 1 + i % perVolume;
            if (poz == 1)
                insertVolume(idvol++, village, tipra, ++volum);
            QList<Person> members = household();
            if (tipra >= 3)
                members = {members.first()}; // a firm's chapter 1 holds its legal representative
            insertPosition(idid, idvol - 1, village, tipra, poz, members);
            insertMembers(idid, members);
            if (tipra >= 3)
                identifyEntity(idid, village, tipra, members.first());
            else if (members.size() > 1 && members.at(1).denum == Kinship::Spouse && chance(1))
                widowed << idid;
            ++idid;
        }
    }

    // The members are the same in every year; the other chapters start empty.
    const QString cap1 = Schema::Cap1Columns;
    const QString cap1Values = QString(cap1).replace(QStringLiteral("ANUL"), QStringLiteral("?"));
    for (int year : RegisterPeriod::years()) {
        if (year != RegisterPeriod::FirstYear)
            m_db.exec(QStringLiteral("INSERT INTO CAP1 (%1) SELECT %2 FROM CAP1 WHERE ANUL = ? AND IDID >= ?")
                          .arg(cap1, cap1Values),
                      {year, RegisterPeriod::FirstYear, firstIdid});
    }
    // The numeric chapters with values are written filled below, not first empty.
    EmptyChapters::create(m_db, "SELECT IDID FROM IDENTIFICARE WHERE IDID >= ?", {firstIdid},
                          EmptyChapters::Members::Skip, DemoChapters::tables());
    {
        DemoChapters chapters(m_db, m_random);
        Cursor c = m_db.query(QStringLiteral("SELECT I.IDID, V.TIPRA FROM IDENTIFICARE I JOIN VOLUME V "
                                             "ON V.IDVOL = I.IDVOL WHERE I.IDID >= ? ORDER BY I.IDID"),
                              {firstIdid});
        while (c.next())
            chapters.position(c.integer(QStringLiteral("IDID")), static_cast<int>(c.integer(QStringLiteral("TIPRA"))));
        chapters.finish();
    }
    for (qint64 household : std::as_const(widowed))
        changeHead(household);
    return {volumes, total, m_members};
}

} // namespace

bool DemoRegister::fillTownHall() {
    AdminSettings town = AdminSettings::load();
    if (!town.Comuna.trimmed().isEmpty())
        return false;
    // The commune takes its name from its first village, where the town hall would be.
    town.Comuna = QString::fromLatin1(kVillages.front().name);
    town.Judet = static_cast<int>(AdminSettings::Counties().indexOf(QString::fromLatin1(kCounty)));
    town.TipLoc = 0; // COMUNA
    town.save();
    return true;
}

int DemoRegister::cnpCheckDigit(const QString& first12) {
    return CnpCheck::checkDigit(first12);
}

namespace {

// The garden of chapter 2a (row 09, as the parcels left it) is sown with vegetables in chapter 4c,
// so the two chapters agree as the save of 4c asks.
void sowGardens(Database& db) {
    const ChapterLayout& land = *ChapterLayout::named(QStringLiteral("2a"));
    const ChapterLayout& garden = *ChapterLayout::named(QStringLiteral("4c"));
    const QString gardenRow = QStringLiteral("09"), landColumn = QStringLiteral("LOC");
    const QString sownRow = QStringLiteral("02"), sownColumn = QStringLiteral("S");
    for (int year : RegisterPeriod::years()) {
        QHash<qint64, qint64> gardens;
        for (const auto& [idid, values] : ChapterStore::loadYear(db, year, land))
            gardens.insert(idid, values.number(gardenRow, landColumn));
        QList<QPair<qint64, ChapterValues>> sown;
        for (auto& [idid, values] : ChapterStore::loadYear(db, year, garden)) {
            const qint64 m2 = gardens.value(idid);
            if (m2 == 0)
                continue;
            values.setNumber(sownRow, sownColumn, m2 * 100); // square metres in hundredths
            ChapterRules::apply(values, ChapterEdit::at(garden, sownRow, sownColumn));
            sown << qMakePair(idid, values);
        }
        ChapterStore::updateMany(db, garden, sown);
    }
}

} // namespace

DemoRegister::Summary DemoRegister::generate(Database& db, const Options& options) {
    if (db.scalar("SELECT 1 FROM VOLUME").isValid() || db.scalar("SELECT 1 FROM IDENTIFICARE").isValid())
        throw DbError(QStringLiteral("Registrul demonstrativ se face numai intr-o baza de date goala."));
    // The register is written in one transaction far larger than the engine's page cache, which
    // would otherwise be spilled (journal written and synced) over and over; as a restore does.
    const QVariant cache = db.scalar(QStringLiteral("PRAGMA cache_size"));
    if (cache.isValid())
        db.exec(QStringLiteral("PRAGMA cache_size=-131072"));
    struct RestoreCache {
        Database& db;
        QVariant cache;
        ~RestoreCache() {
            if (cache.isValid()) {
                try {
                    db.exec(QStringLiteral("PRAGMA cache_size=%1").arg(cache.toLongLong()));
                } catch (...) { // the register is written; only the cache stays larger
                }
            }
        }
    } restoreCache{db, cache};
    Database::Transaction tx(db);
    Generator generator(db, options);
    const Summary summary = generator.run();
    DemoParcels::add(db, options.seed);
    sowGardens(db);
    tx.commit();
    return summary;
}
