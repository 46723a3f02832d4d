#include "wizard/ProgramWindows.h"

#include "designers/uChkDsgn.h"
#include "designers/uEvnDsgn.h"
#include "desktop/Accessibility.h"
#include "desktop/Dialogs.h"
#include "desktop/Image.h"
#include "desktop/SpoolerWait.h"
#include "desktop/Theme.h"
#include "wizard/uBrivelo.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPointer>

#include <utility>

// While the program waits for the spooler, its windows are disabled: neither a click, a
// key, a timer's click nor a screen reader's action (Qt's accessibility acts only on
// enabled controls) can start a second job or close a window under the job. A question
// asked meanwhile (the spooler's login) is a window of its own and is enabled. Each
// window gets its focus back afterwards.
class HeldWindows : public QObject {
public:
    void hold()
    {
        if (depth_++ > 0)
            return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const bool ordinary =
                window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
            if (!ordinary || !window->isEnabled())
                continue;
            held_.append(Held{window, window->focusWidget()});
            window->setEnabled(false);
        }
        // A disabled window's own windows are disabled too: the questions are shown enabled.
        qApp->installEventFilter(this);
    }

    void release()
    {
        if (--depth_ > 0)
            return;
        qApp->removeEventFilter(this);
        for (const Held& held : std::exchange(held_, {})) {
            if (!held.window)
                continue;
            held.window->setEnabled(true);
            if (held.focus && held.focus->window() == held.window)
                held.focus->setFocus(Qt::OtherFocusReason);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && !widget->isEnabled() &&
            !isHeld(widget))
            widget->setEnabled(true);
        return false;
    }

private:
    struct Held {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };

    bool isHeld(const QWidget* window) const
    {
        for (const Held& held : held_)
            if (held.window == window)
                return true;
        return false;
    }

    int depth_ = 0;
    QList<Held> held_;
};

namespace {

// The wizard's window font (uBrivelo.ui), which all its controls inherit.
QFont wizardFont()
{
    return QFont(QStringLiteral("Arial"), 8);
}

}  // namespace

ProgramWindows::ProgramWindows() : held_(std::make_unique<HeldWindows>())
{
    desktop::setWindowHold({[this] { held_->hold(); }, [this] { held_->release(); }});
    desktop::announceWindowsAsWindows();
    // The wizard's pages are built apart from the window and put in it afterwards. Built
    // in the application's font, every edit box on them would load that font, which no
    // window shows, and lay itself out twice; so they are built in the wizard's own.
    desktop::useVisibleFocusFrames();
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(wizardFont());
    wizard_ = std::make_unique<TBriveloForm>();
    QApplication::setFont(applicationFont);
    BriveloForm = wizard_.get();
    // A dialog no other window owns belongs to the wizard.
    desktop::setMainWindow(BriveloForm);
    checkDesigner_ = std::make_unique<TCheck_Form>();
    Check_Form = checkDesigner_.get();
    envelopeDesigner_ = std::make_unique<TEnv_Form>();
    Env_Form = envelopeDesigner_.get();
    // Each window's icon, decoded in its own format (guessing it would load and ask every
    // image-format plugin installed); the wizard's is the program's.
    const std::pair<QWidget*, QString> icons[] = {
        {BriveloForm, QStringLiteral(":/icons/brivelo.png")},
        {Check_Form, QStringLiteral(":/icons/designer.png")},
        {Env_Form, QStringLiteral(":/icons/designer.png")},
    };
    for (const auto& [window, icon] : icons)
        window->setWindowIcon(QIcon(desktop::resourcePicture(icon)));
    // Designed as navy on a light face, whatever the desktop's colour scheme.
    for (QWidget* window : std::initializer_list<QWidget*>{BriveloForm, Check_Form, Env_Form})
        desktop::pinLightPalette(window);
}

ProgramWindows::~ProgramWindows()
{
    envelopeDesigner_.reset();
    Env_Form = nullptr;
    checkDesigner_.reset();
    Check_Form = nullptr;
    desktop::setMainWindow(nullptr);
    wizard_.reset();
    BriveloForm = nullptr;
    desktop::setWindowHold({});
}
