#include "desktop/FontDialog.h"

#include "desktop/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

namespace platform {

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
    const QString said = QStringLiteral("Color: %1").arg(color.name());
    button->setAccessibleName(said);
    button->setToolTip(said);
}

// The chooser's family, style and size lists have no caption of their own (the captions
// above them name their edit boxes); a screen reader announces them by these names.
void nameChooserLists(QFontDialog& chooser)
{
    static const QString Names[] = {QStringLiteral("Font"), QStringLiteral("Font style"),
                                    QStringLiteral("Font size")};
    const QList<QListView*> lists = chooser.findChildren<QListView*>();
    for (qsizetype i = 0; i < lists.size() && i < qsizetype(std::size(Names)); ++i)
        lists[i]->setAccessibleName(Names[i]);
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
        setWindowTitle(QStringLiteral("Font"));
        chooser_ = new QFontDialog(asInstalled(font), this);
        chooser_->setWindowFlags(Qt::Widget);
        chooser_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        nameChooserLists(*chooser_);
        // The chooser is a dialog of its own: Return and Escape inside it would close just
        // the chooser. They answer the whole dialog instead.
        connect(chooser_, &QDialog::accepted, this, &QDialog::accept);
        connect(chooser_, &QDialog::rejected, this, &QDialog::reject);

        auto* colorLabel = new QLabel(QStringLiteral("&Color:"), this);
        auto* colorButton = new QPushButton(this);
        colorButton->setObjectName(QStringLiteral("colorButton"));
        colorLabel->setBuddy(colorButton);
        showSwatch(colorButton, color_);
        connect(colorButton, &QPushButton::clicked, this, [this, colorButton] {
            QColorDialog colors(color_, this);
            colors.setWindowTitle(QStringLiteral("Color"));
            if (execModal(colors, this) == QDialog::Accepted) {
                color_ = colors.selectedColor();
                showSwatch(colorButton, color_);
            }
        });

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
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

}  // namespace platform
