#include "wizard/uBrivelo.h"

#include "designers/LayoutLabel.h"
#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Dialogs.h"
#include "desktop/ErrorReport.h"
#include "desktop/Image.h"
#include "desktop/WindowPlacement.h"
#include "printing/Document.h"
#include "printing/Printer.h"
#include "profile/IniFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <algorithm>
#include <utility>

TBriveloForm* BriveloForm = nullptr;

namespace {

struct NavigationState {
    bool back;
    bool next;
    bool finish;
};

// Navigation buttons by step, steps 1 to 4.
constexpr NavigationState NavigationByStep[] = {
    {false, true, false},
    {true, true, false},
    {true, true, false},
    {true, false, true},
};

// Keys for the navigation buttons and Cancel, which never take the focus. They are the buttons' own
// shortcuts, so a screen reader announces them with the button; their captions carry no
// mnemonic, so the window looks as it was designed.
struct NavigationKey {
    QToolButton* Ui::TBriveloForm::*button;
    QKeyCombination key;
};

constexpr NavigationKey NavigationKeys[] = {
    {&Ui::TBriveloForm::Next_Btn, Qt::ALT | Qt::Key_N},
    {&Ui::TBriveloForm::Back_Btn, Qt::ALT | Qt::Key_B},
    {&Ui::TBriveloForm::Finish_Btn, Qt::ALT | Qt::Key_F},
    {&Ui::TBriveloForm::Cancel_Btn, Qt::ALT | Qt::Key_C},
};

// Presses a button on its shortcut as a click does. Qt's own handling would show the
// button pressed for a moment first; the shortcut only comes while the button is enabled.
class PressOnShortcut : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

template <class Control>
Control* controlNamed(const QWidget& window, const char* name)
{
    auto* control = window.findChild<Control*>(QLatin1String(name));
    // A row whose control is missing is a build that cannot work at all.
    if (!control)
        qFatal("The wizard has no control %s", name);
    return control;
}

// Copies each edit box's text into its item in the designer.
void copyTexts(const QList<QLineEdit*>& edits, const TDesignerForm& designer)
{
    const QList<TLayoutLabel*>& items = designer.layoutItems();
    for (qsizetype i = 0; i < edits.size(); ++i)
        items[i]->setText(edits[i]->text());
}

// Sizes a caption to its text. One that would then reach its edit box on its right (a
// translation longer than the English) grows to its left instead, as far as its group
// allows, so the box never covers its end.
void fitCaption(QLabel& caption)
{
    caption.adjustSize();
    const QWidget* box = caption.buddy();
    constexpr int gap = 2;
    if (!box || box->parentWidget() != caption.parentWidget() || box->x() <= caption.x())
        return;
    const int overlap = caption.geometry().right() + gap - box->x() + 1;
    if (overlap > 0)
        caption.move(std::max(caption.parentWidget()->contentsRect().left(), caption.x() - overlap),
                     caption.y());
}

}  // namespace

TBriveloForm::TBriveloForm(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    for (const auto kind : {printing::DocumentKind::Check, printing::DocumentKind::Envelope}) {
        TextControls& controls =
            kind == printing::DocumentKind::Check ? checkControls_ : envelopeControls_;
        for (const printing::ItemDefinition& row : printing::itemDefinitions(kind)) {
            controls.edits << controlNamed<QLineEdit>(*this, row.editName);
            controls.options << (row.sectionOption
                                     ? controlNamed<QCheckBox>(*this, row.sectionOption)
                                     : nullptr);
        }
    }
    // The frame's buttons: system menu and minimise, no maximise. The window definition
    // fixes the size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Captions follow their text, so no font in use can cut them short.
    for (QLabel* caption : findChildren<QLabel*>())
        if (caption->pixmap().isNull())
            fitCaption(*caption);
    desktop::centreWhenShown(*this);
    auto* press = new PressOnShortcut(this);
    for (const auto& row : NavigationKeys) {
        (this->*row.button)->setShortcut(QKeySequence(row.key));
        (this->*row.button)->installEventFilter(press);
    }
    // Escape leaves as Cancel does, wherever the focus is; a list or menu that is open
    // takes it first.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { Cancel_Btn->click(); });
    FormCreate();
}

TBriveloForm::~TBriveloForm() = default;

const TBriveloForm::TextControls& TBriveloForm::controlsOf(printing::DocumentKind kind) const
{
    return kind == printing::DocumentKind::Check ? checkControls_ : envelopeControls_;
}

QList<printing::Section> TBriveloForm::chosenSections(printing::DocumentKind kind) const
{
    const auto rows = printing::itemDefinitions(kind);
    const QList<QCheckBox*>& options = controlsOf(kind).options;
    QList<printing::Section> sections;
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i] && options[i]->isChecked() && !sections.contains(rows[size_t(i)].section))
            sections.append(rows[size_t(i)].section);
    return sections;
}

void TBriveloForm::FormCreate()
{
    CurrentStep = 1;
}

void TBriveloForm::FormShow()
{
    LoadBriveloProfile();
    Check_Date_Edit->setText(printing::todaysDate());
}

void tellWhereTheJobWaits(const QString& document)
{
    QStringList lines = std::exchange(BriveloForm->LastJobWarnings, {});
    if (const auto held = printing::printer().lastJobHeld())
        lines.prepend(cups::heldJobNotice(*held, document));
    if (!lines.isEmpty())
        desktop::inform(lines.join(QLatin1Char('\n')));
    // Said once a run: an option of the destination that its queue does not offer.
    if (const QStringList unsupported = printing::printer().unsaidChoices(); !unsupported.isEmpty())
        desktop::inform(unsupported.join(QLatin1Char('\n')));
}

void TBriveloForm::FormActivate()
{
    UpdateAllBrivelo();
}

void TBriveloForm::FormClose()
{
    CreateBriveloProfile();
}

void TBriveloForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_ || event->spontaneous())
        return;
    shownOnce_ = true;
    desktop::guarded([this] { FormShow(); });
    // The first activation follows the first show at once; a window manager may grant
    // focus later or never, and Next must not wait for it.
    desktop::guarded([this] { FormActivate(); });
}

void TBriveloForm::customEvent(QEvent* event)
{
    // A modal window of the program over the wizard has closed: the wizard is the active
    // window again. Coming back from another program is no such return.
    if (event->type() == desktop::modalReturnEvent() && shownOnce_)
        desktop::guarded([this] { FormActivate(); });
    QWidget::customEvent(event);
}

void TBriveloForm::closeEvent(QCloseEvent* event)
{
    // A profile that cannot be written is reported, but never keeps the program open.
    desktop::guarded([this] { FormClose(); });
    event->accept();
}

void TBriveloForm::UpdateAllBrivelo()
{
    // Steps 1 to 4 have their buttons and pages; any other value leaves both as they are.
    if (CurrentStep >= 1 && CurrentStep <= 4) {
        const NavigationState& state = NavigationByStep[CurrentStep - 1];
        Back_Btn->setEnabled(state.back);
        Next_Btn->setEnabled(state.next);
        Finish_Btn->setEnabled(state.finish);
        MainNotebook->setCurrentIndex(CurrentStep - 1);
        ImageNotebook->setCurrentIndex(CurrentStep - 1);
    }

    // A document with none of its sections chosen is not printed.
    if (chosenSections(printing::DocumentKind::Check).isEmpty())
        Chk_CheckBox->setChecked(false);
    if (chosenSections(printing::DocumentKind::Envelope).isEmpty())
        Env_CheckBox->setChecked(false);

    // A check's section option shows or hides its items in the designer; the envelope's
    // items always show.
    const QList<QCheckBox*>& checkOptions = checkControls_.options;
    for (qsizetype i = 0; i < checkOptions.size(); ++i)
        if (checkOptions[i])
            Check_Form->layoutItems()[i]->setVisible(checkOptions[i]->isChecked());

    copyTexts(checkControls_.edits, *Check_Form);

    const bool envelope = Env_CheckBox->isChecked();
    Print_the_env_vertically->setEnabled(envelope);
    Print_the_env_horizontally->setEnabled(envelope);
    Design_The_Env_Button->setEnabled(envelope);
    const bool check = Chk_CheckBox->isChecked();
    Print_the_chk_Vertically->setEnabled(check);
    Print_the_chk_horizontally->setEnabled(check);
    Design_The_Chk_Button->setEnabled(check);

    copyTexts(envelopeControls_.edits, *Env_Form);
}

void TBriveloForm::Next_BtnClick()
{
    desktop::guarded([this] {
        const bool skip = (CurrentStep == 1 && !Chk_CheckBox->isChecked()) ||
                          (CurrentStep == 2 && !Env_CheckBox->isChecked());
        CurrentStep += skip ? 2 : 1;
        UpdateAllBrivelo();
    });
}

void TBriveloForm::Back_BtnClick()
{
    desktop::guarded([this] {
        const bool skip = (CurrentStep == 4 && !Env_CheckBox->isChecked()) ||
                          (CurrentStep == 3 && !Chk_CheckBox->isChecked());
        CurrentStep -= skip ? 2 : 1;
        UpdateAllBrivelo();
    });
}

void TBriveloForm::Chk_CheckBoxClick()
{
    Next_Btn->setEnabled(Chk_CheckBox->isChecked() || Env_CheckBox->isChecked());
}

void TBriveloForm::Env_CheckBoxClick()
{
    Chk_CheckBoxClick();
}

void TBriveloForm::Print_PayOrderOf_SectionClick()
{
    desktop::guarded([this] { UpdateAllBrivelo(); });
}

void TBriveloForm::Finish_BtnClick()
{
    // Pressed while a job waits for the spooler (by a screen reader, or a click queued
    // before it): that job is the one under way.
    if (printing::printer().busy())
        return;
    desktop::guarded([this] {
        if (Chk_CheckBox->isChecked() &&
            desktop::confirm(QCoreApplication::translate(
                "TBriveloForm", "Brivelo will now print the Check, Continue?")) ==
                QMessageBox::Yes) {
            PrintTheCheck();
            tellWhereTheJobWaits(QStringLiteral("Check"));
        }
        // Jobs end their document before they return, so this ends at once.
        while (printing::printer().isPrinting())
            QCoreApplication::processEvents();
        if (Env_CheckBox->isChecked() &&
            desktop::confirm(QCoreApplication::translate(
                "TBriveloForm", "Brivelo will now print the Envelop, Continue?")) ==
                QMessageBox::Yes) {
            PrintTheEnvelop();
            tellWhereTheJobWaits(QStringLiteral("Envelope"));
        }
        close();
    });
}

void TBriveloForm::Cancel_BtnClick()
{
    close();
}

void TBriveloForm::Design_The_Chk_ButtonClick()
{
    showDesigner(Check_Form);
}

void TBriveloForm::Design_The_Env_ButtonClick()
{
    showDesigner(Env_Form);
}

void TBriveloForm::showDesigner(QDialog* designer)
{
    desktop::guarded([this, designer] { desktop::execModal(*designer, this); });
}
