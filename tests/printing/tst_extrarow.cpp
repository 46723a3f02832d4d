// A sixth check text, added as one row of the layout's table in a build of the core of
// its own (ExtraRow.inc): the profile's keys, the data file's keys, the table's columns
// and the help's key list all carry it, with nothing else changed. The profile is
// written and read back through a real file.
#include "printing/Document.h"
#include "printing/PaymentTable.h"
#include "printing/PrintData.h"
#include "profile/IniFile.h"
#include "profile/LayoutProfile.h"

#include <QTemporaryDir>
#include <QtTest>

using printing::DocumentKind;

namespace {

constexpr qsizetype ExtraItem = 5;  // after the five of the check

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestExtraRow : public QObject {
    Q_OBJECT

private slots:
    void theLayoutHasTheItem()
    {
        const printing::Layout check = printing::defaultLayout(DocumentKind::Check);
        QCOMPARE(check.items.size(), ExtraItem + 1);
        QCOMPARE(check.items[ExtraItem].position, QPoint(57, 120));
        QCOMPARE(printing::itemName(printing::itemDefinitions(DocumentKind::Check)[ExtraItem]),
                 QStringLiteral("Account number"));
    }

    // Its two keys follow the check's five in the file, which keeps every other line.
    void theProfileWritesAndReadsItsKeys()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("briveloprofile.ini"));
        printing::Layout check = printing::defaultLayout(DocumentKind::Check);
        printing::Layout envelope = printing::defaultLayout(DocumentKind::Envelope);
        check.items[ExtraItem].position = QPoint(61, 124);
        profile::IniFile(path).writeIntegers(profile::layoutValues(check, envelope));
        const QByteArray written = fileBytes(path);
        QVERIFY2(written.startsWith("[Check Designer]\r\n"
                                    "PayOrderOf_Top=59\r\nPayOrderOf_Left=55\r\n"
                                    "PayAmount_D_Top=62\r\nPayAmount_D_Left=351\r\n"
                                    "PayAmount_A_Top=79\r\nPayAmount_A_Left=54\r\n"
                                    "Memo_Top=138\r\nMemo_Left=57\r\n"
                                    "Chk_Date_Top=42\r\nChk_Date_Left=302\r\n"
                                    "Reference2_Top=124\r\nReference2_Left=61\r\n"
                                    "[Envelop Designer]\r\nSender_Name_Top=8\r\n"),
                 written.constData());

        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(written).replace("Reference2_Top=124", "Reference2_Top=33"));
        file.close();
        printing::Layout read = printing::defaultLayout(DocumentKind::Check);
        printing::Layout readEnvelope = printing::defaultLayout(DocumentKind::Envelope);
        profile::readLayouts(profile::IniFile(path), read, readEnvelope);
        QCOMPARE(read.items[ExtraItem].position, QPoint(61, 33));
        QCOMPARE(read.items[0].position, QPoint(55, 59));
    }

    void theDataFileTakesItsKey()
    {
        const printing::PrintData data = printing::readPrintData(
            "[Check]\nPayee=Harbour Street Bakery\nreference2=12-345\n", QStringLiteral("a.ini"));
        QVERIFY(data.check);
        QCOMPARE(data.check->texts.value(QStringLiteral("Reference2")), QStringLiteral("12-345"));
        const printing::Document document = printing::documentOf(DocumentKind::Check, *data.check);
        QCOMPARE(document.texts.value(ExtraItem), QStringLiteral("12-345"));
        QCOMPARE(printing::dataFileKeys(DocumentKind::Check),
                 QStringList({"Payee", "Date", "AmountInWords", "Amount", "Memo", "Reference2",
                              "Orientation"}));
    }

    // A column of its own, which does not print the check alone, as its row says.
    void theTableTakesItsColumn()
    {
        const QList<printing::Payment> payments = printing::readPaymentTable(
            "Payee,REFERENCE2\nHarbour Street Bakery,12-345\n,99\n", QStringLiteral("pay.csv"), {});
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments[0].check->texts.value(QStringLiteral("Reference2")),
                 QStringLiteral("12-345"));
        const QStringList columns = printing::tableColumns();
        QCOMPARE(columns.indexOf(QStringLiteral("Reference2")),
                 columns.indexOf(QStringLiteral("Memo")) + 1);
    }

    void theHelpListsItsKey()
    {
        QVERIFY2(printing::dataFileKeyList().startsWith(
                     "  [Check]     Payee, Date, AmountInWords, Amount, Memo, Reference2, "
                     "Orientation\n  [Envelope]  "),
                 qPrintable(printing::dataFileKeyList()));
    }
};

QTEST_GUILESS_MAIN(TestExtraRow)
#include "tst_extrarow.moc"
