// The message boxes as a person answers them from the keyboard: Return gives the box's
// default answer, Yes to a question and OK to a report, whatever order the desktop lays
// the buttons out in (GTK's puts No first and would focus it).
#include "support/Windows.h"

#include "desktop/Dialogs.h"

#include <QDialogButtonBox>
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

    void cleanupTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }
};

BRIVELO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
