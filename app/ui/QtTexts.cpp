#include "app/ui/QtTexts.h"

#include <QCoreApplication>
#include <QTranslator>

void InstallQtTexts() {
    static QTranslator* texts = nullptr;
    if (texts)
        return;
    texts = new QTranslator(QCoreApplication::instance());
    if (texts->load(QStringLiteral(":/i18n/qtbase_ro.qm")))
        QCoreApplication::installTranslator(texts);
}
