#pragma once
#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

// The program's file dialogs. They are Qt's own dialog, never the desktop's
// (which may run inside this process), and they take icons and types from the
// names alone: nothing they list is opened. Opening and closing a database
// file would drop the locks SQLite holds on it, so a database must stay
// untouched whatever folder the person browses to. They start in the user's
// documents folder.
namespace file_dialogs {

QString documentsFolder();

// A dialog to save a file: `fileName` proposed in the documents folder, the
// files shown matching `filter` (for example "PDF files (*.pdf)").
std::unique_ptr<QFileDialog> saveDialog(QWidget *parent, const QString &caption, const QString &fileName,
                                        const QString &filter);

// The path chosen in a save dialog, or empty when the person cancelled.
QString askSavePath(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter);

} // namespace file_dialogs
