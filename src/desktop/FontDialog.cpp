#include "desktop/FontDialog.h"
#include "desktop/Theme.h"

#include "desktop/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

namespace desktop {

namespace {

FontDialog::Handler& handlerSlot()
{
    static FontDialog::Handler handler;
    return handler;
}

// The button shows the colour chosen, and says it to a screen reader and in its hint.
void showSwatch(QPushButton* button, const QColor& color)
{
    QPixmap swatch(32, 14);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
    const QString said = QCoreApplication::translate("FontDialog", "Color: %1").arg(color.name());
    button->setAccessibleName(said);
    button->setToolTip(said);
}

// The chooser's family, style and size lists have no caption of their own (the captions
// above them name their edit boxes); a screen reader announces them by these names. The
// family and style boxes show the list's choice and pass the focus on to the list; their
// captions name the lists, so they are named here too. (The size box is named by its own
// caption, "Size".)
void nameChooserFields(QFontDialog& chooser)
{
    static const QString Names[] = {QCoreApplication::translate("FontDialog", "Font"),
                                    QCoreApplication::translate("FontDialog", "Font style"),
                                    QCoreApplication::translate("FontDialog", "Font size")};
    const QList<QListView*> lists = chooser.findChildren<QListView*>();
    for (qsizetype i = 0; i < lists.size() && i < qsizetype(std::size(Names)); ++i)
        lists[i]->setAccessibleName(Names[i]);
    for (QLineEdit* box : chooser.findChildren<QLineEdit*>()) {
        const QList<QListView*>::const_iterator list =
            std::find(lists.begin(), lists.end(), box->focusProxy());
        if (list != lists.end())
            box->setAccessibleName(Names[list - lists.begin()]);
    }
}

// The colour dialog is always Qt's own, and opens on its first control that is no button
// (its basic colours): a key pressed at once chooses a colour there, which only OK keeps,
// and never starts "Pick Screen Color", which takes over the screen and greys out OK and
// Cancel.
void focusFirstChoice(QColorDialog& colors)
{
    colors.setOption(QColorDialog::DontUseNativeDialog);
    for (QWidget* control = colors.nextInFocusChain(); control != &colors;
         control = control->nextInFocusChain())
        if ((control->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractButton*>(control)) {
            control->setFocus();
            return;
        }
}

// The chooser lists installed families only: a face the system substitutes (Arial drawn
// with a metric-compatible face, say) would not be found, and the chooser would fall back
// to its first family in regular style, so OK without a change would alter the item.
// Pre-set it to the face actually drawn, with the same size and style.
QFont asInstalled(const QFont& font)
{
    QFont installed(font);
    installed.setFamilies({QFontInfo(font).family()});
    return installed;
}

// Qt's font chooser embedded as a widget, with a colour button and OK / Cancel below.
class FontAndColorDialog : public QDialog {
public:
    FontAndColorDialog(const QFont& font, const QColor& color, QWidget* owner)
        : QDialog(owner), color_(color)
    {
        setWindowTitle(QCoreApplication::translate("FontDialog", "Font"));
        chooser_ = new QFontDialog(asInstalled(font), this);
        chooser_->setWindowFlags(Qt::Widget);
        chooser_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        nameChooserFields(*chooser_);
        makeSelectionLegible(chooser_);
        // The chooser is a dialog of its own: Return and Escape inside it would close just
        // the chooser. They answer the whole dialog instead, also from the fields where
        // the chooser itself would swallow Return (Size, the sample, the writing system).
        connect(chooser_, &QDialog::accepted, this, &QDialog::accept);
        connect(chooser_, &QDialog::rejected, this, &QDialog::reject);
        chooser_->installEventFilter(this);

        // Mnemonics of their own, beside the chooser's (Font, Font style, Size, Strikeout,
        // Underline, Writing System): Alt+O is OK, Alt+C Cancel, Alt+L the colour.
        auto* colorLabel = new QLabel(QCoreApplication::translate("FontDialog", "Co&lor:"), this);
        auto* colorButton = new QPushButton(this);
        colorButton->setObjectName(QStringLiteral("colorButton"));
        // The focus comes back here from the colour dialog: Return then takes OK, never
        // the colour again.
        colorButton->setAutoDefault(false);
        colorLabel->setBuddy(colorButton);
        showSwatch(colorButton, color_);
        connect(colorButton, &QPushButton::clicked, this, [this, colorButton] {
            QColorDialog colors(color_, this);
            colors.setWindowTitle(QCoreApplication::translate("FontDialog", "Color"));
            focusFirstChoice(colors);
            if (execModal(colors, this) == QDialog::Accepted) {
                color_ = colors.selectedColor();
                showSwatch(colorButton, color_);
            }
        });

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)
            ->setText(QCoreApplication::translate("FontDialog", "&OK"));
        buttons->button(QDialogButtonBox::Cancel)
            ->setText(QCoreApplication::translate("FontDialog", "&Cancel"));
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(colorLabel);
        colorRow->addWidget(colorButton);
        colorRow->addStretch();
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(chooser_);
        layout->addLayout(colorRow);
        layout->addWidget(buttons);
    }

    QFont font() const { return chooser_->currentFont(); }
    QColor color() const { return color_; }

protected:
    // Return or Enter that a field of the chooser left to its dialog takes OK.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == chooser_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !modifiers) {
                accept();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    QFontDialog* chooser_;
    QColor color_;
};

}  // namespace

FontDialog::FontDialog()
    : font(QStringLiteral("MS Sans Serif"), 8),
      color(QApplication::palette().color(QPalette::WindowText))
{
}

FontDialog::Handler FontDialog::setHandler(Handler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}

bool FontDialog::execute(QWidget* owner)
{
    if (handlerSlot()) {
        const Handler& handler = handlerSlot();
        return runModal([&] { return handler(*this) ? 1 : 0; }, owner) == 1;
    }
    FontAndColorDialog dialog(font, color, owner);
    if (execModal(dialog, owner) != QDialog::Accepted)
        return false;
    font = dialog.font();
    color = dialog.color();
    return true;
}

}  // namespace desktop
