/*
 * Builds and runs save dialogs that start in the documents folder. askSavePath gets its dialog
 * from saveDialog, runs it modally and turns the outcome into a path or an empty string. The
 * dialogs share one icon provider, which answers from file names and kinds alone.
 */
#include "output/print/file_dialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStyle>

namespace file_dialogs {

namespace {

// Icons and type names from a file's name and kind alone; the default
// provider reads each file's first bytes to tell its type.
class NameOnlyIcons : public QAbstractFileIconProvider
{
public:
    NameOnlyIcons()
        : m_folder(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
          m_file(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
    {
    }

    QIcon icon(IconType type) const override
    {
        return type == File ? m_file : m_folder;
    }

    QIcon icon(const QFileInfo &info) const override
    {
        return info.isDir() ? m_folder : m_file;
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Folder");
        // suffix() is the part after the last dot: "archive.tar.gz" gives "GZ File", and "README"
        // gives plain "File".
        const QString suffix = info.suffix().toUpper();
        return suffix.isEmpty() ? QStringLiteral("File") : QStringLiteral("%1 File").arg(suffix);
    }

private:
    QIcon m_folder;
    QIcon m_file;
};

NameOnlyIcons &nameOnlyIcons()
{
    // Made on first use, because its constructor needs the application's style, and kept from then
    // on, because a QFileDialog does not own its provider.
    static NameOnlyIcons icons;
    return icons;
}

} // namespace

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The empty check is needed because QDir takes an empty path as the current directory, which
    // would pass as existing.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

std::unique_ptr<QFileDialog> saveDialog(QWidget *parent, const QString &caption, const QString &fileName,
                                        const QString &filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, documentsFolder(), filter);
    // Set before the other properties, as Qt asks; the icon provider would have no effect on a
    // native dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog->setIconProvider(&nameOnlyIcons());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(fileName);
    return dialog;
}

QString askSavePath(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter)
{
    const auto dialog = saveDialog(parent, caption, fileName, filter);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

} // namespace file_dialogs
