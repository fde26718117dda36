// The cost of the sale register's bill-wise workbook of a large range (read
// from the bill lines, grouped into bills, laid out and written as .xlsx),
// beside libxlsxwriter writing the same cells with the same fonts alone. Runs
// on SQLite, and on PostgreSQL when PATHLAB_TEST_PG names a server.
// PATHLAB_BENCH_BILLS overrides the number of bills (100000).
#include "data/database.h"
#include "data/schema.h"
#include "data/settings.h"
#include "output/workbook.h"
#include "registers/register_workbooks.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int LinesPerBill = 3;
const QDate First(2024, 1, 1);

qint64 billCount()
{
    return qEnvironmentVariable("PATHLAB_BENCH_BILLS", QStringLiteral("100000")).toLongLong();
}

// `bills` bills of three lines, one from the outside laboratory, 300 a day
// from the first of January, and a collection on every tenth bill.
void fill(Database &db, qint64 bills)
{
    const QString date = billDateSql(db, First, 300);
    Transaction tx(db);
    db.exec(billsAndLinesSql(bills, LinesPerBill)
            + QStringLiteral(
                  "INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, SL, ITEM, QTY, RATE, AMOUNT, DR_NAME, RPT_REM, "
                  "USER_NAME, PAYMENT, DISCOUNT, CPER, DREF, AGE, SEX, DUHID, DMBN, D_SALES_PER, M_DT, TEST_PLACE) "
                  "SELECT i, %1, 'PATIENT ' || i, k, 'TEST ' || k, 1, 100 + k, 100 + k, 'Dr. ROY', ' ', 'ADMIN', 250, "
                  "2.5, 10, CAST(i AS TEXT), '30', 'Yrs./M', 'U-' || i, '98300' || i, 'Mr. SEN', %1, "
                  "CASE WHEN k = 2 THEN 'OUTSIDE' ELSE 'IN SIDE' END FROM n CROSS JOIN l")
                  .arg(date));
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 10 FROM n WHERE i + 10 <= %1) "
                           "INSERT INTO RECEIVE (BL_DT, NAME, DUES_RECE, REC_DT, DREC_NO, DREF) "
                           "SELECT %2, 'PATIENT ' || i, 50, %2, i, CAST(i AS TEXT) FROM n")
                .arg(bills)
                .arg(date));
    tx.commit();
    settle(db);
}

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
    sheet.forEachCell([&](int row, int column, const Cell &cell) {
        int font = -1;
        if (!cell.font.name.isEmpty() || cell.font.size > 0 || cell.font.bold) {
            const auto key = std::make_tuple(cell.font.name, cell.font.size, cell.font.bold);
            auto it = fontIndex.find(key);
            if (it == fontIndex.end()) {
                it = fontIndex.emplace(key, int(raw.fonts.size())).first;
                raw.fonts.push_back(cell.font);
            }
            font = it->second;
        }
        const bool number = cell.value.typeId() == QMetaType::Double;
        raw.cells.push_back({lxw_row_t(row - 1), lxw_col_t(column - 1), number, number ? cell.value.toDouble() : 0.0,
                             number ? std::string() : cell.value.toString().toStdString(), font});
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

struct Case
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
    Settings settings = everySwitchOn();
    register_range::Range range;
    RawSheet raw;
    QString folder;
};

void billWiseWorkbook(benchmark::State &state, Case *c)
{
    const QString path = QDir(c->folder).filePath(QStringLiteral("AS29.xlsx"));
    for (auto _ : state) {
        const std::optional<Workbook> book = register_workbooks::billWise(*c->db, c->settings, c->range, QString());
        if (!book || book->writeXlsx(path)) {
            state.SkipWithError("the workbook was not written");
            break;
        }
    }
}

void libxlsxwriterAlone(benchmark::State &state, Case *c)
{
    const QString path = QDir(c->folder).filePath(QStringLiteral("raw.xlsx"));
    for (auto _ : state)
        writeRaw(c->raw, path);
}

std::string key(const char *what, const QString &engine)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(what), engine).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    const QStringList engines = ::engines();
    const qint64 bills = billCount();
    Recorder recorder;
    for (const QString &engine : engines) {
        Case c;
        c.folder = folder.path();
        c.scratch = std::make_unique<Scratch>(engine, folder);
        c.db = std::make_unique<Database>(c.scratch->location, QStringLiteral("bench"), true);
        schema::create(*c.db);
        QElapsedTimer filling;
        filling.start();
        fill(*c.db, bills);
        const QDate last = First.addDays(int(bills / 300));
        c.range = {First.toString("dd/MM/yyyy"), last.toString("dd/MM/yyyy"), First, last};
        const std::optional<Workbook> book = register_workbooks::billWise(*c.db, c.settings, c.range, QString());
        if (!book)
            qFatal("no bills in the range");
        c.raw = rawCellsOf(book->sheets().front());
        std::fprintf(stderr, "%s: %lld bills of %d lines stored in %.1f s; the sheet has %zu cells\n",
                     qPrintable(engine), static_cast<long long>(bills), LinesPerBill, filling.elapsed() / 1000.0,
                     c.raw.cells.size());
        const auto add = [&](const char *what, void (*run)(benchmark::State &, Case *)) {
            benchmark::RegisterBenchmark(key(what, engine).c_str(), run, &c)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        };
        add("bill_wise_workbook", billWiseWorkbook);
        add("libxlsxwriter_alone", libxlsxwriterAlone);
        benchmark::RunSpecifiedBenchmarks(&recorder);
        benchmark::ClearRegisteredBenchmarks();
        c.db.reset();
    }
    std::printf("\nratios (real time)\n");
    for (const QString &engine : engines)
        std::printf("%-8s %lld bills: bill-wise workbook / libxlsxwriter alone = %.2f\n", qPrintable(engine),
                    static_cast<long long>(bills),
                    recorder.times[key("bill_wise_workbook", engine)] / recorder.times[key("libxlsxwriter_alone", engine)]);
    benchmark::Shutdown();
    return 0;
}
