// The message boxes as a person answers them from the keyboard: Return gives the box's
// default answer, Yes to a question and OK to a report, whatever order the desktop lays
// the buttons out in (GTK's puts No first and would focus it).
#include "support/Windows.h"

#include "desktop/Dialogs.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>

namespace {

// Fusion with the dialog button order of another desktop, as a platform theme gives it.
class ButtonOrder : public QProxyStyle {
public:
    explicit ButtonOrder(int layout)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), layout_(layout)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonLayout && layout_ >= 0)
            return layout_;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    int layout_;
};

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void returnGivesTheDefaultAnswer_data()
    {
        QTest::addColumn<int>("layout");  // -1: Fusion's own
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        const int question = QMessageBox::Yes | QMessageBox::No;
        // clang-format off
        QTest::newRow("question, Fusion")       << -1 << question << int(QMessageBox::Yes);
        QTest::newRow("question, GTK order")    << int(QDialogButtonBox::GnomeLayout) << question << int(QMessageBox::Yes);
        QTest::newRow("question, KDE order")    << int(QDialogButtonBox::KdeLayout) << question << int(QMessageBox::Yes);
        QTest::newRow("question, macOS order")  << int(QDialogButtonBox::MacLayout) << question << int(QMessageBox::Yes);
        QTest::newRow("error, Fusion")          << -1 << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        QTest::newRow("error, GTK order")       << int(QDialogButtonBox::GnomeLayout) << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        // clang-format on
    }

    void returnGivesTheDefaultAnswer()
    {
        QFETCH(int, layout);
        QFETCH(int, buttons);
        QFETCH(int, answer);
        QApplication::setStyle(new ButtonOrder(layout));

        QStringList order;
        bool pressed = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->focusWidget())
                return;
            poll.stop();
            QList<QAbstractButton*> shown = box->buttons();
            std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
            for (QAbstractButton* button : shown)
                order << (box->standardButton(button) == QMessageBox::Yes
                              ? QStringLiteral("Yes")
                              : QStringLiteral("other"));
            pressed = true;
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
            if (box->isVisible())
                box->reject();  // Return did nothing: the box must not stay open
        });
        poll.start(10);
        const QMessageBox::StandardButton result =
            desktop::showMessage({QStringLiteral("Information"), QStringLiteral("Continue?"),
                                  buttons == QMessageBox::Ok ? desktop::MessageKind::Error
                                                             : desktop::MessageKind::Information,
                                  QMessageBox::StandardButtons(buttons)});
        QVERIFY(pressed);
        if (layout == QDialogButtonBox::GnomeLayout && buttons != QMessageBox::Ok)
            QCOMPARE(order.last(), QStringLiteral("Yes"));  // the GTK order stood: No first
        QCOMPARE(int(result), answer);
    }

    // The Position dialog reads a length typed with the locale's decimal sign or the other
    // one, to the hundredth, and takes nothing it cannot read: OK is off until it can.
    void positionDialogReadsBothDecimalSigns_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("left");  // -1: refused, OK stays off
        // clang-format off
        QTest::newRow("en_US, point")             << "en_US" << "22.9"   << 22.9;
        QTest::newRow("en_US, comma")             << "en_US" << "22,9"   << 22.9;
        QTest::newRow("de_DE, comma")             << "de_DE" << "22,9"   << 22.9;
        QTest::newRow("de_DE, point")             << "de_DE" << "22.9"   << 22.9;
        QTest::newRow("en_US, two decimals")      << "en_US" << "22.86"  << 22.86;
        QTest::newRow("de_DE, two decimals")      << "de_DE" << "22.86"  << 22.86;
        QTest::newRow("a third decimal is not taken") << "en_US" << "22.867" << 22.86;
        QTest::newRow("letters are not taken")    << "de_DE" << "2x2,9"  << 22.9;
        QTest::newRow("past the document: not taken") << "en_US" << "1600" << 16.0;
        QTest::newRow("a second sign is not taken") << "de_DE" << "2.2,9" << 2.29;
        QTest::newRow("only a sign")              << "de_DE" << ","      << -1.0;
        // clang-format on
    }

    void positionDialogReadsBothDecimalSigns()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, left);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        bool answered = false;
        bool okOn = false;
        QString shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            const auto boxes = dialog->findChildren<QDoubleSpinBox*>();
            QLineEdit* field = boxes.isEmpty() ? nullptr : boxes.first()->findChild<QLineEdit*>();
            QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            if (!field || !ok) {
                dialog->reject();
                return;
            }
            field->selectAll();
            QTest::keyClicks(field, typed);
            shown = field->text();
            okOn = ok->isEnabled();
            answered = true;
            if (okOn)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                dialog->reject();
        });
        poll.start(10);
        const std::optional<QPointF> place = desktop::askPosition(
            {QStringLiteral("Payee"), QPointF(14.55, 15.61), QSizeF(152.4, 69.85)});
        QLocale::setDefault(before);
        QVERIFY(answered);
        if (left < 0) {
            QVERIFY2(!okOn, qPrintable(shown));
            QVERIFY(!place);
            return;
        }
        QVERIFY2(okOn, qPrintable(shown));
        QVERIFY(place);
        QCOMPARE(place->x(), left);
        QCOMPARE(place->y(), 15.61);  // untouched, to the hundredth
        // Shown in the locale's own sign.
        const QChar other = QLocale(locale).decimalPoint() == QStringLiteral(".") ? u',' : u'.';
        QVERIFY2(!shown.contains(other), qPrintable(shown));
    }

    void cleanupTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }
};

BRIVELO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
