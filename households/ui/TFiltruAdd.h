#pragma once

#include "app/ui/FormDialog.h"

#include <functional>

class QComboBox;
class QLabel;
class TNumericF;

// The condition dialog ("Adaugare Conditie"): a chapter, one of its rows and columns, and the
// least and most the cell may hold. Created once and reused.
class TFiltruAdd : public FormDialog {
    Q_OBJECT
public:
    explicit TFiltruAdd(QWidget* parent = nullptr);

    // The row captions of a chapter's grid ("2A", "10B"...), in order; given by the record
    // window's chapter layouts.
    using RowCaptions = std::function<QStringList(const QString& chapterCode)>;
    void setRowCaptions(RowCaptions captions) { m_rowCaptions = std::move(captions); }

    // Modal; true when "&Am ales" accepted the condition. The chapter chosen last is kept.
    bool AskCondition();

    QString chapterEntry() const;
    int rowNumber() const;    // list index + 1
    int columnNumber() const; // list index + 1
    QString rowText() const;
    double minim() const;
    double maxim() const;

private:
    void CapitolChange();
    void MemoButClick();

    QComboBox* Capitol = nullptr;
    QComboBox* Rand = nullptr;
    QComboBox* Coloana = nullptr;
    TNumericF* Minim = nullptr;
    TNumericF* Maxim = nullptr;
    QLabel* UM1 = nullptr;
    QLabel* UM2 = nullptr;
    RowCaptions m_rowCaptions;
};
