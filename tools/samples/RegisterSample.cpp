// The printed register's sample and its templates:
//
//   register_sample --templates DIR   writes RAModel.rtf and RAModel2Pag.rtf (the built-in templates)
//   register_sample OUT_DIR           writes Registru.rtf: the first position of the demo register
//                                     with the most parcels, on the whole form

#include "documents/RegisterPrint.h"
#include "documents/RegisterTemplate.h"
#include "households/DemoRegister.h"
#include "register/Navigation.h"
#include "store/Database.h"
#include "tools/samples/SampleRegister.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream err(stderr);

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    err << path << ": " << f.errorString() << Qt::endl;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--templates")) {
        const QDir dir(args[1]);
        for (bool twoPages : {false, true})
            if (!writeFile(dir.filePath(RegisterTemplate::fileName(twoPages)), RegisterTemplate::generate(twoPages)))
                return 1;
        return 0;
    }
    if (args.size() != 1) {
        err << "Utilizare: register_sample --templates DIR | register_sample OUT_DIR" << Qt::endl;
        return 2;
    }
    const QString out = QDir(args[0]).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir tmp;
    std::unique_ptr<Database> opened;
    SampleRegister::openDemo(tmp, opened, 60, 60);
    Database& db = *opened;

    // The household of the first volume with the most parcels in 2012, so the alonja shows too.
    const QString localit = Navigation::localities(db).value(0);
    const qint64 tipra = Navigation::registerTypes(db, localit).value(0);
    const qint64 volum = Navigation::volumes(db, localit, tipra).value(0);
    Cursor c = db.query(QStringLiteral("SELECT I.POZ, COUNT(P.RAND) AS N FROM IDENTIFICARE I JOIN VOLUME V ON "
                                       "I.IDVOL = V.IDVOL LEFT JOIN CAP2B P ON P.IDID = I.IDID AND P.ANUL = 2012 "
                                       "WHERE V.LOCALIT = ? AND V.TIPRA = ? AND V.VOLUM = ? GROUP BY I.POZ "
                                       "ORDER BY N DESC, I.POZ LIMIT 1"),
                        {localit, tipra, volum});
    if (!c.next()) {
        err << "registrul demonstrativ nu are pozitii" << Qt::endl;
        return 1;
    }
    RegisterPrintChoices choices;
    choices.localit = localit;
    choices.tipra = tipra;
    choices.volum = volum;
    choices.poz = c.integer(QStringLiteral("POZ"));
    choices.year = 2012;
    choices.alonja = 10;
    const CommandOutcome done = RegisterPrint::PrintPosition(db, choices, out + QStringLiteral("/Registru.rtf"), false);
    if (!done.done) {
        err << done.message.text << Qt::endl;
        return 1;
    }
    return 0;
}
