#pragma once

#include "app/CommandOutcome.h"
#include "app/UserMessage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The certificate types: a row of ADEVERINTE (name, default purpose) and a model file made from
// the base model "Adv.rtf" of the data folder when the type is defined, which the user may then
// rearrange in the word processor.
class CertificateTypes {
public:
    CertificateTypes() = delete;

    struct Type {
        qint64 id = 0;
        QString name;    // in capitals
        QString purpose; // "Prezenta serveste la"
    };

    // What the definition dialog gathers.
    struct Definition {
        QString name;
        QString purpose;
        double duty = 0;  // stamp duty in lei
        QList<int> boxes; // the ticked boxes, 1 .. 22
    };

    static constexpr int Boxes = 22;
    // The boxes' captions in the definition dialog, 1 .. 22.
    static const QStringList& boxCaptions();
    // The content paragraph a ticked box puts in a model: its title, ": " and its placeholder
    // ("Terenuri aflate in proprietate: [Cap2a]").
    static QString content(int box);

    static QString basePath();           // <data>/Adv.rtf
    static QString modelPath(qint64 id); // <data>/ModAdev<id>.rtf
    // Writes the built-in base model when it is missing; false when it cannot be written.
    static bool ensureBaseModel();

    // All types, by name.
    static QList<Type> all(Database& db);
    static std::optional<Type> find(Database& db, const QString& name);

    // The definition's check: a balloon at the control that is wrong; none when it may be kept.
    // The texts come back cleaned (the name in capitals).
    static std::optional<UserMessage> check(Definition& d, const QStringList& existing);
    // Writes the model of a definition from the base model to `target`, atomically. False with
    // the reason in `error`.
    static bool writeModel(const Definition& d, const QString& target, QString* error = nullptr);
    // Defines a type: a new IDADEV, its row and its model. The outcome names the type's model.
    static CommandOutcome define(Database& db, const Definition& d);
    // Deletes the type's model and its rows, after the user agreed.
    static CommandOutcome remove(Database& db, const QString& name, const Ask& ask);
    // The help on writing models, written to a scratch "HelpModel<n>.rtf"; empty when no scratch
    // name can be had.
    static QString writeHelp();
    // Deletes the edited base model after the user agreed, so the built-in one is written again.
    static CommandOutcome resetBaseModel(const Ask& ask);
};
