// The cost of the sale register's bill-wise workbook of a large range (read
// from the bill lines, grouped into bills, laid out and written as .xlsx),
// beside libxlsxwriter writing the same cells with the same fonts alone. Runs
// on SQLite, and on PostgreSQL when PATHLAB_TEST_PG names a server.
// The bill-and-item workbook is timed the same way. Each workbook and its
// writer alone are timed side by side in rotating rounds and each round's
// figures compared among themselves. PATHLAB_BENCH_BILLS overrides the number
// of bills (100000), PATHLAB_BENCH_ROUNDS the rounds (11) and
// PATHLAB_BENCH_BATCH the workbooks each kind writes in a round (1).
#include "data/database.h"
#include "data/schema.h"
#include "data/settings.h"
#include "output/workbooks/workbook.h"
#include "registers/workbooks/register_workbooks.h"

#include "bench_support.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

const QDate First(2024, 1, 1);

// Every column and block of the sheet switched on.
Settings everySwitchOn()
{
    Settings s;
    s.D_COMP_NAME = QStringLiteral("CITY LABORATORY");
    s.D_OTH_FLD = QStringLiteral("UHID");
    for (qint16 *the : {&s.D_AGE_SEX_SALE, &s.D_OTH_FLD_RPT, &s.D_RPT_OUT, &s.D_DR_SALES_RPT, &s.D_DISCOUNT_RPT,
                        &s.D_CASH_RPT, &s.D_SALES_PER_RPT, &s.D_MOB_RPT})
        *the = 1;
    return s;
}

// The cells of a built sheet ready for libxlsxwriter: UTF-8 texts and their fonts.
struct RawCell
{
    lxw_row_t row;
    lxw_col_t column;
    bool isNumber;
    double number;
    std::string text;
    int font; // index into the fonts; -1 none
};

struct RawSheet
{
    std::vector<CellFont> fonts;
    std::vector<RawCell> cells;
};

RawSheet rawCellsOf(const Sheet &sheet)
{
    RawSheet raw;
    std::map<std::tuple<QString, double, bool>, int> fontIndex;
    sheet.forEachCell([&](int row, const Sheet::Kept &kept) {
        const CellFont &cellFont = sheet.fonts()[kept.font];
        int font = -1;
        if (!cellFont.name.isEmpty() || cellFont.size > 0 || cellFont.bold) {
            const auto key = std::make_tuple(cellFont.name, cellFont.size, cellFont.bold);
            auto it = fontIndex.find(key);
            if (it == fontIndex.end()) {
                it = fontIndex.emplace(key, int(raw.fonts.size())).first;
                raw.fonts.push_back(cellFont);
            }
            font = it->second;
        }
        raw.cells.push_back({lxw_row_t(row - 1), lxw_col_t(kept.column - 1), kept.isNumber, kept.number,
                             kept.isNumber ? std::string() : std::string(sheet.textOf(kept)), font});
    });
    return raw;
}

// libxlsxwriter alone: the same cells and fonts into a new file.
void writeRaw(const RawSheet &raw, const QString &path)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    std::vector<lxw_format *> formats;
    for (const CellFont &f : raw.fonts) {
        lxw_format *format = workbook_add_format(book);
        if (!f.name.isEmpty())
            format_set_font_name(format, f.name.toUtf8().constData());
        if (f.size > 0)
            format_set_font_size(format, f.size);
        if (f.bold)
            format_set_bold(format);
        formats.push_back(format);
    }
    for (const RawCell &c : raw.cells) {
        lxw_format *format = c.font < 0 ? nullptr : formats[size_t(c.font)];
        if (c.isNumber)
            worksheet_write_number(sheet, c.row, c.column, c.number, format);
        else if (!c.text.empty())
            worksheet_write_string(sheet, c.row, c.column, c.text.c_str(), format);
        else
            worksheet_write_blank(sheet, c.row, c.column, format);
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("libxlsxwriter could not write %s", qPrintable(path));
}

// A workbook the benchmark times: made from the database and written, beside
// libxlsxwriter alone writing the cells it holds.
struct Book
{
    const char *name;
    std::function<std::optional<Workbook>(Database &, const Settings &, const register_range::Range &)> make;
    RawSheet raw;
};

struct Case
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
    Settings settings = everySwitchOn();
    register_range::Range range;
    QString folder;
};

// Each kind's one iteration is a function of its own, so that a profile shows its cost apart.
[[gnu::noinline]] void madeAndWritten(Case &c, const Book &book)
{
    const std::optional<Workbook> made = book.make(*c.db, c.settings, c.range);
    if (!made || made->writeXlsx(QDir(c.folder).filePath(QStringLiteral("system.xlsx"))))
        qFatal("the %s workbook was not written", book.name);
}

[[gnu::noinline]] void writtenAlone(Case &c, const Book &book)
{
    writeRaw(book.raw, QDir(c.folder).filePath(QStringLiteral("raw.xlsx")));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 11);
    const int batch = setting("PATHLAB_BENCH_BATCH", 1);
    const qint64 bills = billCount(100000);
    for (const QString &engine : engines()) {
        Case c;
        c.folder = folder.path();
        FilledDatabase filled = filledDatabase(
            engine, folder,
            [bills](Database &db) {
                Transaction tx(db);
                insertRegisterBills(db, bills, First);
                tx.commit();
                settle(db);
            },
            QStringLiteral("%1 bills of %2 lines").arg(bills).arg(RegisterLinesPerBill), Keeping::Keepable);
        c.scratch = std::move(filled.scratch);
        c.db = std::move(filled.db);
        const QDate last = First.addDays(int(bills / 300));
        c.range = {First.toString("dd/MM/yyyy"), last.toString("dd/MM/yyyy"), First, last};
        std::vector<Book> books{
            {"bill-wise",
             [](Database &db, const Settings &s, const register_range::Range &r) {
                 return register_workbooks::billWise(db, s, r, QString());
             },
             {}},
            {"bill-and-item",
             [](Database &db, const Settings &s, const register_range::Range &r) {
                 return register_workbooks::billAndItem(db, s, r, QString(), QString());
             },
             {}}};
        std::vector<Kind> kinds;
        for (Book &book : books) {
            const std::optional<Workbook> made = book.make(*c.db, c.settings, c.range);
            if (!made)
                qFatal("no bills in the range");
            book.raw = rawCellsOf(made->sheets().front());
            std::fprintf(stderr, "%s: the %s sheet has %zu cells\n", qPrintable(engine), book.name, book.raw.cells.size());
            kinds.push_back({std::string(book.name) + " workbook", [&c, &book] { madeAndWritten(c, book); }});
            kinds.push_back({std::string(book.name) + " alone", [&c, &book] { writtenAlone(c, book); }});
        }
        std::fprintf(stderr, "%s: %d rounds of %d\n", qPrintable(engine), rounds, batch);
        const std::vector<std::vector<double>> times = interleavedRounds(kinds, rounds, batch);
        std::printf("\n%s, %lld bills, medians over %d rounds\n", qPrintable(engine), static_cast<long long>(bills),
                    rounds);
        for (size_t b = 0; b < books.size(); ++b) {
            std::printf("  %s workbook %.1f ms, libxlsxwriter alone %.1f ms\n", books[b].name,
                        spreadOf(times[2 * b]).median / 1000, spreadOf(times[2 * b + 1]).median / 1000);
            std::printf("  %s workbook / libxlsxwriter alone = %s (goal: within 1.5), load average %s\n",
                        books[b].name, shown(spreadOf(ratios(times[2 * b], times[2 * b + 1]))).c_str(),
                        loadAverage().c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}
