#pragma once

#include "app/ui/FormDialog.h"

class QDateEdit;
struct CommandRequest;

// "Lista nr.persoane dupa varsta": the birth period of the persons to count. Created once; the
// dates keep the last choice. A period that ends before it begins is refused on the spot.
class TDataNSel : public FormDialog {
    Q_OBJECT
public:
    explicit TDataNSel(QWidget* parent = nullptr);

    // Shows the dialog with the focus on the first date; on "&Listeaza" the two dates go into the
    // request ("born-from", "born-to") and the answer is true.
    bool AskBirthPeriod(CommandRequest& request);
    void choicesInto(CommandRequest& request) const;

private:
    void listeazaClick();

    QDateEdit* Data0 = nullptr;
    QDateEdit* Data1 = nullptr;
};
