// Pictures of the main window's year list and of an engine error as the clerk reads it.

#include "tools/screens/ScreenTools.h"

#include "app/AppState.h"
#include "app/CommandError.h"
#include "app/ui/Present.h"
#include "app/ui/TForm3.h"
#include "store/DbError.h"
#include "store/TableCreator.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>

namespace {

bool yearListOpen(const QString& file) {
    QTemporaryDir dir;
    AppState& s = AppState::current();
    s.DataDir = s.LocalDataDir = dir.path();
    s.ReadOnlyMode = false;
    TForm3 main;
    main.setWindowTitle(QStringLiteral("Velmora  ver.1.0138"));
    main.setStatusText(QStringLiteral("Lucru local."));
    main.setYearIndex(2);
    main.unlock();
    main.setGeometry(0, 0, 1000, 260);
    main.show();
    settle(&main);
    main.Anul->showPopup();
    QWidget* popup = main.Anul->view()->window();
    settle(popup);
    // The open list is a window of its own: it is drawn over the main window where it stands.
    QImage image = main.grab().toImage().convertToFormat(QImage::Format_RGB888);
    QPainter p(&image);
    p.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - main.mapToGlobal(QPoint(0, 0)), popup->grab());
    p.end();
    main.Anul->hidePopup();
    return image.save(file, "PNG", 0);
}

bool outOfRangePosition(const QString& file) {
    QTemporaryDir dir;
    Database db(dir.path());
    TableCreator::createMissingTables(db);
    // The last number a position may have, then one more: the engine refuses the shift.
    db.insert(QStringLiteral("IDENTIFICARE"), {{QStringLiteral("IDID"), 1}, {QStringLiteral("POZ"), 999999}});
    UserMessage message;
    try {
        db.exec(QStringLiteral("UPDATE IDENTIFICARE SET POZ = POZ + 1"));
        return false;
    } catch (const DbError& e) {
        message = CommandError::messageFor(e);
    }
    return saveModal(file, [&] { Present(nullptr, message); });
}

const ScreenRegistrar yearList{"anul-deschis", "lista anilor deschisa (TForm3)", yearListOpen};
const ScreenRegistrar outOfRange{"mesaj-pozitie", "mesajul pentru un numar de pozitie prea mare", outOfRangePosition};

} // namespace
