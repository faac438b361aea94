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
        {QStringLiteral("Pop1.pdf"), F::Program, QStringLiteral(":/laws/Pop1.pdf"), false},
        {QStringLiteral("Pop2.pdf"), F::Program, QStringLiteral(":/laws/Pop2.pdf"), false},
        {QStringLiteral("Pop3.pdf"), F::Program, QStringLiteral(":/laws/Pop3.pdf"), false},
        {QStringLiteral("Pop4.pdf"), F::Program, QStringLiteral(":/laws/Pop4.pdf"), false},
        {QStringLiteral("Pop5.pdf"), F::Program, QStringLiteral(":/laws/Pop5.pdf"), false},
        {QStringLiteral("Pop6.pdf"), F::Program, QStringLiteral(":/laws/Pop6.pdf"), false},
        {QStringLiteral("Pop7.pdf"), F::Program, QStringLiteral(":/laws/Pop7.pdf"), false},
        {QStringLiteral("Manual.pdf"), F::Program, QStringLiteral(":/manual/Manual.pdf"), true},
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
