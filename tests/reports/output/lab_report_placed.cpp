/*
 * Helpers that turn report inputs into placed items and read them back without opening a window. A
 * test picks a design by name, passes inputs, settings and rows to the rendering helper, then
 * looks items up by name in the rendered pages.
 */
#include "reports/output/lab_report_placed.h"

#include "data/settings.h"
#include "reports/output/lab_report_sample.h"

#include <QImage>
#include <QTemporaryDir>

namespace lab_report_placed {

const lab_report_print::RunDesign &designNamed(const QString &name)
{
    // The order must match designNames, since a name's index there picks the entry here: "medium
    // without method" is at 4 in both. An unknown name gives -1 and falls back to entry 0, the
    // standard design with method.
    static const lab_report_print::RunDesign *const designs[] = {
        &lab_report_print::standardWithMethod,  &lab_report_print::standardWithoutMethod,
        &lab_report_print::mediumWithMethod,    &lab_report_print::bigWithMethod,
        &lab_report_print::mediumWithoutMethod, &lab_report_print::bigWithoutMethod};
    const qsizetype at = designNames.indexOf(name);
    return *designs[at < 0 ? 0 : at];
}

Settings reportSettings()
{
    Settings s;
    lab_report_sample::applySettings(s);
    return s;
}

ReportRows resultRows()
{
    ReportRows rows(QStringList{"S_CODE", "DESCRIPTION", "TEST_V", "n_v", "DMETHOD"});
    rows.append({1, "HAEMOGLOBIN", "14 g/dl", "13-17", "CYANMETH"});
    rows.append({2, "RBC", "4.5 mill/cumm", "4-6", "IMPEDANCE"});
    return rows;
}

RenderedReport rendered(const lab_report_print::Inputs &in, const Settings &s, const ReportRows &rows)
{
    lab_report_print::Prepared prepared = lab_report_print::prepare(in, s, rows);
    // Without a layout the result has no pages, so placed then finds nothing and textOf gives
    // Hidden.
    if (!prepared.layout)
        return {};
    return render(*prepared.layout);
}

const PlacedItem *placed(const RenderedReport &report, const QString &name)
{
    for (const RenderedPage &page : report.pages)
        if (const auto found = page.named(name); !found.empty())
            return found.front();
    return nullptr;
}

QString textOf(const RenderedReport &report, const QString &name)
{
    const PlacedItem *item = placed(report, name);
    // An item that was placed with empty text gives that empty text, so it stays distinct from one
    // that was not placed.
    return item ? item->text : Hidden;
}

bool savePicture(const QTemporaryDir &folder, const char *name, const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before saving. The suffix in `name`
    // decides the file format.
    picture.fill(Qt::darkGreen);
    return picture.save(folder.filePath(QString::fromLatin1(name)));
}

} // namespace lab_report_placed
