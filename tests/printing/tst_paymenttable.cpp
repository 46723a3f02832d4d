// The table of payments and the amount in words, at the reader's level: what a
// spreadsheet's CSV gives, what is refused (with its line and column), and the words ICU
// spells out.
#include "printing/AmountInWords.h"
#include "printing/PaymentTable.h"

#include <QtTest>

using printing::AmountWords;
using printing::DataFileError;
using printing::Payment;

namespace {

// A payment as the test writes it: "Key=value;Key=value" for each document, "-" for none.
QString described(const std::optional<printing::DocumentData>& data)
{
    // A document that is there but holds no texts would give an empty string, so the two cases
    // stay apart in a comparison.
    if (!data)
        return QStringLiteral("-");
    QStringList texts;
    // The texts come in the order of their keys, not of the columns: a table headed Payee, Amount
    // is described as Amount=1;Payee=Acme.
    for (auto it = data->texts.cbegin(); it != data->texts.cend(); ++it)
        texts << it.key() + QLatin1Char('=') + it.value();
    // Has no "=" because it is a flag and not a text; it comes last, and a document without it
    // adds nothing.
    if (data->horizontally)
        texts << QStringLiteral("horizontal");
    return texts.join(QLatin1Char(';'));
}

// Gives "row@line check | envelope". The row counts from 1 below the header and the line is where
// the row starts in the file, so the first payment is usually 1@2.
QStringList described(const QList<Payment>& payments)
{
    QStringList rows;
    // Both descriptions go into one arg call, so a "%1" inside a cell would stay as it is and not
    // be taken for a place to fill.
    for (const Payment& payment : payments)
        rows << QStringLiteral("%1@%2 %3 | %4")
                    .arg(payment.row)
                    .arg(payment.line)
                    .arg(described(payment.check), described(payment.envelope));
    return rows;
}

}  // namespace

// The tables go in as bytes and come out as payments or as a DataFileError; the amounts are also
// tested by themselves, through centsOf, plainAmount and amountInWords. No test depends on
// another, and there is no shared state to set up.
class TestPaymentTable : public QObject {
    Q_OBJECT

private slots:
    void readsTable_data()
    {
        // Bytes and not a QString, because line breaks, the byte-order mark and invalid UTF-8 are
        // part of what is tested.
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("payments");

        QTest::newRow("plain, LF") << QByteArray("Payee,Amount,AmountInWords\nAcme,1,x\nBeta,2,y\n")
                                   << QStringList{"1@2 Amount=1;AmountInWords=x;Payee=Acme | -",
                                                  "2@3 Amount=2;AmountInWords=y;Payee=Beta | -"};
        QTest::newRow("CRLF, no final break")
            << QByteArray("Payee,Memo\r\nAcme,a\r\nBeta,b")
            << QStringList{"1@2 Memo=a;Payee=Acme | -", "2@3 Memo=b;Payee=Beta | -"};
        // The mark has to be dropped before the header is read; otherwise it would be part of the
        // first column's name, which would then be unknown.
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBFPayee\nAcme\n") << QStringList{"1@2 Payee=Acme | -"};
        // One row can give both documents: ReceiverName goes to the envelope, while the payee and
        // the orientation go to the check.
        QTest::newRow("headers without regard to case")
            << QByteArray("PAYEE,receivername,checkorientation\nAcme,Bob,horizontal\n")
            << QStringList{"1@2 Payee=Acme;horizontal | ReceiverName=Bob"};
        QTest::newRow("quoted: commas, doubled quotes, line breaks")
            << QByteArray("Payee,Memo,Amount,AmountInWords\n\"Smith, \"\"Jr\"\"\",\"two\r\nlines\","
                          "\"1,234.56\",w\nNext,m,,\n")
            << QStringList{
                   "1@2 Amount=1,234.56;AmountInWords=w;Memo=two\r\nlines;Payee=Smith, \"Jr\" | -",
                   "2@4 Memo=m;Payee=Next | -"};
        QTest::newRow("empty cells are texts not given; no date: today's later")
            << QByteArray("Payee,Date,Memo,ReceiverName,SenderName\n,,,,Me\nAcme,,,,\n,,,Bob,\n")
            << QStringList{"2@3 Payee=Acme | -", "3@4 - | ReceiverName=Bob"};
        QTest::newRow("short rows and blank lines")
            << QByteArray("Payee,Memo,ReceiverName\nAcme\n\nBeta,m\n")
            << QStringList{"1@2 Payee=Acme | -", "3@4 Memo=m;Payee=Beta | -"};
        // The amount keeps its asterisks for printing; they are ignored when the words are made
        // from it.
        QTest::newRow("the words spelt out from the amount")
            << QByteArray("Payee,Amount\nAcme,**160.00\n")
            << QStringList{
                   "1@2 Amount=**160.00;AmountInWords=One hundred sixty and 00/100;Payee=Acme | -"};
        QTest::newRow("typed words stay")
            << QByteArray("Amount,AmountInWords\n5,Five only\n")
            << QStringList{"1@2 Amount=5;AmountInWords=Five only | -"};
    }

    void readsTable()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, payments);
        // "pay.csv" is just the name for error messages; the table itself comes from the bytes
        // passed in.
        QCOMPARE(described(printing::readPaymentTable(csv, "pay.csv", AmountWords{})), payments);
    }

    void refusesTable_data()
    {
        // Errors read "file:line: column n (Name): reason", with the parts that do not apply left
        // out.
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");

        QTest::newRow("unknown column") << QByteArray("Payee,Amonut\nAcme,1\n")
                                        << "pay.csv:1: column 2: unknown column \"Amonut\"";
        // Column names are compared without regard to case, so "payee" repeats "Payee". The header
        // alone is enough to refuse the table.
        QTest::newRow("column twice") << QByteArray("Payee,payee\n")
                                      << "pay.csv:1: column 2: the column Payee is there twice";
        // Column 3 is the first field without a header. A row that is too long is refused, while
        // one that is too short is accepted in readsTable.
        QTest::newRow("ragged row")
            << QByteArray("Payee,Memo\nAcme,m\nBeta,m,extra\n")
            << "pay.csv:3: column 3: the row has 3 fields, the header names 2 columns";
        // The byte E9 starts a longer sequence in UTF-8, and the line break after it cannot
        // continue one.
        QTest::newRow("invalid UTF-8") << QByteArray("Payee,Memo\nAcme,m\nBeta,caf\xE9\n")
                                       << "pay.csv:3: column 2 (Memo): invalid UTF-8";
        // The column has a number but no name here, since the name is the very text that cannot be
        // read.
        QTest::newRow("invalid UTF-8 in a header")
            << QByteArray("Payee,M\xFF\n") << "pay.csv:1: column 2: invalid UTF-8";
        QTest::newRow("quote never closed") << QByteArray("Payee\n\"Acme\nBeta\n")
                                            << "pay.csv:2: the quote opened here is never closed";
        QTest::newRow("text after a closing quote")
            << QByteArray("Payee\n\"Acme\"x\n") << "pay.csv:2: text follows a closing quote";
        QTest::newRow("amount: three decimals")
            << QByteArray("Payee,Amount\nAcme,1\nBeta,12.345\n")
            << "pay.csv:3: column 2 (Amount): \"12.345\" has more than two decimals";
        QTest::newRow("amount: negative") << QByteArray("Amount,Payee\n-5,Acme\n")
                                          << "pay.csv:2: column 1 (Amount): \"-5\" is negative";
        QTest::newRow("amount: letters")
            << QByteArray("Payee,Amount\nAcme,12x\n")
            << "pay.csv:2: column 2 (Amount): \"12x\" is not an amount";
        // The typed words would print as they are, yet the amount is still checked.
        QTest::newRow("amount refused even with typed words")
            << QByteArray("Payee,Amount,AmountInWords\nAcme,ten,Ten\n")
            << "pay.csv:2: column 2 (Amount): \"ten\" is not an amount";
        QTest::newRow("orientation")
            << QByteArray("Payee,CheckOrientation\nAcme,sideways\n")
            << "pay.csv:2: column 2 (CheckOrientation): \"sideways\" is no orientation";
        // A date by itself makes no payment. The message has no line number because it concerns
        // the table as a whole.
        QTest::newRow("nothing to print")
            << QByteArray("Payee,Date\n,1/1/2025\n") << "pay.csv: nothing to print";
        QTest::newRow("empty file") << QByteArray() << "pay.csv: the table is empty";
    }

    void refusesTable()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        // QFAIL leaves the function, so a table read without complaint cannot pass. Another type
        // of exception is not caught here and fails the test as well.
        try {
            printing::readPaymentTable(csv, "pay.csv", AmountWords{});
            QFAIL("the table was read");
        } catch (const DataFileError& refused) {
            const QString text = QString::fromUtf8(refused.what());
            // Compares just the beginning, so a message may go on with further detail.
            QVERIFY2(text.startsWith(error), qPrintable(text));
        }
    }

    void spellsOut_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("words");

        // Taken from the default, so these rows test the pattern that is used when none is given.
        const QString english = AmountWords{}.pattern;
        // The cents always take two digits, and an amount below one has "Zero" for its words.
        QTest::newRow("0.05") << "0.05"
                              << "en" << english << "Zero and 05/100";
        QTest::newRow("1") << "1"
                           << "en" << english << "One and 00/100";
        QTest::newRow("12.50") << "12.50"
                               << "en" << english << "Twelve and 50/100";
        // One decimal counts as tenths: 12.5 is 50 cents, not 5.
        QTest::newRow("12.5") << "12.5"
                              << "en" << english << "Twelve and 50/100";
        QTest::newRow("1,234.56") << "1,234.56"
                                  << "en" << english
                                  << "One thousand two hundred thirty-four and 56/100";
        QTest::newRow("60") << "60"
                            << "en" << english << "Sixty and 00/100";
        QTest::newRow("1000000") << "1000000"
                                 << "en" << english << "One million and 00/100";
        QTest::newRow("1000000.05") << "1000000.05"
                                    << "en" << english << "One million and 05/100";
        QTest::newRow("999999999.99")
            << "999999999.99"
            << "en" << english
            << "Nine hundred ninety-nine million nine hundred ninety-nine thousand nine hundred "
               "ninety-nine and 99/100";
        QTest::newRow("**160.00") << "**160.00"
                                  << "en" << english << "One hundred sixty and 00/100";
        QTest::newRow("$1,234.56")
            << "$1,234.56"
            << "en" << english << "One thousand two hundred thirty-four and 56/100";
        // In German the point groups the thousands and the comma starts the decimals; the currency
        // sign may follow the number. "Euro" comes from the pattern, not from the amount.
        QTest::newRow("de: 1.234,56 €")
            << "1.234,56 €"
            << "de"
            << "{words} Euro {cents}/100"
            // ICU marks where the long German word may break, with soft hyphens.
            << QStringLiteral("Ein\u00ADtausend\u00ADzwei\u00ADhundert\u00AD"
                              "vier\u00ADund\u00ADdrei\u00DFig Euro 56/100");
        QTest::newRow("fr: 1 234,50") << "1 234,50"
                                      << "fr"
                                      << "{words} et {cents}/100"
                                      << "Mille deux cent trente-quatre et 50/100";
        // Each placeholder is filled wherever it stands, as often as it stands there. The capital
        // belongs to the words themselves, so "Three" has it even in the middle of the text.
        QTest::newRow("pattern: cents first, words twice") << "3"
                                                           << "en"
                                                           << "{cents}/100 {words} ({words})"
                                                           << "00/100 Three (Three)";
    }

    void spellsOut()
    {
        QFETCH(QString, amount);
        QFETCH(QString, language);
        QFETCH(QString, pattern);
        QFETCH(QString, words);
        QCOMPARE(printing::amountInWords(amount, AmountWords{language, pattern}), words);
    }

    void refusesAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("language");

        QTest::newRow("negative") << "-12.00"
                                  << "en";
        // The minus has to be noticed after a currency sign too, not just as the first character.
        QTest::newRow("negative after the sign") << "$-12.00"
                                                 << "en";
        QTest::newRow("three decimals") << "1.005"
                                        << "en";
        QTest::newRow("letters") << "12 dollars"
                                 << "en";
        QTest::newRow("only a sign") << "$"
                                     << "en";
        // A comma has to stand before a group of three digits; "12,34" is refused and not read as
        // 1234.
        QTest::newRow("separator out of place") << "12,34.00"
                                                << "en";
        QTest::newRow("two decimal points") << "1.2.3"
                                            << "en";
        // The same text is a good amount in English, 1234 with a grouping comma. In German the
        // comma starts the decimals, and three of them are too many.
        QTest::newRow("German: three decimals") << "1,234"
                                                << "de";
        // The limit lies somewhere above 4,503,599,627.29, which keepsWholeCents expects to be
        // accepted.
        QTest::newRow("too large") << "99999999999999"
                                   << "en";
    }

    void refusesAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, language);
        // Calls centsOf directly, so the refusal comes from reading the amount and not from
        // spelling it out.
        QVERIFY_THROWS_EXCEPTION(printing::AmountError, printing::centsOf(amount, language));
    }

    void keepsWholeCents()
    {
        QCOMPARE(printing::centsOf("**1,234.56", "en"), 123456);
        QCOMPARE(printing::centsOf("0.1", "en"), 10);
        // Never through a binary fraction: 0.29 is 29 cents, not 28.999...
        QCOMPARE(printing::centsOf("4,503,599,627.29", "en"), Q_INT64_C(450359962729));
        // The way back from cents to text: no grouping comma, always two decimals, and a zero
        // before the point when there are no whole units.
        QCOMPARE(printing::plainAmount(123456), "1234.56");
        QCOMPARE(printing::plainAmount(5), "0.05");
    }

    void languageWithoutSpellOut()
    {
        // The amount is a plain "1", so it is the language that is refused: an unknown one has to
        // throw and not fall back to digits or to another language's words.
        QVERIFY_THROWS_EXCEPTION(printing::AmountError,
                                 printing::amountInWords("1", AmountWords{"xx", "{words}"}));
    }
};

// Runs without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestPaymentTable)
#include "tst_paymenttable.moc"
