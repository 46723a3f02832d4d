// The windows as the printed texts' rows name them: each designer's items are exactly its
// rows' labels, in print order and with their names for people; each row's edit box in
// the wizard fills its item, and each section option hides its check items and chooses
// its section for the print job, while the envelope's items always show.
#include "support/Windows.h"

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "wizard/PrintJobs.h"
#include "wizard/uBrivelo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using printing::DocumentKind;

namespace {

TDesignerForm* designerOf(DocumentKind kind)
{
    return kind == DocumentKind::Check ? static_cast<TDesignerForm*>(Check_Form) : Env_Form;
}

QStringList objectNames(const QList<TLayoutLabel*>& items)
{
    QStringList names;
    for (const TLayoutLabel* item : items)
        names << item->objectName();
    return names;
}

QStringList labelNames(DocumentKind kind)
{
    QStringList names;
    for (const printing::ItemDefinition& row : printing::itemDefinitions(kind))
        names << QLatin1String(row.labelName);
    return names;
}

QLineEdit* editOf(const printing::ItemDefinition& row)
{
    return BriveloForm->findChild<QLineEdit*>(QLatin1String(row.editName));
}

// Every section option a row names, checked or not.
void checkSectionOptions(DocumentKind kind, bool checked)
{
    for (const printing::ItemDefinition& row : printing::itemDefinitions(kind))
        if (row.sectionOption)
            BriveloForm->findChild<QCheckBox*>(QLatin1String(row.sectionOption))
                ->setChecked(checked);
}

void documents_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::newRow("check") << DocumentKind::Check;
    QTest::newRow("envelope") << DocumentKind::Envelope;
}

}  // namespace

class TestRows : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_;
    std::unique_ptr<BriveloWindows> windows_;

private slots:
    void init()
    {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        windows_ = std::make_unique<BriveloWindows>();
    }

    void cleanup() { windows_.reset(); }

    // Each row's label is an item, in print order, and no label of the window is left out.
    void designerItemsAreTheRows_data() { documents_data(); }
    void designerItemsAreTheRows()
    {
        QFETCH(DocumentKind, kind);
        const TDesignerForm* designer = designerOf(kind);
        QCOMPARE(objectNames(designer->layoutItems()), labelNames(kind));
        QStringList all = objectNames(designer->findChildren<TLayoutLabel*>());
        all.sort();
        QStringList rows = labelNames(kind);
        rows.sort();
        QCOMPARE(all, rows);
        const auto definitions = printing::itemDefinitions(kind);
        for (qsizetype i = 0; i < designer->layoutItems().size(); ++i)
            QCOMPARE(designer->layoutItems()[i]->itemName(),
                     printing::itemName(definitions[size_t(i)]));
    }

    // A text typed into each row's edit box reaches its item and no other.
    void editBoxesFeedTheirItems_data() { documents_data(); }
    void editBoxesFeedTheirItems()
    {
        QFETCH(DocumentKind, kind);
        const auto rows = printing::itemDefinitions(kind);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QLineEdit* edit = editOf(rows[i]);
            QVERIFY2(edit, rows[i].editName);
            edit->setText(QStringLiteral("text of %1").arg(QLatin1String(rows[i].dataKey)));
        }
        BriveloForm->UpdateAllBrivelo();
        const QList<TLayoutLabel*>& items = designerOf(kind)->layoutItems();
        for (std::size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(items[qsizetype(i)]->text(),
                     QStringLiteral("text of %1").arg(QLatin1String(rows[i].dataKey)));
    }

    // Unchecked, a check's options hide their items and choose no section; the items of
    // no option and all of the envelope's stay shown.
    void sectionOptionsAreTheRows_data() { documents_data(); }
    void sectionOptionsAreTheRows()
    {
        QFETCH(DocumentKind, kind);
        const auto rows = printing::itemDefinitions(kind);
        const QList<TLayoutLabel*>& items = designerOf(kind)->layoutItems();
        const auto document =
            kind == DocumentKind::Check ? wizard::checkDocument : wizard::envelopeDocument;
        checkSectionOptions(kind, false);
        BriveloForm->UpdateAllBrivelo();
        QCOMPARE(document().sections, QList<printing::Section>());
        for (std::size_t i = 0; i < rows.size(); ++i)
            QVERIFY2(items[qsizetype(i)]->isHidden() ==
                         (kind == DocumentKind::Check && rows[i].sectionOption != nullptr),
                     rows[i].labelName);

        checkSectionOptions(kind, true);
        BriveloForm->UpdateAllBrivelo();
        QList<printing::Section> sections;
        for (const printing::ItemDefinition& row : rows)
            if (row.sectionOption && !sections.contains(row.section))
                sections << row.section;
        QVERIFY(!sections.isEmpty());
        QCOMPARE(document().sections, sections);
        for (const TLayoutLabel* item : items)
            QVERIFY2(!item->isHidden(), qPrintable(item->objectName()));
    }
};

QTEST_MAIN(TestRows)
#include "tst_rows.moc"
