#include "support/LawTexts.h"

#include "app/AppState.h"
#include "app/Platform.h"
#include "support/PdfExport.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QTextDocument>

const QList<LawText>& LawTexts::all() {
    // Titles are given only where they are certain; the others are named by kind, number and date
    // as the menu gives them.
    static const QList<LawText> laws = {
        {QStringLiteral("Pop1"), QStringLiteral("HG 175/2007"), QStringLiteral("Hotărârea Guvernului nr. 175/2007")},
        {QStringLiteral("Pop2"), QStringLiteral("Ordinul 344/2007"), QStringLiteral("Ordinul nr. 344/2007")},
        {QStringLiteral("Pop3"), QStringLiteral("Ordinul 431/2008"), QStringLiteral("Ordinul nr. 431/2008")},
        {QStringLiteral("Pop4"), QStringLiteral("OG 28/2008 *Actualizata*"),
         QStringLiteral("Ordonanța Guvernului nr. 28/2008 privind registrul agricol, în forma actualizată")},
        {QStringLiteral("Pop5"), QStringLiteral("Legea 98/2009"),
         QStringLiteral("Legea nr. 98/2009 pentru aprobarea Ordonanței Guvernului nr. 28/2008 privind registrul "
                        "agricol")},
        {QStringLiteral("Pop6"), QStringLiteral("HG 1632/29.12.2009"),
         QStringLiteral("Hotărârea Guvernului nr. 1632 din 29 decembrie 2009 privind registrul agricol pentru "
                        "perioada 2010-2014")},
        {QStringLiteral("Pop7"), QStringLiteral("Ordinul 153/06.07.2010"),
         QStringLiteral("Ordinul nr. 153 din 6 iulie 2010")},
    };
    return laws;
}

QString LawTexts::officialPath(const LawText& law) {
    return AppState::current().ProgramDir + '/' + law.item + QStringLiteral(".pdf");
}

QString LawTexts::generatedPath(const LawText& law) {
    return AppState::current().WindowsDir + QStringLiteral("/Temp/TmpVM/") + law.item + QStringLiteral(".pdf");
}

bool LawTexts::writeNotice(const LawText& law, const QString& path) {
    const QString official = QDir::toNativeSeparators(officialPath(law));
    const QString html =
        QStringLiteral("<h1>%1</h1>"
                       "<p style='font-size:14pt'><b>%2</b></p>"
                       "<p>Programul Velmora nu conține textul oficial al acestui act normativ.</p>"
                       "<p>Textul oficial, în forma în vigoare și cu toate modificările, este publicat pe portalul "
                       "legislativ național al Ministerului Justiției, <b>https://legislatie.just.ro</b>, unde îl "
                       "găsiți căutând după felul actului, număr și an. Actele normative se publică în "
                       "Monitorul Oficial al României, Partea I.</p>"
                       "<p>Ca meniul „Legislatie” să deschidă chiar textul oficial, administratorul salvează "
                       "fișierul PDF al actului în dosarul programului, cu numele:</p>"
                       "<p style='margin-left:20px'><b>%3</b></p>"
                       "<p>Programul deschide de atunci acel fișier și nu îl șterge. Pagina de față este făcută de "
                       "program la cerere și se șterge la închiderea lui.</p>")
            .arg(law.caption.toHtmlEscaped(), law.act.toHtmlEscaped(), official.toHtmlEscaped());
    QTextDocument document;
    document.setDefaultFont(PdfExport::textFont(11));
    document.setHtml(html);
    return PdfExport::write(document, path, law.caption);
}

CommandOutcome LawTexts::OpenLaw(int index, bool open) {
    if (index < 0 || index >= all().size())
        return CommandOutcome::declined();
    const LawText& law = all().at(index);
    QString file = officialPath(law);
    if (!QFileInfo::exists(file)) {
        file = generatedPath(law);
        // Written when missing: a notice deleted by hand is made again; one still open in a reader stays.
        if (!QFileInfo::exists(file) && !writeNotice(law, file))
            return CommandOutcome::failure(UserMessage::box(
                MessageKind::Error, law.caption,
                QStringLiteral("Nu am putut scrie fisierul\r%1\rVerificati daca discul nu este plin si daca "
                               "dosarul se poate scrie, apoi incercati din nou.")
                    .arg(QDir::toNativeSeparators(file))));
    }
    if (open)
        Platform::ShellOpen(file);
    return CommandOutcome::success({}, file);
}
