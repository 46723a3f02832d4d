// The table of payments and the amount in words, at the reader's level: what a
// spreadsheet's CSV gives (real exports of LibreOffice Calc and of Python's Excel
// dialects), what is refused (with the sheet's row, the file's line and the column), the
// amounts as each language writes them, and the words ICU spells out.
#include "printing/AmountInWords.h"
#include "printing/PaymentTable.h"

#include <QtTest>

using printing::AmountWords;
using printing::DataFileError;
using printing::Payment;
using printing::TableOptions;

namespace {

// A payment as the test writes it: "Key=value;Key=value" for each document, "-" for none.
QString described(const std::optional<printing::DocumentData>& data)
{
    if (!data)
        return QStringLiteral("-");
    QStringList texts;
    for (auto it = data->texts.cbegin(); it != data->texts.cend(); ++it)
        texts << it.key() + QLatin1Char('=') + it.value();
    if (data->horizontally.value_or(false))
        texts << QStringLiteral("horizontal");
    return texts.join(QLatin1Char(';'));
}

// "row@line check | envelope", and " #reference" where the row gives one.
QStringList described(const QList<Payment>& payments)
{
    QStringList rows;
    for (const Payment& payment : payments)
        rows << QStringLiteral("%1@%2 %3 | %4%5")
                    .arg(payment.row)
                    .arg(payment.line)
                    .arg(described(payment.check), described(payment.envelope),
                         payment.reference.isEmpty() ? QString() : " #" + payment.reference);
    return rows;
}

TableOptions options(const QString& language = QStringLiteral("en"),
                     const QStringList& ignored = {})
{
    TableOptions options;
    options.language = language;
    options.ignoredColumns = ignored;
    return options;
}

QString refusal(const QByteArray& csv, const TableOptions& with = options())
{
    try {
        printing::readPaymentTable(csv, "pay.csv", with);
    } catch (const DataFileError& refused) {
        return QString::fromUtf8(refused.what());
    }
    return QStringLiteral("(the table was read)");
}

QByteArray exportFile(const QString& name)
{
    QFile file(QStringLiteral(EXPORTS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s cannot be read", qPrintable(file.fileName()));
    return file.readAll();
}

}  // namespace

class TestPaymentTable : public QObject {
    Q_OBJECT

private slots:
    void readsTable_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("payments");

        QTest::newRow("plain, LF") << QByteArray("Payee,Amount,AmountInWords\nAcme,1,x\nBeta,2,y\n")
                                   << QStringList{"2@2 Amount=1;AmountInWords=x;Payee=Acme | -",
                                                  "3@3 Amount=2;AmountInWords=y;Payee=Beta | -"};
        QTest::newRow("CRLF, no final break")
            << QByteArray("Payee,Memo\r\nAcme,a\r\nBeta,b")
            << QStringList{"2@2 Memo=a;Payee=Acme | -", "3@3 Memo=b;Payee=Beta | -"};
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBFPayee\nAcme\n") << QStringList{"2@2 Payee=Acme | -"};
        QTest::newRow("headers without regard to case")
            << QByteArray("PAYEE,receivername,checkorientation\nAcme,Bob,horizontal\n")
            << QStringList{"2@2 Payee=Acme;horizontal | ReceiverName=Bob"};
        QTest::newRow("quoted: commas, doubled quotes")
            << QByteArray("Payee,Memo,Amount,AmountInWords\n\"Smith, \"\"Jr\"\"\",\"a,b\","
                          "\"1,234.56\",w\nNext,m,,\n")
            << QStringList{"2@2 Amount=1,234.56;AmountInWords=w;Memo=a,b;Payee=Smith, \"Jr\" | -",
                           "3@3 Memo=m;Payee=Next | -"};
        QTest::newRow("empty cells are texts not given; no date: today's later")
            << QByteArray("Payee,Date,Memo,ReceiverName,SenderName\n,,,,Me\nAcme,,,,\n,,,Bob,\n")
            << QStringList{"3@3 Payee=Acme | -", "4@4 - | ReceiverName=Bob"};
        QTest::newRow("short rows; a blank line is a row of the sheet")
            << QByteArray("Payee,Memo,ReceiverName\nAcme\n\nBeta,m\n")
            << QStringList{"2@2 Payee=Acme | -", "4@4 Memo=m;Payee=Beta | -"};
        QTest::newRow("the words are not made while the table is read")
            << QByteArray("Payee,Amount\nAcme,**160.00\n")
            << QStringList{"2@2 Amount=**160.00;Payee=Acme | -"};
        QTest::newRow("typed words stay")
            << QByteArray("Amount,AmountInWords\n5,Five only\n")
            << QStringList{"2@2 Amount=5;AmountInWords=Five only | -"};
        QTest::newRow("semicolons, found from the header")
            << QByteArray("Payee;Memo\nAcme;a,b\n") << QStringList{"2@2 Memo=a,b;Payee=Acme | -"};
        QTest::newRow("tabs, found from the header")
            << QByteArray("Payee\tMemo\nAcme\ta,b;c\n")
            << QStringList{"2@2 Memo=a,b;c;Payee=Acme | -"};
        QTest::newRow("a separator inside a quoted header name does not count")
            << QByteArray("\"Payee\";\"Memo\"\n\"Acme, Ltd\";m\n")
            << QStringList{"2@2 Memo=m;Payee=Acme, Ltd | -"};
        QTest::newRow("address cell of two lines fills the next line")
            << QByteArray("ReceiverName,ReceiverAddress1\nBob,\"Hauptstra\xC3\x9F"
                          "e 5\n"
                          "80331 M\xC3\xBCnchen\"\n")
            << QStringList{QStringLiteral("2@2 - | ReceiverAddress1=Hauptstraße 5;"
                                          "ReceiverAddress2=80331 München;ReceiverName=Bob")};
        QTest::newRow("three lines, CRLF inside, an empty next column, a break at the end")
            << QByteArray("ReceiverName,ReceiverAddress1,ReceiverAddress2,SenderAddress2\r\n"
                          "Bob,\"1 Mill Lane\r\nFareham\r\nPO16 7AA\r\n\",,\"a\nb\"\r\n")
            << QStringList{"2@2 - | ReceiverAddress1=1 Mill Lane;ReceiverAddress2=Fareham;"
                           "ReceiverAddress3=PO16 7AA;ReceiverName=Bob;SenderAddress2=a;"
                           "SenderAddress3=b"};
        QTest::newRow("rows counted across multi-line cells")
            << QByteArray("ReceiverName,ReceiverAddress1\nA,\"x\ny\"\nB,\"x\ny\"\nC,z\n")
            << QStringList{"2@2 - | ReceiverAddress1=x;ReceiverAddress2=y;ReceiverName=A",
                           "3@4 - | ReceiverAddress1=x;ReceiverAddress2=y;ReceiverName=B",
                           "4@6 - | ReceiverAddress1=z;ReceiverName=C"};
        QTest::newRow("Reference kept with the payment, in no document")
            << QByteArray("reference,Payee,ReceiverName\nINV-1,Acme,Bob\nINV-2,,\n")
            << QStringList{"2@2 Payee=Acme | ReceiverName=Bob #INV-1"};
        QTest::newRow("text of the longest length a document carries")
            << QByteArray("Payee\n" + QByteArray(2047, 'x') + "\n")
            << QStringList{"2@2 Payee=" + QString(2047, u'x') + " | -"};
    }

    void readsTable()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, payments);
        QCOMPARE(described(printing::readPaymentTable(csv, "pay.csv", options())), payments);
    }

    // One sheet, saved as spreadsheets save it: every export reads as the same payments.
    void readsExports_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");

        QTest::newRow("LibreOffice, comma") << "libreoffice-comma.csv"
                                            << "en";
        QTest::newRow("LibreOffice, German, semicolon") << "libreoffice-semicolon.csv"
                                                        << "de";
        QTest::newRow("Excel dialect") << "excel.csv"
                                       << "en";
        QTest::newRow("Excel dialect, byte-order mark") << "excel-bom.csv"
                                                        << "en";
        QTest::newRow("Excel dialect, German, semicolon") << "excel-semicolon.csv"
                                                          << "de";
        QTest::newRow("Excel dialect, tab") << "excel-tab.csv"
                                            << "en";
    }

    void readsExports()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        QList<Payment> payments =
            printing::readPaymentTable(exportFile(file), file, options(language));
        const QString big = language == QLatin1String("de") ? "1.234,56" : "1,234.56";
        const QString small = language == QLatin1String("de") ? "**60,00" : "**60.00";
        const QString name = QStringLiteral("Müller & Söhne, GmbH");
        QCOMPARE(described(payments),
                 (QStringList{QStringLiteral("2@2 Amount=%1;Memo=Invoice \"77\";Payee=%2 | "
                                             "ReceiverAddress1=Hauptstraße 5;"
                                             "ReceiverAddress2=80331 München;ReceiverName=%2 "
                                             "#INV-77")
                                  .arg(big, name),
                              QStringLiteral("3@4 Amount=%1;Memo=Invoice 12;Payee=Mill Lane "
                                             "Joinery | ReceiverAddress1=3 Mill Lane;"
                                             "ReceiverName=Mill Lane Joinery #INV-12")
                                  .arg(small)}));
        // Both amounts read in the sheet's language, and spelt out as each check is drawn.
        printing::spellOutAmount(*payments[0].check, AmountWords{language, "{words}"});
        QCOMPARE(printing::centsOf(payments[0].check->texts.value("Amount"), language), 123456);
        QVERIFY(!payments[0].check->texts.value("AmountInWords").isEmpty());
    }

    void ignoresColumns()
    {
        const QByteArray csv("Supplier id,Payee,Invoice,Memo\n12,Acme,I-7,m\n");
        QCOMPARE(described(printing::readPaymentTable(csv, "pay.csv",
                                                      options("en", {"supplier ID", "invoice"}))),
                 QStringList{"2@2 Memo=m;Payee=Acme | -"});
        // A known column may be skipped as well: its texts print nowhere.
        QCOMPARE(described(printing::readPaymentTable(
                     csv, "pay.csv", options("en", {"Supplier id", "Invoice", "Memo"}))),
                 QStringList{"2@2 Payee=Acme | -"});
    }

    void namedSeparator()
    {
        TableOptions semicolon = options();
        semicolon.separator = printing::separatorNamed(";");
        // Named, the separator is used even where the header could be read otherwise.
        QCOMPARE(described(printing::readPaymentTable("Payee;Memo,x\nAcme;a,b\n", "pay.csv",
                                                      options("en", {"Memo,x"}))),
                 QStringList{"2@2 Payee=Acme | -"});
        QCOMPARE(refusal("Payee,Memo\nA,b\n", semicolon).section(';', 0, 0),
                 "pay.csv: row 1, column 1: unknown column \"Payee,Memo\"");
        QVERIFY(refusal("Payee,Memo\nA,b\n", semicolon)
                    .endsWith("if the table is written with a comma between its columns: "
                              "--csv-separator ,"));
        QCOMPARE(printing::separatorNamed("tab"), '\t');
        QCOMPARE(printing::separatorNamed("\t"), '\t');
        QCOMPARE(printing::separatorNamed("Semicolon"), ';');
        QCOMPARE(printing::separatorNamed(","), ',');
        QCOMPARE(printing::separatorNamed("|"), std::nullopt);
    }

    void refusesTable_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");

        QTest::newRow("unknown column")
            << QByteArray("Payee,Amonut\nAcme,1\n")
            << "pay.csv: row 1, column 2: unknown column \"Amonut\"; known: Payee, ";
        QTest::newRow("column twice")
            << QByteArray("Payee,payee\n")
            << "pay.csv: row 1, column 2: the column Payee is there twice";
        QTest::newRow("ragged row")
            << QByteArray("Payee,Memo\nAcme,m\nBeta,m,extra\n")
            << "pay.csv: row 3, column 3: the row has 3 fields, the header names 2 columns";
        QTest::newRow("invalid UTF-8") << QByteArray("Payee,Memo\nAcme,m\nBeta,caf\xE9\n")
                                       << "pay.csv: row 3, column 2 (Memo): invalid UTF-8";
        QTest::newRow("invalid UTF-8 in a header")
            << QByteArray("Payee,M\xFF\n") << "pay.csv: row 1, column 2: invalid UTF-8";
        QTest::newRow("LibreOffice's export in Latin-1")
            << exportFile("libreoffice-latin1.csv")
            << "pay.csv: row 2, column 1 (Payee): invalid UTF-8";
        QTest::newRow("quote never closed")
            << QByteArray("Payee\n\"Acme\nBeta\n")
            << "pay.csv: row 2: the quote opened here is never closed";
        QTest::newRow("text after a closing quote")
            << QByteArray("Payee\n\"Acme\"x\n") << "pay.csv: row 2: text follows a closing quote";
        QTest::newRow("amount: three decimals")
            << QByteArray("Payee,Amount\nAcme,1\nBeta,12.345\n")
            << "pay.csv: row 3, column 2 (Amount): \"12.345\" has more than two decimals";
        QTest::newRow("amount: negative")
            << QByteArray("Amount,Payee\n-5,Acme\n")
            << "pay.csv: row 2, column 1 (Amount): \"-5\" is negative";
        QTest::newRow("amount: letters")
            << QByteArray("Payee,Amount\nAcme,12x\n")
            << "pay.csv: row 2, column 2 (Amount): \"12x\" is not an amount";
        QTest::newRow("amount refused even with typed words")
            << QByteArray("Payee,Amount,AmountInWords\nAcme,ten,Ten\n")
            << "pay.csv: row 2, column 2 (Amount): \"ten\" is not an amount";
        QTest::newRow("amount in another language's form")
            << QByteArray("Payee;Amount\nAcme;1.234,56\n")
            << "pay.csv: row 2, column 2 (Amount): \"1.234,56\" is not an amount in en; it reads "
               "as 1234.56 in de: set [Amount In Words] Language=de";
        QTest::newRow("orientation")
            << QByteArray("Payee,CheckOrientation\nAcme,sideways\n")
            << "pay.csv: row 2, column 2 (CheckOrientation): \"sideways\" is no orientation";
        QTest::newRow("nothing to print")
            << QByteArray("Payee,Date\n,1/1/2025\n") << "pay.csv: nothing to print";
        QTest::newRow("empty file") << QByteArray() << "pay.csv: the table is empty";
        QTest::newRow("header read two ways")
            << QByteArray("Payee;Amount,Memo\n")
            << "pay.csv: row 1: the header can be read with more than one separator: comma "
               "(--csv-separator ,) or semicolon (--csv-separator ;); name the one";
        QTest::newRow("line break in a cell that prints on one line")
            << QByteArray("Payee,Memo\nAcme,\"two\nlines\"\n")
            << "pay.csv: row 2, column 2 (Memo): the cell holds a line break, and Memo prints on "
               "one line: put its text on one line";
        QTest::newRow("line break in a name")
            << QByteArray("ReceiverName\n\"Bob\r\nSmith\"\n")
            << "pay.csv: row 2, column 1 (ReceiverName): the cell holds a line break";
        QTest::newRow("address lines overflowing the block")
            << QByteArray("ReceiverName,ReceiverAddress2\nBob,\"a\nb\nc\"\n")
            << "pay.csv: row 2, column 2 (ReceiverAddress2): the cell holds 3 lines, and from "
               "ReceiverAddress2 the envelope has only 2 address lines: put at most 2 lines in it";
        QTest::newRow("address line that the row fills itself")
            << QByteArray("ReceiverName,ReceiverAddress1,ReceiverAddress2\nBob,\"a\nb\",c\n")
            << "pay.csv: row 2, column 2 (ReceiverAddress1): the cell's line 2 would fill "
               "ReceiverAddress2, which the row gives itself: put each line in a cell of its own";
        QTest::newRow("sheet's row and file's line after multi-line cells")
            << QByteArray("ReceiverName,ReceiverAddress1,Amount\nA,\"l1\nl2\",1\nB,\"l1\nl2\","
                          "2\nC,x,12x\n")
            << "pay.csv: row 4 (line 6), column 3 (Amount): \"12x\" is not an amount";
        QTest::newRow("a field's own line inside its row")
            << QByteArray("ReceiverName,ReceiverAddress1,Memo\nA,\"l1\nl2\",\"m\nn\"\n")
            << "pay.csv: row 2 (line 3), column 3 (Memo): the cell holds a line break";
        QTest::newRow("text longer than a document carries")
            << QByteArray("Memo,Payee\nm," + QByteArray(2048, 'x') + "\n")
            << "pay.csv: row 2, column 2 (Payee): the text is 2048 characters long; a document "
               "carries at most 2,047: shorten it";
        QTest::newRow("long text counted in characters, not bytes")
            << QByteArray("ReceiverName\n" + QByteArray("\xC3\xBC").repeated(2048) + "\n")
            << "pay.csv: row 2, column 1 (ReceiverName): the text is 2048 characters long";
    }

    void refusesTable()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const QString text = refusal(csv);
        QVERIFY2(text.startsWith(error), qPrintable(text));
    }

    void unknownColumnSaysHowToSkipIt()
    {
        QVERIFY(
            refusal("Payee,Invoice no\n").endsWith("to skip it: --ignore-column \"Invoice no\""));
    }

    // Each language's own form of an amount, as ICU formats it.
    void readsLanguagesAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("cents");

        QTest::newRow("en") << "1,234,567.89"
                            << "en" << Q_INT64_C(123456789);
        QTest::newRow("en_IN: lakh") << "12,34,567.00"
                                     << "en_IN" << Q_INT64_C(123456700);
        QTest::newRow("en_IN: crore") << "**1,00,00,000.50"
                                      << "en_IN" << Q_INT64_C(1000000050);
        QTest::newRow("en_IN: under a lakh") << "99,999"
                                             << "en_IN" << Q_INT64_C(9999900);
        QTest::newRow("de_CH: straight apostrophe") << "1'234.56"
                                                    << "de_CH" << Q_INT64_C(123456);
        QTest::newRow("de_CH: ICU's apostrophe")
            << QStringLiteral("1\u2019234\u2019567.05") << "de_CH" << Q_INT64_C(123456705);
        QTest::newRow("fr_FR: narrow no-break space")
            << QStringLiteral("1\u202F234,56 €") << "fr_FR" << Q_INT64_C(123456);
        QTest::newRow("fr_FR: no-break space")
            << QStringLiteral("1\u00A0234\u00A0567,5") << "fr_FR" << Q_INT64_C(123456750);
        QTest::newRow("de") << "1.234,56"
                            << "de" << Q_INT64_C(123456);
        QTest::newRow("ungrouped in any language") << "1234567,8"
                                                   << "de" << Q_INT64_C(123456780);
    }

    void readsLanguagesAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(QString, language);
        QFETCH(qint64, cents);
        QCOMPARE(printing::centsOf(amount, language), cents);
    }

    // A refused amount that another language reads says which; one none reads says no more.
    void hintsLanguage_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("error");

        QTest::newRow("German amount, English sheet")
            << "1.234,56"
            << "en"
            << "\"1.234,56\" is not an amount in en; it reads as 1234.56 in de: set [Amount In "
               "Words] Language=de";
        QTest::newRow("Swiss amount, English sheet")
            << "1'234.56"
            << "en"
            << "\"1'234.56\" is not an amount in en; it reads as 1234.56 in de_CH: set [Amount "
               "In Words] Language=de_CH";
        QTest::newRow("English grouping under en_IN")
            << "1,234,567.00"
            << "en_IN"
            << "\"1,234,567.00\" is not an amount in en_IN; it reads as 1234567.00 in en: set "
               "[Amount In Words] Language=en";
        QTest::newRow("lakh under en")
            << "12,34,567.00"
            << "en"
            << "\"12,34,567.00\" is not an amount in en; it reads as 1234567.00 in en_IN: set "
               "[Amount In Words] Language=en_IN";
        QTest::newRow("no language reads it") << "12 dollars"
                                              << "en"
                                              << "\"12 dollars\" is not an amount";
        QTest::newRow("negative in every language") << "-1.234,56"
                                                    << "en"
                                                    << "\"-1.234,56\" is negative";
    }

    void hintsLanguage()
    {
        QFETCH(QString, amount);
        QFETCH(QString, language);
        QFETCH(QString, error);
        try {
            printing::centsOf(amount, language);
            QFAIL("the amount was read");
        } catch (const printing::AmountError& refused) {
            QCOMPARE(QString::fromUtf8(refused.what()), error);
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
