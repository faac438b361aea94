#include "households/PersonSearchModel.h"
#include "tests/TestRegistry.h"

#include <QTest>

namespace {

PersonEntry entry(const QString& numep, const QString& cod, const QString& decedat, const QString& nr, int poz) {
    PersonEntry p;
    p.numep = numep;
    p.cod = cod;
    p.decedat = decedat;
    p.nr = nr;
    p.poz = poz;
    p.idid = poz;
    return p;
}

} // namespace

// The search narrows the rows it showed before when a letter is added; whatever the user does,
// the rows shown must be exactly those a full pass over the loaded persons would show.
class PersonFilterTest : public QObject {
    Q_OBJECT

private slots:
    void everyStepShowsWhatAFullPassWould() {
        PersonSearchModel persons;
        persons.setPersons({entry("ABCA ION", "1", "NU", "12", 4), entry("ABCESCU DAN", "1", "NU", "120", 5),
                            entry("ABCESCU ILIE", "3", "NU", "120", 5), entry("ABCA MARIA", "2", "DA", "12", 4),
                            entry("ABD VASILE", "1", "NU", "7", 1), entry("BRAD ANA", "4", "NU", "12", 2)});
        PersonFilterModel filter;
        filter.setSourcePersons(&persons);

        QList<PersonFilter> steps;
        PersonFilter f;
        for (const char* typed : {"A", "AB", "ABC", "ABCE", "ABC", "AB", ""}) {
            f.numeP = typed;
            steps << f;
        }
        f.withDeceased = true;
        steps << f;
        f.numeP = "ABCA";
        steps << f;
        f.withDeceased = false;
        steps << f;
        f.numeP.clear();
        f.onlyHeads = true;
        steps << f;
        f.onlyHeads = false;
        f.nr = "12";
        steps << f;
        f.nr = "120";
        steps << f;
        f.nr = "1";
        steps << f;

        for (const PersonFilter& step : steps) {
            filter.setFilter(step);
            QStringList shown, expected;
            for (int r = 0; r < filter.rowCount(); ++r)
                shown << filter.person(r).numep;
            for (const PersonEntry& p : persons.persons())
                if (step.accepts(p))
                    expected << p.numep;
            QCOMPARE(shown, expected);
        }

        // Sorting by position keeps the filter and orders numbers as numbers.
        filter.setFilter({});
        filter.sort(PersonSearchModel::Poz);
        QStringList byPosition;
        for (int r = 0; r < filter.rowCount(); ++r)
            byPosition << QString::number(filter.person(r).poz);
        QCOMPARE(byPosition, QStringList({"1", "2", "4", "5", "5"}));
        QCOMPARE(filter.rowOfSource(3), -1); // the deceased person is hidden
    }
};

VELMORA_TEST(PersonFilterTest)
#include "PersonFilterTest.moc"
