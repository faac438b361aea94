#pragma once

#include "households/ParcelCriteria.h"
#include "households/ParcelListRow.h"

#include <QList>
#include <QStringList>
#include <functional>

class Database;

// The parcel and title lists: every chapter-2b parcel of a year in all volumes, with its owner,
// deed and lessee; narrowed by criteria, sorted by a column, counted and summed. Reads only.
class ParcelList {
public:
    // The columns the list shows, in the grid's order.
    enum Column {
        Localit,
        Tipra,
        Volum,
        Poz,
        Rol,
        Nume1,
        Tarla,
        NrTarla,
        NrParc,
        Categs,
        SupIn,
        SupEx,
        Arendat,
        ActData,
        ActNr,
        NrCad,
        BlocF,
        VecN,
        VecS,
        VecE,
        VecV,
        ColumnCount
    };

    // Progress of the build: the stage's text, done of total.
    using Progress = std::function<void(const QString& stage, int done, int total)>;

    // The parcels of the year; those of cancelled positions are left out. Numbered in build
    // order: persons (types 1 and 2), then the legal entities of type 3, then of type 4.
    static QList<ParcelListRow> build(Database& db, int year, const Progress& progress = {});

    // The rows that meet the criteria, sorted by `column` (-1: locality, type, volume, position,
    // tarla and its number). Ties keep that order.
    static QList<ParcelListRow> shown(const QList<ParcelListRow>& all, const ParcelCriteria& criteria, int column = -1);

    // The distinct non-blank texts of a column, sorted, for a criterion's list.
    static QStringList distinct(const QList<ParcelListRow>& rows, QString ParcelListRow::*field);

    // Square metres inside and outside the built-up area, together.
    static qint64 totalArea(const QList<ParcelListRow>& rows);
    // Square metres as hectares, "0.0000".
    static QString hectares(qint64 squareMetres);
    // A row's value in a column as the list shows it.
    static QVariant display(const ParcelListRow& row, int column);
};
