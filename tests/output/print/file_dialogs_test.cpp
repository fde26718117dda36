#include "output/print/file_dialogs.h"
#include "output/print/output_prompts.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The program's save dialogs start in the documents folder with the proposed
// name, whatever folder the proposal came from (the data folder, for one).
class FileDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void thePdfDialogStartsInTheDocumentsFolder()
    {
        QTemporaryDir dataFolder;
        QString offered;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(QDir(dialog->directory()), QDir(file_dialogs::documentsFolder()));
            offered = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        QCOMPARE(choosePdfPathWithDialog(nullptr, dataFolder.filePath("BILL 15.pdf")), QString());
        QCOMPARE(offered, QDir(file_dialogs::documentsFolder()).filePath("BILL 15.pdf"));
        QVERIFY(!offered.startsWith(dataFolder.path()));
    }
};

PATHLAB_TEST(FileDialogsTest)
#include "file_dialogs_test.moc"
