// The font dialog itself (the one window the other tests answer through a seam): it opens
// on the font and colour it is given, and the keyboard answers the whole dialog.
#include "support/Windows.h"

#include "desktop/FontDialog.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTimer>

class TestFontDialog : public QObject {
    Q_OBJECT

    // Runs the dialog and, once it is up, does `act` to it; returns what execute() said.
    static bool runWith(platform::FontDialog& dialog, std::function<void(QDialog*)> act)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(shown);
            seen = true;
            act(shown);
        });
        const bool ok = dialog.execute(nullptr);
        [&] { QVERIFY(seen); }();
        return ok;
    }

private slots:
    void keysAnswerTheWholeDialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Return in the font list is OK") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << false;
    }

    void keysAnswerTheWholeDialog()
    {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        platform::FontDialog dialog;
        dialog.font = QFont(QStringLiteral("DejaVu Serif"), 15);
        dialog.color = QColor(10, 20, 30);
        QFont opened;
        bool leftOpenWithoutChooser = false;
        const bool ok = runWith(dialog, [&](QDialog* shown) {
            auto* chooser = shown->findChild<QFontDialog*>();
            QVERIFY(chooser);
            opened = chooser->currentFont();
            auto* familyList = chooser->findChild<QAbstractItemView*>();
            QVERIFY(familyList);
            familyList->setFocus();
            QTest::keyClick(familyList, Qt::Key(key));
            leftOpenWithoutChooser = shown->isVisible() && !chooser->isVisible();
            if (shown->isVisible())
                shown->reject();
        });
        // Whatever the key did, the dialog must not be left open without its chooser.
        QVERIFY(!leftOpenWithoutChooser);
        QCOMPARE(ok, accepted);
        QCOMPARE(opened.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(opened.pointSize(), 15);
        QCOMPARE(dialog.color, QColor(10, 20, 30));
    }

    // A screen reader names the family, style and size lists by what they hold, and the
    // colour button by the colour chosen.
    void controlsAreNamed()
    {
        platform::FontDialog dialog;
        dialog.font = QFont(QStringLiteral("DejaVu Serif"), 15);
        dialog.color = QColor(170, 0, 0);
        QMap<QString, QStringList> lists;
        QString colorName;
        runWith(dialog, [&](QDialog* shown) {
            for (QAbstractItemView* list : shown->findChildren<QAbstractItemView*>()) {
                QStringList rows;
                for (int row = 0; row < list->model()->rowCount(); ++row)
                    rows << list->model()->index(row, 0).data().toString();
                lists.insert(list->accessibleName(), rows);
            }
            auto* color = shown->findChild<QPushButton*>(QStringLiteral("colorButton"));
            QVERIFY(color);
            colorName = color->accessibleName();
            shown->reject();
        });
        QCOMPARE(lists.keys(), (QStringList{"Font", "Font size", "Font style"}));
        QVERIFY(lists[QStringLiteral("Font")].contains(QStringLiteral("DejaVu Serif")));
        QVERIFY(lists[QStringLiteral("Font size")].contains(QStringLiteral("12")));
        QVERIFY(lists[QStringLiteral("Font style")].contains(QStringLiteral("Bold")));
        QCOMPARE(colorName, QStringLiteral("Color: #aa0000"));
    }

    void okWithoutAChangeKeepsASubstitutedFace()
    {
        // Items are designed in faces the system may only substitute (Arial, Comic Sans
        // MS); the dialog must open on what is drawn, not fall back to another family.
        platform::FontDialog dialog;
        dialog.font = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
        const QFontInfo drawn(dialog.font);
        const bool ok = runWith(dialog, [](QDialog* shown) { shown->accept(); });
        QVERIFY(ok);
        const QFontInfo chosen(dialog.font);
        QCOMPARE(chosen.family(), drawn.family());
        QCOMPARE(chosen.bold(), true);
        QCOMPARE(dialog.font.pointSize(), 12);
    }

    // The scripted stand-ins for this dialog and the message box fail the test that set
    // them up when the script and what happened differ.
    void scriptedDialogsCheckThemselves_data()
    {
        QTest::addColumn<QString>("seam");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("opened");
        QTest::newRow("message answer never used") << "message" << true << false;
        QTest::newRow("message nothing answered") << "message" << false << true;
        QTest::newRow("font answer never used") << "font" << true << false;
        QTest::newRow("font dialog nothing answered") << "font" << false << true;
    }

    void scriptedDialogsCheckThemselves()
    {
        QFETCH(QString, seam);
        QFETCH(bool, answered);
        QFETCH(bool, opened);
        QEXPECT_FAIL("", "the script and the dialogs shown differ", Continue);
        if (seam == QStringLiteral("message")) {
            ScriptedMessages messages;
            if (answered)
                messages.answer(QMessageBox::Yes);
            if (opened)
                platform::confirm(QStringLiteral("Continue?"));
        } else {
            ScriptedFontDialog fonts;
            if (answered)
                fonts.cancel();
            platform::FontDialog dialog;
            if (opened)
                dialog.execute(nullptr);
        }
    }
};

BRIVELO_TEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
