#include "support/Windows.h"

#include "platform/Application.h"
#include "resources/Resources.h"
#include "wizard/uBrivelo.h"

void briveloTestSetUp()
{
    initBriveloResources();
    platform::setApplicationTitle(QStringLiteral("Brivelo"));
}

void BriveloWindows::show()
{
    BriveloForm->show();
    QVERIFY(QTest::qWaitForWindowActive(BriveloForm));
}

ScriptedMessages::ScriptedMessages()
{
    previous_ = platform::setMessageHandler([this](const platform::MessageRequest& request) {
        shown_.append(request);
        if (answers_.empty()) {
            ++unexpected_;
            return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
        }
        const QMessageBox::StandardButton button = answers_.front();
        answers_.pop_front();
        return button;
    });
}

ScriptedMessages::~ScriptedMessages()
{
    platform::setMessageHandler(previous_);
}

ScriptedFontDialog::ScriptedFontDialog()
{
    previous_ = platform::FontDialog::setHandler([this](platform::FontDialog& dialog) {
        openedWith_.append(dialog.font);
        if (answers_.empty())
            return false;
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
    platform::FontDialog::setHandler(previous_);
}
