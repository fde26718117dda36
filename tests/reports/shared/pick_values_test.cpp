/*
 * Checks that saving an edited pick list writes the difference between the list as loaded and as
 * edited, not the whole list. Each test loads the rows, lets other desks change the table, stores
 * its own edit and compares what the table then holds.
 */
#include "data/database.h"
#include "data/rows.h"
#include "reports/shared/pick_values.h"
#include "support/desks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

using pick_values::Row;

QStringList stored(Database &db)
{
    // Reads the whole table, so a row stray under another list shows too. A Null is spelled out to
    // keep it apart from a blank, and sorting makes the result independent of the order the rows
    // are read in.
    QStringList out;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT \"DESC\", D_VALUE FROM MWI")))
        out << row.value(0).toString() + QStringLiteral("|") + (row.value(1).isNull() ? QStringLiteral("<null>") : row.value(1).toString());
    out.sort();
    return out;
}

} // namespace

// Storing an edit of a pick list: only what the edit changed.
class PickValuesTest : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheEditsChangesAreStored_data() { PATHLAB_ENGINE_ROWS() }
    void onlyTheEditsChangesAreStored()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        for (const char *value : {"Amber", "Yellow", "Yellow", "Pale"})
            rows::insert(*db, "MWI", {"COL", value});
        rows::insert(*db, "MWI", {"COL", QVariant()});
        const QList<Row> loaded = pick_values::listRows(*db, "COL");
        // Another desk adds a value and removes one meanwhile.
        rows::insert(*db, "MWI", {"COL", "Red"});
        // Pale is now in both the loaded and the edited list but no longer in the table. The edit
        // did not touch it, so storing must not bring it back.
        db->run("DELETE FROM MWI WHERE D_VALUE = 'Pale'");

        QList<Row> edited = loaded;
        edited.removeIf([](const Row &row) { return row.value == QLatin1String("Amber"); });
        // Duplicates count one by one: two Yellows loaded and one left in the edit must delete a
        // single row, not both.
        edited.removeAt(edited.indexOf(Row{"COL", "Yellow"})); // one of the two
        edited.append(Row{"COL", "Straw"});
        edited.append(Row{"URN", "Clear"}); // a row for another list
        edited.append(Row{"", ""});       // both blank: not stored
        pick_values::storeChanges(*db, loaded, edited);
        QCOMPARE(stored(*db), (QStringList{"COL|<null>", "COL|Red", "COL|Straw", "COL|Yellow", "URN|Clear"}));

        // Stored again unchanged: nothing moves.
        pick_values::storeChanges(*db, edited, edited);
        QCOMPARE(stored(*db), (QStringList{"COL|<null>", "COL|Red", "COL|Straw", "COL|Yellow", "URN|Clear"}));
        // A value emptied is stored as a single blank.
        QList<Row> emptied = edited;
        // A blank value under a named list is kept, unlike the row above with both fields blank:
        // Straw goes and "COL| " takes its place.
        emptied[int(emptied.indexOf(Row{"COL", "Straw"}))].value.clear();
        pick_values::storeChanges(*db, edited, emptied);
        QCOMPARE(stored(*db), (QStringList{"COL| ", "COL|<null>", "COL|Red", "COL|Yellow", "URN|Clear"}));
    }

    // Two desks saving their edits of one list at once keep each other's changes.
    void twoDesksEditingOneList_data() { PATHLAB_ENGINE_ROWS() }
    void twoDesksEditingOneList()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        for (int i = 0; i < 20; ++i)
            rows::insert(*db, "MWI", {"COL", QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0'))});
        const QList<Row> loaded = pick_values::listRows(*db, "COL");
        QStringList names;
        for (int desk = 0; desk < 4; ++desk)
            names << QString::number(desk);
        const QStringList failures = desks::atOnce(db->location(), names, [&](Database &deskDb, const QString &name) {
            const int desk = name.toInt();
            // All four desks start from the same loaded list, so each edit still holds the three
            // values the others remove; writing whole lists would put those back.
            QList<Row> edited = loaded;
            edited.removeAt(desk); // V00..V03, one each
            edited.append(Row{"COL", QStringLiteral("NEW") + name});
            pick_values::storeChanges(deskDb, loaded, edited);
        });
        QCOMPARE(failures, QStringList());
        const QStringList values = pick_values::values(*db, "COL");
        // 20 loaded, less 4 removed, plus 4 added.
        QCOMPARE(values.size(), 20);
        for (const QString &name : names)
            QVERIFY(values.contains(QStringLiteral("NEW") + name));
        // V04 is the first value that no desk removed.
        QVERIFY(!values.contains("V00") && !values.contains("V03") && values.contains("V04"));
    }
};

PATHLAB_TEST(PickValuesTest)
#include "pick_values_test.moc"
