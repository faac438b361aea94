#include "app/ui/Pickers.h"

#include <QFileDialog>
#include <QQueue>

namespace {

QQueue<QString>& queued() {
    static QQueue<QString> answers;
    return answers;
}

} // namespace

QString Pickers::existingDirectory(QWidget* parent, const QString& title, const QString& startDir) {
    if (!queued().isEmpty())
        return queued().dequeue();
    return QFileDialog::getExistingDirectory(parent, title, startDir);
}

QString Pickers::openFileName(QWidget* parent, const QString& title, const QString& filter, const QString& startDir) {
    if (!queued().isEmpty())
        return queued().dequeue();
    return QFileDialog::getOpenFileName(parent, title, startDir, filter);
}

QString Pickers::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                              const QString& defaultSuffix, const QString& startDir) {
    if (!queued().isEmpty())
        return queued().dequeue();
    // The static helper cannot add a default suffix, so the dialog is built here.
    QFileDialog dialog(parent, title, startDir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void Pickers::queueAnswer(const QString& path) {
    queued().enqueue(path);
}

void Pickers::reset() {
    queued().clear();
}
