// The command line's print run, built without Qt Widgets (so it can make no window or
// widget), still prints: the documents are values the core prints on its own.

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
};

QTEST_MAIN(TestPrintRun)
#include "tst_printrun.moc"
