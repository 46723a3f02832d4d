#pragma once
// Test fixtures for the program's windows and its modal dialogs.

#include "platform/Dialogs.h"
#include "platform/FontDialog.h"
#include "wizard/ProgramWindows.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <QtTest>
#include <deque>

// Creates the three windows in the program's order for one test and destroys them after,
// leaving the globals as they were. Nothing is shown until show() is called.
class BriveloWindows {
public:
    // Shows the wizard as the event loop does at start-up, and waits until it is active.
    void show();

private:
    ProgramWindows windows_;
};

// Answers the message dialogs of one test in advance, in order, and records every dialog
// shown. A dialog with no answer left is recorded as unexpected and answered No / Ok.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();

    void answer(QMessageBox::StandardButton button) { answers_.push_back(button); }
    const QList<platform::MessageRequest>& shown() const { return shown_; }
    int unexpected() const { return unexpected_; }
    int unanswered() const { return static_cast<int>(answers_.size()); }

private:
    std::deque<QMessageBox::StandardButton> answers_;
    QList<platform::MessageRequest> shown_;
    int unexpected_ = 0;
    platform::MessageHandler previous_;
};

// Answers the font dialog in advance: each run records the font the dialog was opened
// with, then either picks the given font and colour (OK) or cancels.
class ScriptedFontDialog {
public:
    ScriptedFontDialog();
    ~ScriptedFontDialog();

    void choose(const QFont& font, const QColor& color) { answers_.push_back({true, font, color}); }
    void cancel() { answers_.push_back({false, {}, {}}); }
    int runs() const { return static_cast<int>(openedWith_.size()); }
    const QList<QFont>& openedWith() const { return openedWith_; }

private:
    struct Answer {
        bool ok;
        QFont font;
        QColor color;
    };
    std::deque<Answer> answers_;
    QList<QFont> openedWith_;
    platform::FontDialog::Handler previous_;
};

// The QApplication every test program runs in, set up as the program sets up its own.
#define BRIVELO_TEST_MAIN(TestClass)                                                      \
    int main(int argc, char** argv)                                                       \
    {                                                                                     \
        QApplication app(argc, argv);                                                     \
        briveloTestSetUp();                                                               \
        TestClass test;                                                                   \
        return QTest::qExec(&test, argc, argv);                                           \
    }

void briveloTestSetUp();
