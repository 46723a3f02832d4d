// The README's table of a table's columns is the program's own: every printed text's row,
// by its data key, document and name for people, in print order, then the columns kept
// apart, as the table reader takes them. The manual page names every data file key.
#include "printing/Layout.h"
#include "printing/PaymentTable.h"

#include <QFile>
#include <QtTest>

namespace {

struct ColumnLine {
    QString column;
    QString document;
    QString holds;
};

// The rows of the README's table whose header is "| Column | Document | What it holds |".
QList<ColumnLine> readmeColumns()
{
    QFile file(QStringLiteral(BRIVELO_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QList<ColumnLine> columns;
    const qsizetype header = lines.indexOf(QStringLiteral("| Column | Document | What it holds |"));
    if (header < 0)
        return {};
    for (qsizetype i = header + 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        const QStringList cells = lines[i].split(u'|');
        if (cells.size() != 5)
            return {};
        QString column = cells[1].trimmed();
        column.remove(u'`');
        columns.append({column, cells[2].trimmed(), cells[3].trimmed()});
    }
    return columns;
}

// The manual page's section from ".SH NAME" to the next section.
QString manualSection(const QString& name)
{
    QFile file(QStringLiteral(BRIVELO_SOURCE_DIR "/src/resources/brivelo.1"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString page = QString::fromUtf8(file.readAll());
    const qsizetype begin = page.indexOf(QStringLiteral("\n.SH ") + name + u'\n');
    if (begin < 0)
        return {};
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), begin + 1);
    return page.mid(begin, end < 0 ? -1 : end - begin);
}

}  // namespace

class TestReadmeKeys : public QObject {
    Q_OBJECT

private slots:
    void theTableNamesEveryColumnInOrder()
    {
        QStringList named;
        for (const ColumnLine& line : readmeColumns())
            named << line.column;
        QCOMPARE(named, printing::tableColumns());
    }

    void eachTextIsItsRow()
    {
        const QList<ColumnLine> lines = readmeColumns();
        qsizetype at = 0;
        for (const auto& [kind, document] :
             {std::pair{printing::DocumentKind::Check, QStringLiteral("check")},
              std::pair{printing::DocumentKind::Envelope, QStringLiteral("envelope")}})
            for (const printing::ItemDefinition& row : printing::itemDefinitions(kind)) {
                QVERIFY2(at < lines.size(), row.dataKey);
                QCOMPARE(lines[at].column, QLatin1String(row.dataKey));
                QCOMPARE(lines[at].document, document);
                QCOMPARE(lines[at].holds, QLatin1String(row.itemName));
                ++at;
            }
    }

    // Each key in bold; an address block as its first and last line ("... to ...").
    void theManualNamesEveryDataFileKey()
    {
        const QString section = manualSection(QStringLiteral("DATA FILE"));
        QVERIFY(!section.isEmpty());
        for (const auto kind : {printing::DocumentKind::Check, printing::DocumentKind::Envelope})
            for (const printing::ItemDefinition& row : printing::itemDefinitions(kind)) {
                const QString key = QLatin1String(row.dataKey);
                if (row.addressLine == 0)
                    QVERIFY2(section.contains(QStringLiteral("\n.BR %1 ").arg(key)), row.dataKey);
                else if (row.addressLine == 1) {
                    const QString block =
                        QStringLiteral("\n.BR %1 \" to \" %2 ").arg(key, key.chopped(1) + u'3');
                    QVERIFY2(section.contains(block), row.dataKey);
                }
            }
    }
};

QTEST_GUILESS_MAIN(TestReadmeKeys)
#include "tst_readmekeys.moc"
