#include "households/Kinship.h"

const QString Kinship::Head = QStringLiteral("cap de gospodarie");
const QString Kinship::Spouse = QStringLiteral("sot/sotie");
const QString Kinship::NotRelated = QStringLiteral("neinrudit");

const QStringList& Kinship::Names() {
    static const QStringList names = {Head,
                                      "sot/sotie",
                                      "fiu/fiica",
                                      "frate/sora",
                                      "ginere/nora",
                                      "mama/tata",
                                      "nepot/nepoata",
                                      "socru/soacra",
                                      "stranepot/stranepoata",
                                      "unchi/matusa",
                                      "var/vara",
                                      "alte rude",
                                      "concubin/concubina",
                                      NotRelated};
    return names;
}

int Kinship::RelationCode(const QString& text) {
    const qsizetype i = Names().indexOf(text);
    if (i < 0)
        return 0;
    if (i <= 2)
        return static_cast<int>(i) + 1;
    return i <= 11 ? 4 : 5;
}
