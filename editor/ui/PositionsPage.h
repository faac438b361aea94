#pragma once

#include "app/CommandOutcome.h"
#include "app/VolumeKey.h"
#include "app/commands/CommandTable.h"
#include "editor/RecordSelection.h"
#include "editor/RerunGuard.h"
#include "editor/ui/RecordPage.h"

#include <QHash>
#include <functional>

class Database;
class PositionsModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TOpisOrd;

// Page 1 of the record window: the volume selectors, the list of the volume's positions, which is
// the window's navigation, and the list's commands from the command table (volumes, positions,
// the person search, the register index and the certificate).
class PositionsPage : public RecordPage, public RecordList {
    Q_OBJECT
public:
    explicit PositionsPage(Database& db, QWidget* parent = nullptr);

    void load(const PositionRow* position, int year) override;
    void setReadOnly(bool readOnly) override;
    bool followsEveryMove() const override { return true; }
    RecordList* list() override { return this; }

    // A command of the list: what it does with the selection, and where the list goes afterwards.
    // A command the table lists without an action stays disabled.
    using Action = std::function<CommandOutcome(const RecordSelection&)>;
    void setAction(CommandId command, Action action);

    const PositionRow* currentPosition() const override;
    int currentRow() const override;
    int rowCount() const override;
    void moveTo(int row) override;
    void restart() override;
    void refresh() override;
    bool locate(qint64 idid) override;
    void clear() override;

    RecordSelection selection() const;
    PositionsModel* model() const { return m_model; }
    int year() const { return m_year; }
    void GoToVolume(const QString& localit, const QString& tipra, const QString& volum);
    void GoToVolume(const VolumeKey& volume);
    // Makes a listed position current; false when the list does not hold it.
    bool locateIdid(qint64 idid);
    bool locatePoz(qint64 poz);
    // Applies a finished command: the list goes to the volume and position it names, then its
    // message is shown.
    void applyResult(const CommandOutcome& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FiltruCombo(QComboBox* sender);
    void fillCombo(QComboBox* combo, const QStringList& items, const QString& select);
    void run(CommandId command);
    bool offered(CommandId command) const;
    void updateCommands();
    CommandOutcome exportIndex();
    CommandOutcome certificate();

    Database& m_db;
    PositionsModel* m_model = nullptr;
    TOpisOrd* m_ordering = nullptr;
    QComboBox* LocalitC = nullptr;
    QComboBox* TipRAC = nullptr;
    QComboBox* VolumC = nullptr;
    QTableView* SMDBGrid3 = nullptr;
    QHash<int, QPushButton*> m_buttons; // by command
    QHash<int, Action> m_actions;       // by command
    QList<QLabel*> m_captions;          // "Volum:" and "Pozitie:"
    RerunGuard m_refreshes;
    int m_year = 0;
    bool m_refilling = false; // the selector lists are being refilled
    bool m_opening = false;   // the list is being reloaded: one move is told at the end
};
