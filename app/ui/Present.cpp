#include "app/ui/Present.h"

#include "app/ui/BalloonHint.h"
#include "app/ui/Mesaj.h"

#include <QWidget>

QWidget* FieldControl(QWidget* window, const QString& field) {
    if (!window || field.isEmpty())
        return nullptr;
    if (window->objectName() == field)
        return window;
    return window->findChild<QWidget*>(field);
}

int Present(QWidget* window, const UserMessage& message) {
    if (message.isEmpty())
        return MesajResultOK;
    if (message.isHint()) {
        QWidget* control = FieldControl(window, message.field);
        QString text = message.text;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        ShowProblemHint(text, control ? control : window);
        return MesajResultOK;
    }
    return Mesaj(message.title, message.text, message.buttons, static_cast<int>(message.kind));
}

bool AskMesaj(const UserMessage& question) {
    return Mesaj(question.title, question.text, MesajDa | MesajNu, static_cast<int>(question.kind)) == MesajResultDa;
}
