#include "app/Templates.h"

#include "app/AppState.h"
#include "app/ScratchFiles.h"

#include <QFile>

const QList<Templates::Entry>& Templates::entries() {
    using F = Folder;
    static const QList<Entry> list = {
        {QStringLiteral("ico1.ico"), F::Program, QStringLiteral(":/resources/ico1.ico"), false},
        {QStringLiteral("ModelOpis.xlsx"), F::Data, QStringLiteral(":/templates/ModelOpis.xlsx"), false},
        {QStringLiteral("EviPop.xlsx"), F::Data, QStringLiteral(":/templates/EviPop.xlsx"), false},
        {QStringLiteral("Alonja.xlsx"), F::Data, QStringLiteral(":/templates/Alonja.xlsx"), false},
        {QStringLiteral("Adv.rtf"), F::Data, QStringLiteral(":/templates/Adv.rtf"), false},
        {QStringLiteral("ModelTotal.xlsx"), F::Data, QStringLiteral(":/templates/ModelTotal.xlsx"), true},
        {QStringLiteral("RapC1.xlsx"), F::Data, QStringLiteral(":/templates/RapC1.xlsx"), false},
        {QStringLiteral("RapC2b.xlsx"), F::Data, QStringLiteral(":/templates/RapC2b.xlsx"), false},
    };
    return list;
}

QString Templates::pathOf(const Entry& e) {
    const AppState& s = AppState::current();
    return (e.folder == Folder::Program ? s.ProgramDir : s.DataDir) + '/' + e.file;
}

void Templates::ExtractTemplates() {
    for (const Entry& e : entries()) {
        if (!QFile::exists(e.resource))
            continue; // not built into this edition yet
        const QString path = pathOf(e);
        if (QFile::exists(path)) {
            if (!e.always || !QFile::remove(path))
                continue;
        }
        ScratchFiles::ExtractResource(e.resource, path);
    }
}
