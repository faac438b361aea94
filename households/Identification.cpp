#include "households/Identification.h"

#include "app/AdminSettings.h"
#include "app/AppState.h"
#include "app/MainRules.h"
#include "app/TextFormat.h"
#include "app/Validators.h"
#include "households/CnpCheck.h"
#include "households/ComposedName.h"
#include "store/Database.h"

namespace {

QStringList distinct(Database& db, const QString& column) {
    QStringList list;
    Cursor c = db.query(QStringLiteral("SELECT DISTINCT %1 FROM IDENTIFICARE WHERE TRIM(COALESCE(%1, '')) <> '' "
                                       "ORDER BY %1")
                            .arg(column));
    while (c.next())
        list << c.text(column);
    return list;
}

QList<LocalityCode> localityCodes(Database& db, const QString& loc, const QString& siruta) {
    QList<LocalityCode> list;
    Cursor c = db.query(QStringLiteral("SELECT %1, %2 FROM IDENTIFICARE GROUP BY %1, %2 ORDER BY %1").arg(loc, siruta));
    while (c.next())
        list << LocalityCode{c.text(loc), c.text(siruta)};
    return list;
}

void derive(IdentificationInput& v) {
    v.sex = CnpCheck::GetSex(v.cnp) == QLatin1String("feminin") ? QStringLiteral("F") : QStringLiteral("M");
    v.datan = CnpCheck::GetNascutLa(v.cnp);
}

} // namespace

IdentificationSetup Identification::load(Database& db, qint64 idid, int year) {
    IdentificationSetup s;
    Cursor c = db.query("SELECT I.*, V.LOCALIT AS VLOCALIT, V.TIPRA AS VTIPRA, V.SIRUTA AS VSIRUTA "
                        "FROM IDENTIFICARE I, VOLUME V WHERE I.IDID = ? AND V.IDVOL = I.IDVOL",
                        {idid});
    if (!c.next())
        return s;
    s.found = true;
    IdentificationInput& v = s.values;
    v.tipra = static_cast<int>(c.integer("VTIPRA"));
    for (const QString& control : IdentificationInput::controls(v.tipra))
        v.set(control, c.text(control.toUpper()));

    const AdminSettings admin = AdminSettings::load();
    s.counties = AdminSettings::Counties();
    s.county = s.counties.value(admin.Judet);

    const bool household = v.tipra <= 2;
    if (household) {
        for (const char* col : {"Strada1", "Etaj1"})
            s.lists.insert(col, distinct(db, QString(col).toUpper()));
        if (v.tipra == 2)
            for (const char* col : {"Loc2", "Strada2", "Etaj2"})
                s.lists.insert(col, distinct(db, QString(col).toUpper()));
        s.codes.insert("Loc2", localityCodes(db, "LOC2", "SIRUTA2"));
        v.cnp = v.field("CNP1");
        derive(v);
    } else {
        for (const char* col : {"Loc3", "Strada3", "Etaj3", "EtajR"})
            s.lists.insert(col, distinct(db, QString(col).toUpper()));
        if (v.tipra == 4)
            s.lists.insert("Etaj4", distinct(db, "ETAJ4"));
        s.codes.insert("Loc3", localityCodes(db, "LOC3", "SIRUTA3"));
        s.codes.insert("LocR", localityCodes(db, "LOCR", "SIRUTAR"));
        const QString seat = v.tipra == 3 ? QStringLiteral("3") : QStringLiteral("4");
        v.set("Jud" + seat, s.county);
        if (v.field("Loc" + seat).trimmed().isEmpty())
            v.set("Loc" + seat, c.text("VLOCALIT"));
        if (v.tipra == 3 && v.field("Siruta3").trimmed().isEmpty())
            v.set("Siruta3", c.text("VSIRUTA"));
    }

    Cursor p = db.query("SELECT CNP, NUME, INIT, PRENUME, DECEDAT, CODSEX, DATAN FROM CAP1 "
                        "WHERE IDID = ? AND RAND = ? AND ANUL = ?",
                        {idid, personRow(db, idid, year), year});
    if (p.next()) {
        if (!household) {
            v.cnp = p.text("CNP");
            derive(v);
        } else if (!p.text("CNP").trimmed().isEmpty()) {
            // The dialog shows and saves the head's own code, so it can never give the head
            // another person's code; the position's copy is used only while the row has none.
            v.set("CNP1", p.text("CNP"));
            v.cnp = v.field("CNP1");
            derive(v);
        }
        v.nume = p.text("NUME");
        v.init = p.text("INIT");
        v.prenume = p.text("PRENUME");
        v.sex = p.text("CODSEX") == QLatin1String("1") ? QStringLiteral("M") : QStringLiteral("F");
        v.datan = p.date("DATAN");
        v.decedat = p.text("DECEDAT") == QLatin1String("DA") ? QStringLiteral("DA") : QStringLiteral("NU");
    }
    return s;
}

int Identification::personRow(Database& db, qint64 idid, int year) {
    const QVariant rand = db.scalar("SELECT RAND FROM CAP1 WHERE IDID = ? AND ANUL = ? AND TRIM(COD) = '1' "
                                    "ORDER BY CASE WHEN DECEDAT = 'DA' THEN 1 ELSE 0 END, RAND",
                                    {idid, year});
    return rand.isValid() ? rand.toInt() : 1;
}

QString Identification::sirutaFor(const QList<LocalityCode>& codes, const QString& locality) {
    const QString text = TextFormat::CleanText(locality);
    if (text.isEmpty())
        return {};
    for (const LocalityCode& l : codes)
        if (l.locality == text)
            return l.siruta;
    return {};
}

CommandOutcome Identification::save(Database& db, qint64 idid, int year, const IdentificationInput& in) {
    if (const auto refusal = MainRules::roCheck(QStringLiteral("Date de identificare")))
        return CommandOutcome::refused(*refusal);
    const bool household = in.tipra <= 2;
    RowValues values;
    values << qMakePair(QString(household ? "NUME1" : "NUMER"), QVariant(ComposedName(in.nume, in.init, in.prenume)));
    for (const QString& control : IdentificationInput::controls(in.tipra))
        values << qMakePair(control.toUpper(), QVariant(in.field(control)));

    Database::Transaction tx(db);
    const int rand = personRow(db, idid, year);
    db.update("IDENTIFICARE", values, "IDID = ?", {idid});
    db.update("CAP1",
              {{"NUME", in.nume},
               {"PRENUME", in.prenume},
               {"INIT", in.init},
               {"CNP", household ? in.field("CNP1") : in.cnp},
               {"CODSEX", in.sex == QLatin1String("F") ? "2" : "1"},
               {"DATAN", in.datan.isValid() ? QVariant(in.datan.toString(Qt::ISODate)) : QVariant()},
               {"DECEDAT", in.decedat}},
              "IDID = ? AND RAND = ? AND ANUL = ?", {idid, rand, year});
    tx.commit();
    CommandOutcome r;
    r.done = true;
    r.idid = idid;
    return r;
}

bool IdentificationRules::isIdentificationCode(const QString& code) {
    return code.isEmpty() || CnpCheck::GetCorect(code) || Validators::IsValidCUI(code);
}

RuleResult IdentificationRules::check(Database& db, IdentificationInput& in, qint64 idid, int year, const Ask& ask) {
    using R = RuleResult;
    const QString notACode = QStringLiteral("Asta nu e nici CNP, nici CUI!");
    for (const QString& control : IdentificationInput::controls(in.tipra))
        in.set(control, TextFormat::CleanText(in.field(control)));
    in.nume = TextFormat::CleanText(in.nume);
    in.init = TextFormat::CleanText(in.init);
    in.prenume = TextFormat::CapitalizeWords(in.prenume);

    if (in.tipra <= 2) {
        const QString code = in.field("CNP1");
        in.cnp = code;
        if (!isIdentificationCode(code))
            return R::refused(UserMessage::hint("CNP1", notACode));
        if (!code.isEmpty()) {
            Cursor c = db.query("SELECT C.NUME, C.INIT, C.PRENUME, I.POZ, V.LOCALIT, V.TIPRA, V.VOLUM "
                                "FROM CAP1 C, IDENTIFICARE I, VOLUME V WHERE C.CNP = ? AND C.ANUL = ? "
                                "AND NOT (C.IDID = ? AND C.RAND = ?) AND I.IDID = C.IDID AND V.IDVOL = I.IDVOL",
                                {code, year, idid, Identification::personRow(db, idid, year)});
            if (c.next() && !c.text("LOCALIT").trimmed().isEmpty()) {
                const QString dublura = c.text("NUME") + " " + c.text("INIT") + ". " + c.text("PRENUME");
                const QString text = "CNP/CUI mai exista la " + dublura + " loc. " + c.text("LOCALIT") + ", TIP " +
                                     QString::number(c.integer("TIPRA")) + "\rvolumul " +
                                     QString::number(c.integer("VOLUM")) + " pozitia " +
                                     QString::number(c.integer("POZ")) + "!\rMemoram datele asa?";
                if (!askUser(ask, UserMessage::box(MessageKind::Warning, "Verificare CNP/CUI", text, 1 | 2)))
                    return R::declined();
            }
        }
        if (in.nume.isEmpty())
            return R::refused(UserMessage::hint("Nume1", "Lipseste Numele!"));
        if (in.prenume.isEmpty())
            return R::refused(UserMessage::hint("Prenume1", "Lipseste Prenumele!"));
        if (in.tipra == 2 && in.field("Loc2").isEmpty())
            return R::refused(UserMessage::hint("Loc2", "Lipseste Localitatea domiciliului stabil!"));
        return R::accepted();
    }

    if (!isIdentificationCode(in.field("CUIR")))
        return R::refused(UserMessage::hint("CUIR", notACode));
    if (in.field("Nume3").isEmpty())
        return R::refused(UserMessage::hint("Nume3", "Lipseste Denumirea unitatii!"));
    if (in.tipra == 4 && in.field("Nume4").isEmpty()) {
        // The subunit is most often the unit itself: its data are proposed and shown for checking.
        in.set("Nume4", in.field("Nume3"));
        in.set("Jud4", in.field("Jud3"));
        if (in.field("Loc4").isEmpty())
            in.set("Loc4", in.field("Loc3"));
        return R::declined();
    }
    return R::accepted();
}
