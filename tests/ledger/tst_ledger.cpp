// The register's file as SQLite holds it: its schema version and WAL mode, check numbers
// allocated with the rows and never twice, void, and the job titles that carry a row's id.
// Real SQLite files in a folder of the test's own.

#include "ledger/Register.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What another connection (as a spreadsheet's or sqlite3's) reads from the file.
QVariant pragma(const QString& path, const QString& name)
{
    QVariant value;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA ") + name) && query.next())
                value = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return value;
}

ledger::Entry check(const QString& payee, std::optional<qint64> number = std::nullopt)
{
    ledger::Entry entry;
    entry.kind = QStringLiteral("check");
    entry.source = QStringLiteral("/srv/payments.csv");
    entry.payee = payee;
    entry.cents = 123456;
    entry.destination = QStringLiteral("LJ");
    entry.checkNumber = number;
    return entry;
}

}  // namespace

class TestLedger : public QObject {
    Q_OBJECT

private slots:
    void newRegisterIsVersionedAndInWalMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("deep/er/register.sqlite"));
        {
            const ledger::Register book(path);
        }
        QCOMPARE(pragma(path, QStringLiteral("user_version")).toInt(), 2);
        QCOMPARE(pragma(path, QStringLiteral("journal_mode")).toString(), QStringLiteral("wal"));
    }

    void laterSchemaIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("register.sqlite"));
        {
            const ledger::Register book(path);
        }
        pragma(path, QStringLiteral("user_version = 7"));
        try {
            const ledger::Register book(path);
            QFAIL("a register of a later schema was opened");
        } catch (const ledger::RegisterError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("The register %1 cannot be used: it was written by a later "
                                    "version of Brivelo (schema 7)")
                         .arg(path));
        }
    }

    // A register of the first schema, from before sheets, keeps its rows (each alone on
    // its sheet, in slot 1) and takes the slots of new ones; later documents of a sheet
    // carry the sheet's one job title.
    void firstSchemaTakesSlots()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("register.sqlite"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (const char* statement :
                 {"CREATE TABLE documents (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT "
                  "NULL,"
                  " kind TEXT NOT NULL, test_page INTEGER NOT NULL DEFAULT 0, source TEXT NOT NULL,"
                  " source_row INTEGER NOT NULL DEFAULT 0, fingerprint TEXT, payee TEXT, date TEXT,"
                  " cents INTEGER, amount_words TEXT, memo TEXT, receiver TEXT, address TEXT,"
                  " destination TEXT NOT NULL, job_id INTEGER NOT NULL DEFAULT 0, state TEXT NOT "
                  "NULL,"
                  " check_number INTEGER UNIQUE, void_reason TEXT, job_title TEXT,"
                  " horizontally INTEGER NOT NULL DEFAULT 0, reference TEXT)",
                  "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT)",
                  "INSERT INTO documents (time, kind, source, destination, state, payee)"
                  " VALUES ('2026-12-01T10:00:00Z', 'check', 'old.csv', 'LJ', 'completed', 'Old')",
                  "PRAGMA user_version=1"})
                QVERIFY2(query.exec(QLatin1String(statement)), statement);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v1"));
        ledger::Register book(path);
        QCOMPARE(pragma(path, QStringLiteral("user_version")).toInt(), 2);
        ledger::Entry first = check(QStringLiteral("First"));
        first.slot = 2;
        book.addSending(first, QStringLiteral("Check 2"));
        ledger::Entry second = check(QStringLiteral("Second"));
        second.slot = 3;
        book.addSending(second, QStringLiteral("Check 3"), first.title);
        const QList<ledger::Entry> rows = book.entries();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].payee, QStringLiteral("Old"));
        QCOMPARE(rows[0].slot, 1);
        QCOMPARE(rows[1].slot, 2);
        QCOMPARE(rows[2].slot, 3);
        QCOMPARE(rows[2].title, QStringLiteral("Check 2: First [r%1]").arg(first.id));
        QCOMPARE(rows[2].title, rows[1].title);
    }

    // Numbers follow on from --next-check in the commit of their row; a row's own number
    // moves the next one past it; none is used twice; envelopes and test pages take none.
    void checkNumbers()
    {
        QTemporaryDir dir;
        ledger::Register book(dir.filePath(QStringLiteral("register.sqlite")));
        ledger::Entry before = check(QStringLiteral("Before"));
        book.addSending(before, QStringLiteral("Check 1"));
        QCOMPARE(before.checkNumber, std::nullopt);

        book.setNextCheck(1043);
        ledger::Entry first = check(QStringLiteral("First"));
        ledger::Entry second = check(QStringLiteral("Second"));
        book.addSending(first, QStringLiteral("Check 1"));
        book.addSending(second, QStringLiteral("Check 2"));
        QCOMPARE(first.checkNumber, 1043);
        QCOMPARE(second.checkNumber, 1044);

        ledger::Entry own = check(QStringLiteral("Own"), 2000);
        book.addSending(own, QStringLiteral("Check 3"));
        QCOMPARE(book.nextCheck(), 2001);
        ledger::Entry again = check(QStringLiteral("Again"), 1043);
        QVERIFY_THROWS_EXCEPTION(ledger::RegisterError,
                                 book.addSending(again, QStringLiteral("Check 4")));
        QCOMPARE(book.entries().size(), 4);  // the refused row is not in it

        ledger::Entry envelope = check(QStringLiteral("Envelope"));
        envelope.kind = QStringLiteral("envelope");
        ledger::Entry test = check(QStringLiteral("Test"));
        test.testPage = true;
        book.addSending(envelope, QStringLiteral("Envelope 1"));
        book.addSending(test, QStringLiteral("Test page: Check"));
        QCOMPARE(envelope.checkNumber, std::nullopt);
        QCOMPARE(test.checkNumber, std::nullopt);
        QCOMPARE(test.title, ledger::jobTitle(QStringLiteral("Test page: Check"), {}, test.id));
        QCOMPARE(book.nextCheck(), 2001);

        book.voidCheck(1044, QStringLiteral("jammed"));
        QCOMPARE(book.check(1044)->voidReason, QStringLiteral("jammed"));
        QVERIFY_THROWS_EXCEPTION(ledger::RegisterError, book.voidCheck(999, {}));
    }

    // What a run writes is in the file the moment it returns: another connection reads it.
    void rowsAreCommittedAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("register.sqlite"));
        ledger::Register book(path);
        ledger::Entry entry = check(QStringLiteral("Harbour Street Bakery"));
        book.addSending(entry, QStringLiteral("Check 3"));
        QCOMPARE(entry.title, QStringLiteral("Check 3: Harbour Street Bakery [r%1]").arg(entry.id));
        QCOMPARE(pragma(path, QStringLiteral("user_version")).toInt(), 2);
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT state, job_title FROM documents")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), ledger::State::Sending);
            QCOMPARE(query.value(1).toString(), entry.title);
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        book.setHandedOver(entry.id, 412);
        QCOMPARE(book.entry(entry.id)->state, ledger::State::HandedOver);
        QCOMPARE(book.entry(entry.id)->jobId, 412);
    }

    // The title carries the row's id whatever the name; a name too long for an IPP name
    // (255 bytes) is cut, never the id.
    void titlesCarryTheRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Harbour Street Bakery");
        QTest::newRow("none") << QString();
        QTest::newRow("long") << QString(5000, QLatin1Char('x'));
        QTest::newRow("long, two bytes a letter") << QString(3000, QChar(0x00E9));
        QTest::newRow("ends like a tag") << QStringLiteral("Acme [r7]");
    }

    void titlesCarryTheRow()
    {
        QFETCH(QString, name);
        const QString title = ledger::jobTitle(QStringLiteral("Check 12"), name, 4711);
        QVERIFY2(title.toUtf8().size() <= 255, qPrintable(QString::number(title.toUtf8().size())));
        QCOMPARE(ledger::idInTitle(title), 4711);
        QVERIFY(title.startsWith(QStringLiteral("Check 12")));
    }
};

QTEST_GUILESS_MAIN(TestLedger)
#include "tst_ledger.moc"
