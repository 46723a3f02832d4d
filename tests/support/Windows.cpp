#include "support/Windows.h"

#include "desktop/Application.h"
#include "wizard/uBrivelo.h"

#include <QFile>
#include <QRadioButton>
#include <QThread>
#include <QXmlStreamReader>

namespace {

// What a seam finds wrong when it goes out of scope fails the test that set it up; a test
// that failed already keeps its first failure.
void failRunningTest(const QStringList& problems)
{
    // Outside a test function there is no test to fail.
    if (problems.isEmpty() || !QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    QTest::qFail(qPrintable(problems.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

}  // namespace

void briveloTestSetUp()
{
    desktop::setUpApplication();
}

void BriveloWindows::show()
{
    BriveloForm->show();
    // On failure QVERIFY returns from show() only: the calling test is marked failed but runs on.
    QVERIFY(QTest::qWaitForWindowActive(BriveloForm));
}

ScriptedMessages::ScriptedMessages()
{
    previous_ = desktop::setMessageHandler([this](const desktop::MessageRequest& request) {
        shown_.append(request);
        if (answers_.empty()) {
            unexpected_ << request.text;
            // Declines where No is offered, so the program carries on instead of waiting for a
            // click; the destructor reports the text later.
            return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
        }
        const QMessageBox::StandardButton button = answers_.front();
        answers_.pop_front();
        return button;
    });
}

ScriptedMessages::~ScriptedMessages()
{
    // The handler holds this object's address, so it must be gone before the object is.
    desktop::setMessageHandler(previous_);
    QStringList problems;
    for (const QString& text : std::as_const(unexpected_))
        problems << QStringLiteral("a message came with no answer set up: \"%1\"").arg(text);
    if (!answers_.empty())
        problems
            << QStringLiteral("%1 message answer(s) set up but never used").arg(answers_.size());
    failRunningTest(problems);
}

ScriptedFontDialog::ScriptedFontDialog()
{
    previous_ = desktop::FontDialog::setHandler([this](desktop::FontDialog& dialog) {
        openedWith_.append(dialog.font);
        if (answers_.empty()) {
            ++unexpected_;
            // Counts as cancelled: the dialog's font and colour stay as they were.
            return false;
        }
        const Answer answer = answers_.front();
        answers_.pop_front();
        if (answer.ok) {
            dialog.font = answer.font;
            dialog.color = answer.color;
        }
        return answer.ok;
    });
}

ScriptedFontDialog::~ScriptedFontDialog()
{
    desktop::FontDialog::setHandler(previous_);
    QStringList problems;
    if (unexpected_ > 0)
        problems << QStringLiteral("the font dialog opened %1 time(s) with no answer set up")
                        .arg(unexpected_);
    if (!answers_.empty())
        problems << QStringLiteral("%1 font dialog answer(s) set up but never used")
                        .arg(answers_.size());
    failRunningTest(problems);
}

ScriptedLogins::ScriptedLogins()
{
    previous_ = desktop::setLoginHandler([this](const cups::LoginRequest& request) {
        asked_.append(request);
        offGuiThread_ += QThread::currentThread() != QCoreApplication::instance()->thread();
        if (whileAsked_)
            whileAsked_();
        if (answers_.empty()) {
            ++unexpected_;
            return std::optional<cups::Login>();
        }
        const std::optional<cups::Login> answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

ScriptedLogins::~ScriptedLogins()
{
    desktop::setLoginHandler(previous_);
    QStringList problems;
    if (unexpected_ > 0)
        problems << QStringLiteral("the login dialog opened %1 time(s) with no answer set up")
                        .arg(unexpected_);
    if (offGuiThread_ > 0)
        problems << QStringLiteral("the login dialog opened %1 time(s) off the GUI thread")
                        .arg(offGuiThread_);
    if (!answers_.empty())
        problems << QStringLiteral("%1 login answer(s) set up but never used").arg(answers_.size());
    failRunningTest(problems);
}

ScriptedPositions::ScriptedPositions()
{
    previous_ = desktop::setPositionHandler([this](const desktop::PositionRequest& request) {
        asked_.append(request);
        if (answers_.empty()) {
            ++unexpected_;
            return std::optional<QPointF>();
        }
        const std::optional<QPointF> answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

ScriptedPositions::~ScriptedPositions()
{
    desktop::setPositionHandler(previous_);
    QStringList problems;
    if (unexpected_ > 0)
        problems << QStringLiteral("the position dialog opened %1 time(s) with no answer set up")
                        .arg(unexpected_);
    if (!answers_.empty())
        problems
            << QStringLiteral("%1 position answer(s) set up but never used").arg(answers_.size());
    failRunningTest(problems);
}

ScriptedPictures::ScriptedPictures()
{
    previous_ = desktop::setPictureHandler([this](const QString&) {
        ++runs_;
        if (answers_.empty()) {
            ++unexpected_;
            return std::optional<QString>();
        }
        const std::optional<QString> answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

ScriptedPictures::~ScriptedPictures()
{
    desktop::setPictureHandler(previous_);
    QStringList problems;
    if (unexpected_ > 0)
        problems << QStringLiteral("the picture dialog opened %1 time(s) with no answer set up")
                        .arg(unexpected_);
    if (!answers_.empty())
        problems
            << QStringLiteral("%1 picture answer(s) set up but never used").arg(answers_.size());
    failRunningTest(problems);
}

QStringList tabStopsOf(const QString& uiFile)
{
    QFile file(QStringLiteral(BRIVELO_SOURCE_DIR "/") + uiFile);
    // Ends the test program, since an empty list would look like a window without tab stops.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the window definition %s", qPrintable(file.fileName()));
    QStringList stops;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("tabstop"))
            stops << xml.readElementText();
    return stops;
}

QStringList reachableTabStops(QWidget* window, const QStringList& stops)
{
    QStringList reachable;
    for (const QString& name : stops) {
        auto* widget = window->findChild<QWidget*>(name);
        // isVisibleTo() asks whether the widget would show if the window did, so the window itself
        // may still be hidden.
        if (!widget || !widget->isVisibleTo(window) || !widget->isEnabled() ||
            (widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        auto* radio = qobject_cast<QRadioButton*>(widget);
        // Of three exclusive buttons with the second checked, only the second is listed.
        if (radio && radio->autoExclusive() && !radio->isChecked())
            continue;
        reachable << name;
    }
    return reachable;
}

QStringList focusWalk(QWidget* window)
{
    QWidget* const start = window->focusWidget();
    QStringList visited;
    // The start is listed once, at the front. The limit of 100 ends a walk that never comes back
    // to it, and without a focus widget the list is empty.
    for (QWidget* now = start; now && visited.size() < 100;) {
        visited << now->objectName();
        QTest::keyClick(now, Qt::Key_Tab);
        now = window->focusWidget();
        if (now == start)
            break;
    }
    return visited;
}

bool focusFrameShown(QWidget* window)
{
    QWidget* const focus = window->focusWidget();
    // A window remembers its focus widget while inactive, but hasFocus() is false then and there
    // is no focus drawing to compare.
    if (!focus || !focus->hasFocus())
        return false;
    const QImage focused = focus->grab().toImage();
    focus->clearFocus();
    const QImage unfocused = focus->grab().toImage();
    // Gives the focus back, so that the caller finds it where it was before the second picture.
    focus->setFocus(Qt::OtherFocusReason);
    return focused != unfocused;
}
