#pragma once

#include "editor/BulkRecalc.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The positions a bulk recalculation runs on, chosen by locality, register type, volume and
// position number as the four lists of the dialog show them; "* indiferent *" (or no choice)
// in a list means any.
struct RecalcSelection {
    static const QString Any; // "* indiferent *"

    QString localit;
    QString tipra;
    QString volum;
    QString poz;

    // The dialog's lists, each with "* indiferent *" first: the localities and the volume
    // numbers of all volumes, the position numbers of all positions.
    static QStringList localities(Database& db);
    static QStringList volumes(Database& db);
    static QStringList positions(Database& db);

    // The chosen positions, by locality, type, volume and position.
    QList<qint64> idids(Database& db) const;

    // "Cap.2a)", "Cap.3" or both joined by " si ".
    static QString chaptersText(BulkRecalc::Chapters chapters);
    // The action log's line for a run.
    QString logText(BulkRecalc::Chapters chapters) const;
};
