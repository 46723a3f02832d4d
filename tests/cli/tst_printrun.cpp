// The command line's print run, built without Qt Widgets (so it can make no window or
// widget), still prints: the documents are values the core prints on its own.

#include "commandline/CommandLine.h"
#include "commandline/PrintRun.h"
#include "printing/Printer.h"

#include <QGuiApplication>
#include <QtTest>

class TestPrintRun : public QObject {
    Q_OBJECT
private slots:
    void printsWithoutAnyWidget()
    {
        QVERIFY(!QCoreApplication::instance()->inherits("QApplication"));
        qputenv("PRINTER", "brivelo-raw");
        printing::Payment payment{1, 1, printing::DocumentData{}, printing::DocumentData{}, {}};
        payment.check->texts.insert(QStringLiteral("Payee"), QStringLiteral("Acme"));
        payment.envelope->texts.insert(QStringLiteral("ReceiverName"), QStringLiteral("You"));
        const int before = printing::printer().lastJobId();

        QCOMPARE(commandline::printPayments({payment}, {}), 0);

        QVERIFY(printing::printer().lastJobId() > before);
    }

    // The command that prints the rest of a failed run leaves out what the run used up:
    // --again (it would print the first documents again) and --next-check with its
    // number (the register refuses a number it holds), in each way they can be typed.
    void restCommand_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("rest");
        const QStringList table{QStringLiteral("brivelo"), QStringLiteral("--print"),
                                QStringLiteral("pay ments.csv")};
        const QString plain = QStringLiteral("brivelo --print 'pay ments.csv'");
        QTest::newRow("as typed") << table << plain;
        QTest::newRow("--again") << table + QStringList{QStringLiteral("--again")} << plain;
        QTest::newRow("--next-check N")
            << QStringList{QStringLiteral("brivelo"), QStringLiteral("--next-check"),
                           QStringLiteral("1043")} +
                   table.sliced(1)
            << plain;
        QTest::newRow("-next-check=N")
            << table + QStringList{QStringLiteral("-next-check=1043"), QStringLiteral("-again")}
            << plain;
        QTest::newRow("--first-slot stays")
            << table + QStringList{QStringLiteral("--first-slot"), QStringLiteral("3")}
            << plain + QStringLiteral(" --first-slot 3");
    }

    void restCommand()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, rest);
        commandline::CommandLine request;
        request.arguments = typed;
        QCOMPARE(commandline::restCommand(request), rest);
    }
};

QTEST_MAIN(TestPrintRun)
#include "tst_printrun.moc"
