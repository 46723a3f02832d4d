// The font dialog itself (the one window the other tests answer through a seam): it opens
// on the font and colour it is given, and the keyboard answers the whole dialog.
#include "support/Windows.h"

#include "desktop/FontDialog.h"
#include "desktop/Theme.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// What a screen reader calls the widget: the caption that labels it, else its name.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return {};
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? face->text(QAccessible::Name)
                            : labels.first().first->text(QAccessible::Name);
}

// Whether the dialog closes within a moment (a button's key presses it after a short
// animation).
bool closes(QDialog* dialog)
{
    return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000);
}

// A key as a person presses it: to the widget with the keyboard focus.
void press(QDialog* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : dialog, key, modifiers);
}

// The mnemonic letter of a caption ("Font st&yle": Y), or nothing.
QChar mnemonicOf(const QString& caption)
{
    static const QRegularExpression Mnemonic(QStringLiteral("(?:^|[^&])&([^&])"));
    const QRegularExpressionMatch match = Mnemonic.match(caption);
    return match.hasMatch() ? match.captured(1).at(0).toUpper() : QChar();
}

}  // namespace

class TestFontDialog : public QObject {
    Q_OBJECT

    // Runs the dialog and, once it is up, does `act` to it; returns what execute() said.
    static bool runWith(desktop::FontDialog& dialog, std::function<void(QDialog*)> act)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(shown);
            seen = true;
            // Its keys work once it is the active window, as for a person.
            if (QTest::qWaitForWindowActive(shown))
                act(shown);
            else
                QTest::qFail("the dialog never became active", __FILE__, __LINE__);
            if (shown->isVisible())  // a failed check left it open
                shown->reject();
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
        desktop::FontDialog dialog;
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

    // Return in any field takes OK with what the fields say, as in the lists; each field
    // is reached by its caption's key and heard by its caption.
    void returnInEachFieldTakesOk_data()
    {
        QTest::addColumn<int>("mnemonic");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("size");
        // clang-format off
        QTest::newRow("Font")               << int(Qt::Key_F) << "Font"           << ""   << int(Qt::Key_Return) << 15;
        QTest::newRow("Font style")         << int(Qt::Key_Y) << "Font style"     << ""   << int(Qt::Key_Return) << 15;
        QTest::newRow("Size, a size typed") << int(Qt::Key_S) << "Size"           << "17" << int(Qt::Key_Return) << 17;
        QTest::newRow("Size, Enter")        << int(Qt::Key_S) << "Size"           << "9"  << int(Qt::Key_Enter)  << 9;
        QTest::newRow("Writing System")     << int(Qt::Key_I) << "Writing System" << ""   << int(Qt::Key_Return) << 15;
        // clang-format on
    }

    void returnInEachFieldTakesOk()
    {
        QFETCH(int, mnemonic);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, size);
        desktop::FontDialog dialog;
        dialog.font = QFont(QStringLiteral("DejaVu Serif"), 15);
        QString heard;
        bool leftOpen = true;
        const bool ok = runWith(dialog, [&](QDialog* shown) {
            press(shown, Qt::Key(mnemonic), Qt::AltModifier);
            heard = spokenName(QApplication::focusWidget());
            for (QChar c : typed)
                press(shown, Qt::Key(c.unicode()));
            press(shown, Qt::Key(key));
            leftOpen = !closes(shown);
        });
        QCOMPARE(heard.remove(QLatin1Char(':')), field);
        QVERIFY2(!leftOpen, "the key left the dialog open");
        QVERIFY(ok);
        QCOMPARE(dialog.font.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(dialog.font.pointSize(), size);
    }

    // The dialog's own keys: Alt+O is OK and Alt+C Cancel, never the colour, which has a
    // key of its own, and no two captions share a key.
    void mnemonicsAnswerAndDoNotClash_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Alt+O is OK") << int(Qt::Key_O) << true;
        QTest::newRow("Alt+C is Cancel") << int(Qt::Key_C) << false;
    }

    void mnemonicsAnswerAndDoNotClash()
    {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        desktop::FontDialog dialog;
        dialog.font = QFont(QStringLiteral("DejaVu Serif"), 15);
        QMultiMap<QChar, QString> keys;
        bool leftOpen = true;
        const bool ok = runWith(dialog, [&](QDialog* shown) {
            QStringList captions;
            for (QLabel* label : shown->findChildren<QLabel*>())
                if (label->buddy() && label->isVisible())
                    captions << label->text();
            for (QAbstractButton* button : shown->findChildren<QAbstractButton*>())
                if (button->isVisible())
                    captions << button->text();
            for (QGroupBox* group : shown->findChildren<QGroupBox*>())
                captions << group->title();
            for (const QString& caption : std::as_const(captions))
                if (const QChar letter = mnemonicOf(caption); !letter.isNull())
                    keys.insert(letter, caption);
            press(shown, Qt::Key(key), Qt::AltModifier);
            leftOpen = !closes(shown);
        });
        for (const QChar letter : keys.uniqueKeys())
            QVERIFY2(keys.count(letter) == 1,
                     qPrintable(
                         QStringLiteral("Alt+%1 is %2")
                             .arg(letter)
                             .arg(QStringList(keys.values(letter)).join(QStringLiteral(" and ")))));
        QCOMPARE(keys.value(QLatin1Char('O')), QStringLiteral("&OK"));
        QCOMPARE(keys.value(QLatin1Char('C')), QStringLiteral("&Cancel"));
        QVERIFY2(!leftOpen, "the key left the dialog open");
        QCOMPARE(ok, accepted);
    }

    // The colour's key opens Qt's own colour dialog on its basic colours: a Space pressed
    // at once chooses one there and never starts "Pick Screen Color" (which greys out OK).
    void theColourDialogOpensOnItsColours()
    {
        desktop::FontDialog dialog;
        dialog.color = QColor(10, 20, 30);
        QString focusedClass;
        bool okStayedEnabled = false;
        bool colorsSeen = false;
        const bool ok = runWith(dialog, [&](QDialog* shown) {
            // The colour dialog runs modally inside the key's handling: it is answered
            // from a timer that waits for it.
            auto* wait = new QTimer(shown);
            QObject::connect(wait, &QTimer::timeout, [&, wait] {
                auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                if (!colors || !colors->isActiveWindow())
                    return;
                wait->stop();
                colorsSeen = true;
                QWidget* focus = QApplication::focusWidget();
                focusedClass = focus ? QString::fromLatin1(focus->metaObject()->className())
                                     : QStringLiteral("nothing");
                press(colors, Qt::Key_Space);
                auto* box = colors->findChild<QDialogButtonBox*>();
                okStayedEnabled = box && box->button(QDialogButtonBox::Ok)->isEnabled();
                press(colors, Qt::Key_Escape);
                if (colors->isVisible())  // still picking: leave it, then the dialog
                    press(colors, Qt::Key_Escape);
            });
            wait->start(10);
            press(shown, Qt::Key_L, Qt::AltModifier);
            QTRY_VERIFY_WITH_TIMEOUT(colorsSeen, 5000);
            QVERIFY(QTest::qWaitForWindowActive(shown));
            press(shown, Qt::Key_O, Qt::AltModifier);
            QVERIFY(closes(shown));
        });
        QVERIFY(colorsSeen);
        QVERIFY2(focusedClass != QStringLiteral("QPushButton"),
                 "the colour dialog opened with a button focused");
        QVERIFY2(okStayedEnabled, "a Space started picking a colour from the screen");
        QVERIFY(ok);
        QCOMPARE(dialog.color, QColor(10, 20, 30));  // the colour dialog was cancelled
    }

    // Back from the colour dialog, the focus is on the colour button: Return takes OK
    // with the colour chosen, and does not open the colour dialog again.
    void returnAfterTheColourDialogTakesOk()
    {
        desktop::FontDialog dialog;
        dialog.color = QColor(10, 20, 30);
        int colorsOpened = 0;
        QColor chosen;
        const bool ok = runWith(dialog, [&](QDialog* shown) {
            auto* wait = new QTimer(shown);
            QObject::connect(wait, &QTimer::timeout, [&] {
                auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                if (!colors || !colors->isActiveWindow() || !colors->isVisible())
                    return;
                ++colorsOpened;
                chosen = QColor(0, 128, 0);
                colors->setCurrentColor(chosen);
                colors->accept();
            });
            wait->start(10);
            press(shown, Qt::Key_L, Qt::AltModifier);
            QTRY_VERIFY_WITH_TIMEOUT(colorsOpened == 1, 5000);
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("colorButton"));
            press(shown, Qt::Key_Return);
            QVERIFY(closes(shown));
        });
        QVERIFY(ok);
        QCOMPARE(colorsOpened, 1);
        QCOMPARE(dialog.color, chosen);
    }

    // The lists' selected rows read at 4.5:1 or more, text against highlight.
    void selectedRowsAreLegible()
    {
        desktop::FontDialog dialog;
        QList<double> ratios;
        runWith(dialog, [&](QDialog* shown) {
            for (QListView* list : shown->findChildren<QListView*>())
                for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                    ratios << desktop::contrastRatio(
                        list->palette().color(group, QPalette::Highlight),
                        list->palette().color(group, QPalette::HighlightedText));
            shown->reject();
        });
        QCOMPARE(ratios.size(), 6);  // family, style, size
        for (const double ratio : std::as_const(ratios))
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
    }

    // A screen reader names the family, style and size lists by what they hold, the
    // family and style boxes above them by their captions, and the colour button by the
    // colour chosen. The dialog opens in the family list.
    void controlsAreNamed()
    {
        desktop::FontDialog dialog;
        dialog.font = QFont(QStringLiteral("DejaVu Serif"), 15);
        dialog.color = QColor(170, 0, 0);
        QMap<QString, QStringList> lists;
        QString colorName;
        QStringList boxes;
        QString firstFocus;
        runWith(dialog, [&](QDialog* shown) {
            firstFocus = spokenName(QApplication::focusWidget());
            // The family and style boxes, which show the lists' choice.
            for (QLineEdit* box : shown->findChildren<QLineEdit*>())
                if (box->isReadOnly())
                    boxes << spokenName(box);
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
        QCOMPARE(boxes, (QStringList{"Font", "Font style"}));
        QCOMPARE(firstFocus, QStringLiteral("Font"));
    }

    void okWithoutAChangeKeepsASubstitutedFace()
    {
        // Items are designed in faces the system may only substitute (Arial, Comic Sans
        // MS); the dialog must open on what is drawn, not fall back to another family.
        desktop::FontDialog dialog;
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
                desktop::confirm(QStringLiteral("Continue?"));
        } else {
            ScriptedFontDialog fonts;
            if (answered)
                fonts.cancel();
            desktop::FontDialog dialog;
            if (opened)
                dialog.execute(nullptr);
        }
    }
};

BRIVELO_TEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
