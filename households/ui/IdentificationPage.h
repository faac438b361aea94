#pragma once

#include "editor/ui/RecordPage.h"

#include <QHash>

class Database;
class QLabel;
class TModiIdentif;
class TModiIdentif2;
class QPushButton;

// The identification data of the current position, in the blocks its register type shows, with
// "M&odifica Datele" below them.
class IdentificationPage : public RecordPage {
    Q_OBJECT
public:
    explicit IdentificationPage(Database& db, QWidget* parent = nullptr);

    void load(const PositionRow* position, int year) override;
    void setReadOnly(bool readOnly) override;
    // Cheap, so it follows every move instead of waiting for the moves to stop.
    bool followsEveryMove() const override { return true; }

    QPushButton* DateIdB = nullptr;

private:
    QHash<QString, QLabel*> m_values; // column -> value label
    QHash<QString, QWidget*> m_panels;
    QWidget* m_datePanel = nullptr;
    // "M&odifica Datele": the dialog of the position's register type (persons or legal entities).
    void editData();
    Database& m_db;
    const PositionRow* m_position = nullptr;
    int m_year = 0;
    TModiIdentif* m_persons = nullptr;
    TModiIdentif2* m_entities = nullptr;
};
