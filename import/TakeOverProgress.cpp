#include "import/TakeOverProgress.h"

#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "store/Database.h"

#include <QStringList>

namespace {

qint64 whole(const SettingKey& key) {
    return static_cast<qint64>(key.number());
}

} // namespace

TakeOverProgress TakeOverProgress::load(Database& db) {
    TakeOverProgress p;
    p.criteriu = static_cast<int>(whole(SettingsKeys::ImportCriteriu));
    p.localit = SettingsKeys::ImportLocalit.read();
    p.tipra = whole(SettingsKeys::ImportTipra);
    p.vol = whole(SettingsKeys::ImportVol);
    p.pozPreluate = whole(SettingsKeys::ImportPozPreluate);
    const QStringList converting = SettingsKeys::ImportIdidCurent.read().split(QLatin1Char(';'));
    const qint64 idid = converting.value(0).trimmed().toLongLong();
    const qint64 taken = converting.value(1).trimmed().toLongLong();
    if (idid <= 0 || taken <= p.pozPreluate)
        return p;
    // That household got in whole or not at all; when it got in, the counters are those of its
    // volume.
    Cursor c = db.query(QStringLiteral("SELECT V.LOCALIT, V.TIPRA, V.VOLUM FROM IDENTIFICARE I JOIN VOLUME V "
                                       "ON V.IDVOL = I.IDVOL WHERE I.IDID = ?"),
                        {idid});
    if (c.next()) {
        const TakeOverProgress stored = p;
        p.localit = c.text(QStringLiteral("LOCALIT"));
        p.tipra = c.integer(QStringLiteral("TIPRA"));
        p.vol = c.integer(QStringLiteral("VOLUM"));
        p.pozPreluate = taken;
        p.save(&stored);
    }
    return p;
}

void TakeOverProgress::save(const TakeOverProgress* stored) const {
    if (!stored || stored->criteriu != criteriu)
        SettingsKeys::ImportCriteriu.write(QString::number(criteriu));
    if (!stored || stored->localit != localit)
        SettingsKeys::ImportLocalit.write(localit);
    if (!stored || stored->tipra != tipra)
        SettingsKeys::ImportTipra.write(QString::number(tipra));
    if (!stored || stored->vol != vol)
        SettingsKeys::ImportVol.write(QString::number(vol));
    if (!stored || stored->pozPreluate != pozPreluate)
        SettingsKeys::ImportPozPreluate.write(QString::number(pozPreluate));
}

void TakeOverProgress::erase() {
    Settings::EraseDbSection(SettingsKeys::ImportPozPreluate.section);
}

void TakeOverProgress::noteConverting(qint64 idid, qint64 takenWithIt) {
    SettingsKeys::ImportIdidCurent.write(QString::number(idid) + QLatin1Char(';') + QString::number(takenWithIt));
}
