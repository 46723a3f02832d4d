// The windows in the person's language: Brivelo's own translations and Qt's, chosen by
// the locale, with every caption whole in windows that keep their sizes.
#include "support/Windows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Translations.h"
#include "wizard/uBrivelo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>

namespace {

// The caption as drawn: without the mnemonic's marker.
QString shownText(const QString& caption)
{
    QString text = caption;
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The room a control gives its caption, as its style lays the control out.
QRect captionRoom(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const auto element = qobject_cast<QCheckBox*>(control)      ? QStyle::SE_CheckBoxContents
                             : qobject_cast<QRadioButton*>(control) ? QStyle::SE_RadioButtonContents
                                                                    : QStyle::SE_PushButtonContents;
        return control->style()->subElementRect(element, &option, control);
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = group->alignment();
        // The title's room is the box's width less the frame's ends.
        QRect room = group->rect().adjusted(group->fontMetrics().height() / 2, 0,
                                            -group->fontMetrics().height() / 2, 0);
        room.setHeight(group->fontMetrics().height());
        return room;
    }
    return control->contentsRect();
}

// Whether a control drawn over this one (a later sibling: an edit box placed beside a
// label) hides part of the caption where the control's alignment puts it.
bool coveredBySibling(QWidget* control, const QRect& room, const QSize& needed)
{
    QWidget* parent = control->parentWidget();
    if (!parent)
        return false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (auto* label = qobject_cast<QLabel*>(control))
        alignment = label->alignment();
    const QRect text = QStyle::alignedRect(control->layoutDirection(), alignment,
                                           needed.boundedTo(room.size()), room)
                           .translated(control->pos());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
        auto* sibling = qobject_cast<QWidget*>(siblings[i]);
        if (sibling && sibling->isVisible() && !sibling->isWindow() &&
            sibling->geometry().intersects(text))
            return true;
    }
    return false;
}

// What of a control's caption does not show: its text is wider (or, wrapped, taller) than
// the room the control gives it.
QString cutCaption(QWidget* control)
{
    QString text;
    bool wraps = false;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return {};
        text = label->text();
        wraps = label->wordWrap();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        text = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        text = group->title();
    }
    text = shownText(text).trimmed();
    if (text.isEmpty())
        return {};
    const QRect room = captionRoom(control);
    const QFontMetrics metrics = control->fontMetrics();
    const QSize needed =
        wraps
            ? metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text).size()
            : QSize(metrics.horizontalAdvance(text), metrics.height());
    if (needed.width() <= room.width() && needed.height() <= room.height() &&
        !coveredBySibling(control, room, needed))
        return {};
    return QStringLiteral("%1 \"%2\": room %3 x %4, needs %5 x %6, or a control over it")
        .arg(control->objectName(), text)
        .arg(room.width())
        .arg(room.height())
        .arg(needed.width())
        .arg(needed.height());
}

// The window as the person sees it, kept for a look: screenshots/<locale>-<name>.png.
void keepPicture(QWidget* window, const QString& locale, const QString& name)
{
    const QDir folder(QStringLiteral(BRIVELO_SCREENSHOTS));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QVERIFY(window->grab().save(folder.filePath(QStringLiteral("%1-%2.png").arg(locale, name))));
}

QStringList cutCaptions(QWidget* window)
{
    QStringList cut;
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->isVisibleTo(window))
            if (const QString problem = cutCaption(control); !problem.isEmpty())
                cut << problem;
    return cut;
}

}  // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_{
        QDir(QStringLiteral(BRIVELO_TEST_HOME)).filePath(QStringLiteral("languages-XXXXXX"))};

    static QString yesButton()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes);
        return box.button(QMessageBox::Yes)->text();
    }

private slots:
    void initTestCase()
    {
        QDir().mkpath(QStringLiteral(BRIVELO_TEST_HOME));
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }

    void cleanupTestCase() { desktop::installTranslations(*qApp, QLocale::c()); }

    void windowsSpeakTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("reciver");
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("yes");  // Qt's own message box button; none: not checked
        QTest::addColumn<QString>("question");  // Finish's, as the wizard asks it
        struct Language {
            const char* row;
            const char* locale;
            const char* finish;
            const char* reciver;
            const char* designer;
            const char* yes;
            const char* question;
        };
        const char* const english = "Brivelo will now print the Check, Continue?";
        const char* const french = "Brivelo va maintenant imprimer le chèque. Continuer ?";
        const char* const spanish = "Brivelo imprimirá ahora el cheque. ¿Desea continuar?";
        const Language languages[] = {
            {"English", "en_US", "Finish", "Reciver", "Check Designer", "&Yes", english},
            {"French", "fr_FR", "Terminer", "Destinataire", "Mise en page du chèque", "&Oui",
             french},
            {"French of Canada", "fr_CA", "Terminer", "Destinataire", "Mise en page du chèque",
             "&Oui", french},
            {"Spanish of Mexico", "es_MX", "Finalizar", "Destinatario", "Diseño del cheque", "&Sí",
             spanish},
            {"Spanish of the United States", "es_US", "Finalizar", "Destinatario",
             "Diseño del cheque", "&Sí", spanish},
            // No translation: the English source texts.
            {"Japanese", "ja_JP", "Finish", "Reciver", "Check Designer", "", english},
        };
        for (const Language& l : languages)
            QTest::newRow(l.row) << QString::fromUtf8(l.locale) << QString::fromUtf8(l.finish)
                                 << QString::fromUtf8(l.reciver) << QString::fromUtf8(l.designer)
                                 << QString::fromUtf8(l.yes) << QString::fromUtf8(l.question);
    }

    void windowsSpeakTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, finish);
        QFETCH(QString, reciver);
        QFETCH(QString, designer);
        QFETCH(QString, yes);
        QFETCH(QString, question);
        desktop::installTranslations(*qApp, QLocale(locale));
        BriveloWindows windows;
        QCOMPARE(BriveloForm->Finish_Btn->text(), finish);
        QCOMPARE(BriveloForm->Reciver_GroupBox->title(), reciver);
        QCOMPARE(Check_Form->windowTitle(), designer);
        if (!yes.isEmpty())
            QCOMPARE(yesButton(), yes);

        // Finish asks in the language too; answered No for both documents, nothing prints.
        windows.show();
        while (BriveloForm->currentStep() < 4) {
            QVERIFY(BriveloForm->Next_Btn->isEnabled());
            BriveloForm->Next_Btn->click();
        }
        ScriptedMessages messages;
        messages.answer(QMessageBox::No);
        messages.answer(QMessageBox::No);
        BriveloForm->Finish_Btn->click();
        QVERIFY(!messages.shown().isEmpty());
        QCOMPARE(messages.shown().front().text, question);
    }

    // A message of the core reaches the windows' error box in the language (the box ends it
    // with its full stop): the profile's folder cannot be made where a file stands at its
    // parent's name (which stops root too).
    void coreMessageInTheErrorBox_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");  // %1: the profile, %2: its folder
        QTest::newRow("French") << "fr_FR"
                                << "Impossible d'écrire dans %1.\nle dossier %2 ne peut pas être "
                                   "créé.";
        QTest::newRow("Spanish of Mexico")
            << "es_MX"
            << "No se puede escribir en %1.\nla carpeta %2 no se puede crear.";
        QTest::newRow("English") << "en_US"
                                 << "Unable to write to %1.\nthe folder %2 cannot be made.";
    }

    void coreMessageInTheErrorBox()
    {
        QFETCH(QString, locale);
        QFETCH(QString, message);
        desktop::installTranslations(*qApp, QLocale(locale));
        const QString blocker = config_.filePath(QStringLiteral("a file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker));
        const auto back = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", config); });
        const QString folder = blocker + QStringLiteral("/brivelo");

        BriveloWindows windows;
        windows.show();
        ScriptedMessages messages;
        messages.answer(QMessageBox::Ok);
        BriveloForm->close();

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().front().text,
                 message.arg(folder + QStringLiteral("/briveloprofile.ini"), folder));
    }

    // Every step of the wizard and both designers, as shown: no caption is cut.
    void noCaptionIsCut_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"en_US", "fr_FR", "es_MX"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }

    void noCaptionIsCut()
    {
        QFETCH(QString, locale);
        desktop::installTranslations(*qApp, QLocale(locale));
        BriveloWindows windows;
        windows.show();
        QStringList cut;
        auto* steps = BriveloForm->MainNotebook;
        for (int step = 0; step < steps->count(); ++step) {
            steps->setCurrentIndex(step);
            cut << cutCaptions(BriveloForm);
            keepPicture(BriveloForm, locale, QStringLiteral("step%1").arg(step + 1));
        }
        for (QWidget* designer :
             {static_cast<QWidget*>(Check_Form), static_cast<QWidget*>(Env_Form)}) {
            designer->show();
            QVERIFY(QTest::qWaitForWindowExposed(designer));
            cut << cutCaptions(designer);
            keepPicture(designer, locale, designer->objectName());
            designer->hide();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

BRIVELO_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"
