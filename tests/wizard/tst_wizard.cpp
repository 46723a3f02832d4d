// The wizard window: its frame and pictures, its steps with their skipping rules, and the
// synchronisation that keeps buttons, pages and layout items in step.
#include "support/Windows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Dialogs.h"
#include "desktop/Theme.h"
#include "wizard/uBrivelo.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QStyleOptionButton>
#include <QTemporaryDir>

// Counts the returns from modal windows a window is told of.
class ReturnCounter : public QObject {
public:
    // The window must outlive this counter, because the destructor calls into it to take the
    // filter off again.
    explicit ReturnCounter(QWidget* window) : window_(window) { window->installEventFilter(this); }
    ~ReturnCounter() override { window_->removeEventFilter(this); }
    // Runs before the window handles each event. Returning false lets the event go on to the
    // window, so counting does not change what the window does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a modal return and 0 for any other event.
        count += event->type() == desktop::modalReturnEvent();
        return false;
    }
    int count = 0;

private:
    QWidget* window_;
};

class TestWizard : public QObject {
    Q_OBJECT

private:
    // Declared before windows_ and therefore destroyed after it, so the folder still exists
    // whenever the windows go away and save their profile. One folder serves all the test
    // functions of a run.
    QTemporaryDir config_;
    std::unique_ptr<BriveloWindows> windows_;

    // Checks everything that has to change together with the step. Steps count from 1 but notebook
    // pages from 0, so step 3 means index 2 in both notebooks. A failed check returns from this
    // helper only: the failure is recorded, and the calling test carries on.
    static void expectStep(int step)
    {
        QCOMPARE(BriveloForm->currentStep(), step);
        QCOMPARE(BriveloForm->MainNotebook->currentIndex(), step - 1);
        QCOMPARE(BriveloForm->ImageNotebook->currentIndex(), step - 1);
        // At step 1 Back is off, at steps 2 and 3 both Back and Next are on, and at step 4 Next
        // gives way to Finish. This holds while a document is chosen; with none chosen, Next can
        // be off at step 1 as well.
        QCOMPARE(BriveloForm->Back_Btn->isEnabled(), step > 1);
        QCOMPARE(BriveloForm->Next_Btn->isEnabled(), step < 4);
        QCOMPARE(BriveloForm->Finish_Btn->isEnabled(), step == 4);
        QVERIFY(BriveloForm->Cancel_Btn->isEnabled());
    }

private slots:
    void init()
    {
        QVERIFY(config_.isValid());
        // Has to come before the windows are built, so that they find the temporary folder and not
        // the user's own configuration from the start.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // cleanup() has already emptied the pointer. Assigning over a living set would build the
        // new windows before the old ones were destroyed, and two sets would exist at once.
        windows_ = std::make_unique<BriveloWindows>();
    }

    // Runs after a failed test too, so a failure leaves no windows behind for the next one.
    void cleanup()
    {
        // Closing saves the profile; it goes to this test's own folder.
        windows_.reset();
    }

    // Building the windows and showing the first step decodes every picture and icon in
    // its own format, without loading the image-format plugins to guess it. Checked in a
    // fresh process of this test, where nothing has loaded a picture yet.
    void startingLoadsNoImageFormatPlugin()
    {
        // The first run only starts this program again and judges its exit code; the real check
        // follows below, in the child. The variable tells the two apart, and without it each child
        // would start another one.
        if (!qEnvironmentVariableIsSet("BRIVELO_FRESH_PROCESS")) {
            QProcess fresh;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("BRIVELO_FRESH_PROCESS"), QStringLiteral("1"));
            fresh.setProcessEnvironment(environment);
            // The child's output goes straight to this process's output, so the plugin names from
            // a failure in the child can be read in the ordinary test log.
            fresh.setProcessChannelMode(QProcess::ForwardedChannels);
            // The argument limits the child to this one test function, so no other test can load a
            // picture before the check.
            fresh.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("startingLoadsNoImageFormatPlugin")});
            // Also false when the child could not be started, so the exit code is read only after
            // a run that ended in time.
            QVERIFY(fresh.waitForFinished(60000));
            QCOMPARE(fresh.exitCode(), 0);
            return;
        }
        windows_->show();
        // Linux lists here each file mapped into the process, shared libraries included, so a
        // loaded plugin shows up by its path.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QByteArrayList plugins;
        // The path is the last field of a line, hence the cut after the last space. One library
        // can take several lines and be listed more than once, which does no harm, since only an
        // empty list passes.
        for (const QByteArray& line : maps.readAll().split('\n'))
            if (line.contains("/imageformats/"))
                plugins << line.mid(line.lastIndexOf(' ') + 1);
        QVERIFY2(plugins.isEmpty(), plugins.join(' ').constData());
    }

    void windowIconsAreTheirPictures_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("picture");
        // clang-format off
        QTest::newRow("wizard")            << "TBriveloForm" << ":/icons/brivelo.png";
        QTest::newRow("check designer")    << "TCheck_Form"  << ":/icons/designer.png";
        QTest::newRow("envelope designer") << "TEnv_Form"    << ":/icons/designer.png";
        // clang-format on
    }

    void windowIconsAreTheirPictures()
    {
        QFETCH(QString, window);
        QFETCH(QString, picture);
        const QWidget* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (window == QLatin1String(top->metaObject()->className()))
                shown = top;
        if (!shown)
            QFAIL("the window is not there");
        const QImage expected(picture);
        QVERIFY(!expected.isNull());
        const QImage icon = shown->windowIcon().pixmap(expected.size()).toImage();
        // Compared as a pixmap holds them (premultiplied), so translucent edges match.
        constexpr auto Held = QImage::Format_ARGB32_Premultiplied;
        QCOMPARE(icon.convertToFormat(Held), expected.convertToFormat(Held));
    }

    void startsAtStepOneWithTodaysDate()
    {
        // Before the first activation nothing but Cancel can be used.
        QVERIFY(!BriveloForm->Back_Btn->isEnabled());
        QVERIFY(!BriveloForm->Next_Btn->isEnabled());
        QVERIFY(!BriveloForm->Finish_Btn->isEnabled());

        windows_->show();
        expectStep(1);
        // The system's short date, as the C library writes it (tst_shortdate: other locales).
        QProcess date;
        date.start(QStringLiteral("date"), {QStringLiteral("+%x")});
        QVERIFY(date.waitForFinished(10000));
        // The command ends its output with a line break, which trimmed() removes before the
        // comparison.
        const QString today = QString::fromUtf8(date.readAllStandardOutput()).trimmed();
        QCOMPARE(BriveloForm->Check_Date_Edit->text(), today);
        // The first synchronisation already carried the date into the check layout.
        QCOMPARE(Check_Form->CheckDateLabel->text(), today);
        QVERIFY(Check_Form->isHidden());
        QVERIFY(Env_Form->isHidden());
    }

    void frameIsFixedAndCentred()
    {
        windows_->show();
        QCOMPARE(BriveloForm->size(), QSize(491, 328));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(BriveloForm->minimumSize(), BriveloForm->maximumSize());
        QVERIFY(!BriveloForm->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(BriveloForm->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(BriveloForm->windowTitle(), QStringLiteral("Brivelo"));
        const QRect screen = BriveloForm->screen()->availableGeometry();
        // Centred within the width of the window manager's frame.
        const int slack = 1 + BriveloForm->frameGeometry().width() - BriveloForm->width();
        QVERIFY(qAbs(BriveloForm->geometry().center().x() - screen.center().x()) <= slack);
        QVERIFY(qAbs(BriveloForm->geometry().center().y() - screen.center().y()) <= slack);
        // The casts give the list a single element type. Since none of these buttons takes the
        // focus, a click on one leaves the focus to the page, which the focus and key tests below
        // rely on.
        for (QAbstractButton* nav : {static_cast<QAbstractButton*>(BriveloForm->Back_Btn),
                                     static_cast<QAbstractButton*>(BriveloForm->Next_Btn),
                                     static_cast<QAbstractButton*>(BriveloForm->Finish_Btn),
                                     static_cast<QAbstractButton*>(BriveloForm->Cancel_Btn)})
            QCOMPARE(nav->focusPolicy(), Qt::NoFocus);
    }

    void navigation_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("envelope");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QList<int>>("steps");

        // Each letter is one press, N for Next and B for Back, and the list holds the step
        // expected after that press, so both must have the same length.
        QTest::newRow("both documents") << true << true << "NNNBBB" << QList<int>{2, 3, 4, 3, 2, 1};
        // From step 2 Next goes straight to 4, and Back from 4 returns to 2: page 3 is skipped in
        // both directions.
        QTest::newRow("check only skips the envelope page")
            << true << false << "NNBB" << QList<int>{2, 4, 2, 1};
        QTest::newRow("envelope only skips the check page")
            << false << true << "NNBB" << QList<int>{3, 4, 3, 1};
    }

    void navigation()
    {
        QFETCH(bool, check);
        QFETCH(bool, envelope);
        QFETCH(QString, presses);
        QFETCH(QList<int>, steps);

        windows_->show();
        // Setting the state, unlike clicking, gives the row's choice whatever the box held before.
        BriveloForm->Chk_CheckBox->setChecked(check);
        BriveloForm->Env_CheckBox->setChecked(envelope);
        for (int i = 0; i < presses.size(); ++i) {
            QToolButton* button = presses[i] == 'N' ? BriveloForm->Next_Btn : BriveloForm->Back_Btn;
            QTest::mouseClick(button, Qt::LeftButton);
            expectStep(steps[i]);
        }
    }

    void clearingBothDocumentsGatesNextUntilTheNextSynchronisation()
    {
        windows_->show();
        // Both documents are chosen at the start, so one click on each box clears it.
        QTest::mouseClick(BriveloForm->Chk_CheckBox, Qt::LeftButton);
        QTest::mouseClick(BriveloForm->Env_CheckBox, Qt::LeftButton);
        QVERIFY(!BriveloForm->Next_Btn->isEnabled());

        // A click on a section option synchronises, which enables Next again.
        QTest::mouseClick(BriveloForm->Print_Memo_Section, Qt::LeftButton);
        QVERIFY(BriveloForm->Next_Btn->isEnabled());
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        // With neither document chosen the check page is skipped but the envelope page is not, so
        // the way is 1, 3, 4, as for an envelope alone. At the last step both design buttons are
        // off, as there is nothing to design.
        expectStep(3);
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        expectStep(4);
        QVERIFY(!BriveloForm->Design_The_Chk_Button->isEnabled());
        QVERIFY(!BriveloForm->Design_The_Env_Button->isEnabled());
    }

    void documentWithoutSectionsIsDeselected()
    {
        windows_->show();
        // Each click unchecks one section. The last one leaves the check without any, and that
        // clears the document's own box.
        for (QCheckBox* section :
             {BriveloForm->Print_PayOrderOf_Section, BriveloForm->Print_PayAmount_Section,
              BriveloForm->Print_Memo_Section})
            QTest::mouseClick(section, Qt::LeftButton);

        QVERIFY(!BriveloForm->Chk_CheckBox->isChecked());
        QVERIFY(!BriveloForm->Print_the_chk_Vertically->isEnabled());
        QVERIFY(!BriveloForm->Print_the_chk_horizontally->isEnabled());
        QVERIFY(!BriveloForm->Design_The_Chk_Button->isEnabled());
        QVERIFY(BriveloForm->Design_The_Env_Button->isEnabled());
        // Three sections govern four labels, because the amount section covers both
        // PayAmount_A_Label and PayAmount_D_Label.
        for (TLayoutLabel* item : {Check_Form->PayOrderOfLabel, Check_Form->PayAmount_A_Label,
                                   Check_Form->PayAmount_D_Label, Check_Form->Memo_Label})
            QVERIFY2(item->isHidden(), qPrintable(item->objectName()));
        // The date belongs to no section and stays. isHidden() asks for the label's own state;
        // isVisible() would be false for every label here, since the designer itself is not on
        // screen.
        QVERIFY(!Check_Form->CheckDateLabel->isHidden());
        QVERIFY(BriveloForm->Next_Btn->isEnabled());  // the envelope is still chosen

        // One way only: a section checked again does not bring the document back.
        QTest::mouseClick(BriveloForm->Print_Memo_Section, Qt::LeftButton);
        QVERIFY(!BriveloForm->Chk_CheckBox->isChecked());
        QVERIFY(!Check_Form->Memo_Label->isHidden());

        // The envelope likewise, with its two sections; Next closes with the last document.
        QTest::mouseClick(BriveloForm->Print_PayerName_Section, Qt::LeftButton);
        // One of the two sections is still checked, and that is enough to keep the envelope
        // chosen.
        QVERIFY(BriveloForm->Env_CheckBox->isChecked());
        QTest::mouseClick(BriveloForm->Print_PayerAddress_Section, Qt::LeftButton);
        QVERIFY(!BriveloForm->Env_CheckBox->isChecked());
        QVERIFY(!BriveloForm->Next_Btn->isEnabled());
        // Unlike the check's sections, the envelope's do not hide their labels: with both
        // unchecked, every label on the panel is still there.
        for (TLayoutLabel* item : Env_Form->Env_Panel->findChildren<TLayoutLabel*>())
            QVERIFY(!item->isHidden());
    }

    void textsReachTheLayoutOnlyAtASynchronisation()
    {
        windows_->show();
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        // The text looks like markup on purpose: it must arrive character for character, and the
        // plain text format checked below makes the label show the tags instead of bold type.
        QTest::keyClicks(BriveloForm->Memo_Edit, QStringLiteral("<b>rent</b> & more"));
        QTest::keyClicks(BriveloForm->Pay_Amount_d_Edit, QStringLiteral("**160.00"));
        QCOMPARE(Check_Form->Memo_Label->text(), QString());
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        QTest::keyClicks(BriveloForm->Reciver_Addr_Edit3, QStringLiteral("Springfield"));
        QCOMPARE(Check_Form->Memo_Label->text(), QStringLiteral("<b>rent</b> & more"));
        QCOMPARE(Check_Form->Memo_Label->textFormat(), Qt::PlainText);
        QCOMPARE(Check_Form->PayAmount_D_Label->text(), QStringLiteral("**160.00"));
        // This line was typed after the last press of Next, so it waits in its edit field until
        // the following press carries it over.
        QCOMPARE(Env_Form->Reciver_Addr_Label3->text(), QString());
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        QCOMPARE(Env_Form->Reciver_Addr_Label3->text(), QStringLiteral("Springfield"));
        // Empty items keep a target for the mouse in the designer.
        QCOMPARE(Env_Form->Sender_Name_Label->text(), QString());
        Env_Form->show();
        QCOMPARE(Env_Form->Sender_Name_Label->width(), 80);
        Env_Form->hide();
    }

    void focusFollowsTheWindowDefinitionsTabOrder_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("check");
        QTest::newRow("Step 1") << 0 << true;
        QTest::newRow("Step 2") << 1 << true;
        QTest::newRow("Step 3") << 2 << true;
        QTest::newRow("Last Step") << 3 << true;
        // Without the check, page 2 is skipped, so two presses (1 to 3, 3 to 4) reach the last
        // step instead of three.
        QTest::newRow("Last Step, envelope only") << 2 << false;
    }

    void focusFollowsTheWindowDefinitionsTabOrder()
    {
        QFETCH(int, presses);
        QFETCH(bool, check);
        windows_->show();
        if (!check)
            QTest::mouseClick(BriveloForm->Chk_CheckBox, Qt::LeftButton);
        for (int i = 0; i < presses; ++i)
            QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        // The page's first stop takes the focus, shown from the start (no Tab pressed
        // yet), and Tab goes round the page's stops.
        QVERIFY(focusFrameShown(BriveloForm));
        // The expected order is read from the window definition instead of being written out here,
        // and narrowed to the stops that can be reached on the current page.
        const QStringList stops =
            reachableTabStops(BriveloForm, tabStopsOf(QStringLiteral("src/wizard/uBrivelo.ui")));
        // Two empty lists would compare equal, so an empty expectation must fail by itself.
        QVERIFY(!stops.isEmpty());
        // Joined into one string each, so that a failure prints both complete orders and not just
        // the first difference.
        QCOMPARE(focusWalk(BriveloForm).join(QLatin1Char(' ')), stops.join(QLatin1Char(' ')));
    }

    void picturesAreCentredAndNeverScaled_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("bitmap");
        // Each bitmap is larger than the 124 by 263 control in both directions, so only its middle
        // part can be seen.
        QTest::newRow("1") << 1 << "Step1Image" << QSize(216, 363);
        QTest::newRow("2") << 2 << "Step2Image" << QSize(280, 386);
        QTest::newRow("3") << 3 << "Step3Image" << QSize(162, 323);
        QTest::newRow("4") << 4 << "Step4Image" << QSize(232, 389);
    }

    void picturesAreCentredAndNeverScaled()
    {
        QFETCH(int, step);
        QFETCH(QString, name);
        QFETCH(QSize, bitmap);
        windows_->show();
        auto* picture = BriveloForm->findChild<QLabel*>(name);
        QVERIFY(picture);
        // A page's picture is decoded when the page is first shown, not at start-up.
        QCOMPARE(picture->pixmap().isNull(), step > 1);
        // Both documents are chosen, so no page is skipped and step - 1 presses lead to the wanted
        // one.
        for (int i = 1; i < step; ++i)
            QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        QVERIFY(picture->isVisible());
        const QPixmap pixmap = picture->pixmap();
        QCOMPARE(pixmap.size(), bitmap);
        QCOMPARE(picture->size(), QSize(124, 263));

        // What the picture control shows is exactly the bitmap's middle, pixel for pixel
        // (where the margin is odd, the middle lies half a pixel either way).
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Both images get the same pixel format, because the comparison below needs equal formats
        // as well as equal colours.
        const QImage source = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        // These are the pixels that do not fit. For step 1 they are 92 and 100, so the middle
        // starts at exactly (46, 50). For step 2 the height leaves 386 - 263 = 123, so a start at
        // row 61 or 62 is accepted.
        const int dx = bitmap.width() - 124, dy = bitmap.height() - 263;
        bool centred = false;
        for (int x : {dx / 2, (dx + 1) / 2})
            for (int y : {dy / 2, (dy + 1) / 2})
                centred = centred || source.copy(x, y, 124, 263) == shown;
        QVERIFY(centred);
    }

    // Alt+N, Alt+B and Alt+F do the navigation buttons' work wherever the focus is, and
    // only where the button is enabled.
    void navigationKeysPressEnabledButtons_data()
    {
        // In the rows marked off, "to" equals "from": the button is disabled there and its key
        // must do nothing.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");  // 0: the wizard closed
        // clang-format off
        QTest::newRow("Alt+N at step 1")          << 1 << int(Qt::Key_N) << 2;
        QTest::newRow("Alt+N at step 3")          << 3 << int(Qt::Key_N) << 4;
        QTest::newRow("Alt+N at step 4: off")     << 4 << int(Qt::Key_N) << 4;
        QTest::newRow("Alt+B at step 1: off")     << 1 << int(Qt::Key_B) << 1;
        QTest::newRow("Alt+B at step 2")          << 2 << int(Qt::Key_B) << 1;
        QTest::newRow("Alt+B at step 4")          << 4 << int(Qt::Key_B) << 3;
        QTest::newRow("Alt+F at step 3: off")     << 3 << int(Qt::Key_F) << 3;
        QTest::newRow("Alt+F at step 4")          << 4 << int(Qt::Key_F) << 0;
        // clang-format on
    }

    void navigationKeysPressEnabledButtons()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        ScriptedMessages messages;
        // Closing the wizard asks two questions. The answers are queued before the key is pressed,
        // because the boxes appear while the key press is still being handled.
        if (to == 0) {
            messages.answer(QMessageBox::No);
            messages.answer(QMessageBox::No);
        }
        windows_->show();
        while (BriveloForm->currentStep() < from)
            QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        // The focus is wherever the page put it, never on a navigation button.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Back, Next and Finish are tool buttons, so this shows that the key is sent from a
        // control of the page.
        QVERIFY(!qobject_cast<QToolButton*>(focus));
        QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);
        if (to == 0) {
            QCOMPARE(messages.shown().size(), 2);
            QVERIFY(!BriveloForm->isVisible());
            return;
        }
        QVERIFY(messages.shown().isEmpty());
        expectStep(to);
    }

    // A screen reader announces each key as its button's shortcut; the captions stay as
    // designed, without a mnemonic.
    void navigationKeysAreTheButtonsShortcuts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("Back") << "Back_Btn"
                              << "<< Back"
                              << "Alt+B";
        QTest::newRow("Next") << "Next_Btn"
                              << "Next >>"
                              << "Alt+N";
        QTest::newRow("Finish") << "Finish_Btn"
                                << "Finish"
                                << "Alt+F";
        QTest::newRow("Cancel") << "Cancel_Btn"
                                << "Cancel"
                                << "Alt+C";
    }

    void navigationKeysAreTheButtonsShortcuts()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, key);
        auto* shown = BriveloForm->findChild<QToolButton*>(button);
        QVERIFY(shown);
        QCOMPARE(shown->text(), caption);
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(shown);
        // Either pointer can be null, and both are used in the comparison below.
        QVERIFY(announced && announced->actionInterface());
        QCOMPARE(announced->actionInterface()->keyBindingsForAction(
                     QAccessibleActionInterface::pressAction()),
                 QStringList{key});
    }

    // A focus frame stands out from the face behind it by 3:1 or more, as measured on the
    // window's own picture: the frame's top edge against the same pixels without the focus.
    void focusFramesStandOut_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("step");
        QTest::newRow("check box") << "Chk_CheckBox" << 1;
        QTest::newRow("radio button") << "Print_the_chk_Vertically" << 4;
    }

    void focusFramesStandOut()
    {
        QFETCH(QString, control);
        QFETCH(int, step);
        windows_->show();
        QVERIFY(QTest::qWaitForWindowActive(BriveloForm));
        while (BriveloForm->currentStep() < step)
            QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        auto* button = BriveloForm->findChild<QAbstractButton*>(control);
        QVERIFY(button && button->isVisible());
        button->setFocus(Qt::TabFocusReason);  // as Tab gives it
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        button->clearFocus();
        const QImage plain = button->grab().toImage();

        QStyleOptionButton option;
        option.initFrom(button);
        const bool check = qobject_cast<QCheckBox*>(button);
        option.text = button->text();
        const QRect frame = button->style()->subElementRect(check ? QStyle::SE_CheckBoxFocusRect
                                                                  : QStyle::SE_RadioButtonFocusRect,
                                                            &option, button);
        double weakest = 21.0;
        for (int x = frame.left() + frame.width() / 4; x < frame.right() - frame.width() / 4; ++x)
            weakest =
                std::min(weakest, desktop::contrastRatio(QColor(focused.pixel(x, frame.top())),
                                                         QColor(plain.pixel(x, frame.top()))));
        QVERIFY2(weakest >= 3.0, qPrintable(QStringLiteral("%1:1").arg(weakest, 0, 'f', 2)));
    }

    void synchronisesWhenAModalWindowOverItCloses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("synchronises");
        QTest::newRow("check designer") << "Design_The_Chk_Button" << true;
        QTest::newRow("envelope designer") << "Design_The_Env_Button" << true;
        QTest::newRow("message box") << "message" << true;
        // As right after another box closed, before the window manager gave the
        // activation back: the box is still the wizard's.
        QTest::newRow("message box while no window is active") << "message, none active" << true;
        QTest::newRow("another window, not modal") << "other" << false;
    }

    void synchronisesWhenAModalWindowOverItCloses()
    {
        QFETCH(QString, window);
        QFETCH(bool, synchronises);
        windows_->show();
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        QTest::mouseClick(BriveloForm->Next_Btn, Qt::LeftButton);
        // Typed behind the synchronisation's back; only the next one carries it over.
        BriveloForm->Pay_Order_Of_Edit->setText(QStringLiteral("Acme Tools"));
        // A marker that is not empty, so the check near the end can tell a label that was read and
        // found empty from one that was never read.
        QString seenMeanwhile = QStringLiteral("unseen");
        if (window.startsWith(QStringLiteral("message"))) {
            QWidget other;
            if (window.endsWith(QStringLiteral("none active"))) {
                other.show();
                // Activation is granted by the window manager some time after show(). Hiding the
                // window before it was active would not reliably produce the state this row needs.
                QVERIFY(QTest::qWaitForWindowActive(&other));
                other.hide();
                QTRY_VERIFY(!QApplication::activeWindow());
            }
            ScriptedMessages messages;
            messages.answer(QMessageBox::Ok);
            // Installed just before the box opens and removed at the end of this block, so it
            // counts only the return from this one box.
            ReturnCounter returns(BriveloForm);
            desktop::showMessage({QStringLiteral("Brivelo"), QStringLiteral("Something."),
                                  desktop::MessageKind::Error, QMessageBox::Ok});
            // value(0) gives a default entry when no box was shown, so that case fails the
            // comparison instead of reading past the end of the list.
            QCOMPARE(messages.shown().value(0).owner, static_cast<QWidget*>(BriveloForm));
            QCOMPARE(returns.count, 1);  // so the wizard synchronises once
        } else if (window == QStringLiteral("other")) {
            // The focus goes elsewhere and comes back, with no modal window in between.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            seenMeanwhile = Check_Form->PayOrderOfLabel->text();
            other.hide();
            BriveloForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(BriveloForm));
        } else {
            // The cast gives both branches of the conditional the common base type; the envelope
            // form then converts by itself.
            auto* designer = window == QStringLiteral("Design_The_Chk_Button")
                                 ? static_cast<TDesignerForm*>(Check_Form)
                                 : Env_Form;
            // Set up before the click that opens the designer, because that click does not return
            // until the designer has closed. The timer fires inside the designer's own event loop,
            // reads the label and presses Cancel. The locals captured by reference are therefore
            // still alive when it runs.
            QTimer::singleShot(0, designer, [&] {
                seenMeanwhile = Check_Form->PayOrderOfLabel->text();
                QTest::mouseClick(
                    designer->findChild<QPushButton*>(QStringLiteral("Cancel_Button")),
                    Qt::LeftButton);
            });
            QTest::mouseClick(BriveloForm->findChild<QPushButton*>(window), Qt::LeftButton);
            QVERIFY(designer->isHidden());
        }
        // In the message rows the marker must be untouched. In the others the label was read while
        // the second window was open and must have been empty, which shows that opening a window
        // does not carry the text over; only the return can.
        QCOMPARE(seenMeanwhile.isEmpty(), !window.startsWith(QStringLiteral("message")));
        // Delivers what is still queued, so that a late synchronisation would show in the label
        // before it is read, also in the row that expects none.
        QCoreApplication::processEvents();
        QCOMPARE(Check_Form->PayOrderOfLabel->text(),
                 synchronises ? QStringLiteral("Acme Tools") : QString());
    }
};

// The include after this line is needed because a class with Q_OBJECT is defined in this source
// file and not in a header, so its generated code has to be compiled here.
BRIVELO_TEST_MAIN(TestWizard)
#include "tst_wizard.moc"
