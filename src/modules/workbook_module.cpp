// The module "workbook": writing a Workbook with libxlsxwriter.
#include "common/on_demand.h"
#include "output/workbooks/workbook.h"
#include "output/workbooks/xlsx_writer.h"

#include <QFile>
#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include <xlsxwriter.h>

namespace {

// One format per distinct font of the workbook, made when first needed.
class Formats
{
public:
    // The formats belong to the workbook, which frees them on closing, so the pointers kept here
    // are good only until then.
    explicit Formats(lxw_workbook *book) : m_book(book) {}

    // Fonts equal in name, size and bold share one format: two bold cells of size 12 with no font
    // name cause a single workbook_add_format. A font that sets none of the three gives nullptr,
    // which libxlsxwriter takes as its default format.
    lxw_format *of(const CellFont &font)
    {
        if (font.name.isEmpty() && font.size <= 0 && !font.bold)
            return nullptr;
        const auto key = std::make_tuple(font.name, font.size, font.bold);
        auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format *format = workbook_add_format(m_book);
        if (!font.name.isEmpty())
            format_set_font_name(format, font.name.toUtf8().constData());
        if (font.size > 0)
            format_set_font_size(format, font.size);
        if (font.bold)
            format_set_bold(format);
        m_formats.emplace(key, format);
        return format;
    }

private:
    lxw_workbook *m_book;
    std::map<std::tuple<QString, double, bool>, lxw_format *> m_formats;
};

QString failureOf(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

std::optional<QString> writeSheet(lxw_worksheet *sheet, const Sheet &source, Formats &formats)
{
    // Sheet counts columns and rows from 1 and libxlsxwriter from 0, so column 3 is set as 2; the
    // cells below are shifted likewise.
    for (const auto &[column, width] : source.columnWidths()) {
        const auto c = lxw_col_t(column - 1);
        if (lxw_error e = worksheet_set_column(sheet, c, c, width, nullptr))
            return failureOf(e);
    }
    // Kept in the order of source.fonts(), because each cell names its font by its place in that
    // list.
    std::vector<lxw_format *> formatOf;
    for (const CellFont &font : source.fonts())
        formatOf.push_back(formats.of(font));
    lxw_error e = LXW_NO_ERROR;
    // The callback has no way to stop forEachCell, so after the first error the cells left are
    // skipped and that error is the one reported.
    source.forEachCell([&](int r, const Sheet::Kept &cell) {
        if (e)
            return;
        const auto row = lxw_row_t(r - 1);
        const auto col = lxw_col_t(cell.column - 1);
        lxw_format *format = formatOf[cell.font];
        const char *text = source.textOf(cell);
        // An empty text goes out as a blank cell, which still carries its format.
        if (cell.isNumber)
            e = worksheet_write_number(sheet, row, col, cell.number, format);
        else if (*text)
            e = worksheet_write_string(sheet, row, col, text, format);
        else
            e = worksheet_write_blank(sheet, row, col, format);
    });
    if (e)
        return failureOf(e);
    return std::nullopt;
}

class LibXlsxWriter : public XlsxWriter
{
public:
    std::optional<QString> write(const Workbook &workbook, const QString &path) const override;
};

std::optional<QString> LibXlsxWriter::write(const Workbook &workbook, const QString &path) const
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return QStringLiteral("The workbook could not be created.");
    Formats formats(book);
    std::optional<QString> problem;
    // An xlsx file needs at least one sheet, so an empty workbook gets one with the default name.
    if (workbook.sheets().empty())
        workbook_add_worksheet(book, nullptr);
    for (const Sheet &source : workbook.sheets()) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, source.name().isEmpty() ? nullptr
                                                                                    : source.name().toUtf8().constData());
        // libxlsxwriter gives no sheet for a name it refuses, such as one already used or longer
        // than 31 characters.
        if (!sheet) {
            problem = QStringLiteral("The sheet name \"%1\" is not allowed.").arg(source.name());
            break;
        }
        if ((problem = writeSheet(sheet, source, formats)))
            break;
    }
    // Closing writes the file and frees the workbook, also after a failure.
    const lxw_error closed = workbook_close(book);
    // A sheet's problem came first and says more than an error on closing, so it is the one
    // returned.
    if (problem)
        return problem;
    if (closed)
        return failureOf(closed);
    return std::nullopt;
}

LibXlsxWriter xlsxWriter;

} // namespace

extern "C" PATHLAB_MODULE_ENTRY(XlsxWriter, xlsxWriter)
