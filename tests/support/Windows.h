#pragma once
// Test fixtures for the program's windows and its modal dialogs.

#include "desktop/Dialogs.h"
#include "desktop/FontDialog.h"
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
// shown. When it goes out of scope it fails the running test if a dialog came that no
// answer was left for (answered No / Ok meanwhile) or an answer was never used.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();

    void answer(QMessageBox::StandardButton button) { answers_.push_back(button); }
    const QList<desktop::MessageRequest>& shown() const { return shown_; }

private:
    std::deque<QMessageBox::StandardButton> answers_;
    QList<desktop::MessageRequest> shown_;
    QStringList unexpected_;
    desktop::MessageHandler previous_;
};

// Answers the font dialog in advance: each run records the font the dialog was opened
// with, then either picks the given font and colour (OK) or cancels. When it goes out of
// scope it fails the running test if the dialog opened with no answer left (cancelled
// meanwhile) or an answer was never used.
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
    int unexpected_ = 0;
    desktop::FontDialog::Handler previous_;
};

// Answers the spooler's login dialog in advance, in order, and records every request. When
// it goes out of scope it fails the running test if the dialog came with no answer left
// (cancelled meanwhile) or off the GUI thread, or an answer was never used.
class ScriptedLogins {
public:
    ScriptedLogins();
    ~ScriptedLogins();

    void give(const QString& user, const QString& password)
    {
        answers_.push_back(cups::Login{user, password});
    }
    void cancel() { answers_.push_back(std::nullopt); }
    // Runs `act` while each login is asked, before it is answered (as the person would,
    // with the question open).
    void whileAsked(std::function<void()> act) { whileAsked_ = std::move(act); }
    const QList<cups::LoginRequest>& asked() const { return asked_; }

private:
    std::deque<std::optional<cups::Login>> answers_;
    std::function<void()> whileAsked_;
    QList<cups::LoginRequest> asked_;
    int unexpected_ = 0;
    int offGuiThread_ = 0;  // a dialog must never open on the spooler's thread
    desktop::LoginHandler previous_;
};

// Answers the designers' text position dialog in advance, in order, and records every
// request; fails the running test as ScriptedLogins does.
class ScriptedPositions {
public:
    ScriptedPositions();
    ~ScriptedPositions();

    void give(QPointF millimetres) { answers_.push_back(millimetres); }
    void cancel() { answers_.push_back(std::nullopt); }
    const QList<desktop::PositionRequest>& asked() const { return asked_; }

private:
    std::deque<std::optional<QPointF>> answers_;
    QList<desktop::PositionRequest> asked_;
    int unexpected_ = 0;
    desktop::PositionHandler previous_;
};

// Answers the designers' picture file dialog in advance, in order; fails the running test
// as ScriptedLogins does.
class ScriptedPictures {
public:
    ScriptedPictures();
    ~ScriptedPictures();

    void give(const QString& path) { answers_.push_back(path); }
    void cancel() { answers_.push_back(std::nullopt); }
    int runs() const { return runs_; }

private:
    std::deque<std::optional<QString>> answers_;
    int runs_ = 0;
    int unexpected_ = 0;
    desktop::PictureHandler previous_;
};

// The tab stops of a window definition of the source tree (say "src/wizard/uBrivelo.ui"),
// in the order the definition gives them.
QStringList tabStopsOf(const QString& uiFile);

// Of the given tab stops, those the Tab key can reach in the window as it is now: shown,
// enabled and taking focus by Tab. A group of exclusive radio buttons is one stop, entered
// at its checked button.
QStringList reachableTabStops(QWidget* window, const QStringList& stops);

// The widgets the keyboard focus visits in its window, from the one that has it now,
// pressing Tab until the focus comes back there.
QStringList focusWalk(QWidget* window);

// Whether the control with the focus in `window` shows it as it is: drawn otherwise than
// the same control without the focus.
bool focusFrameShown(QWidget* window);

// The QApplication every test program runs in, set up as the program sets up its own.
#define BRIVELO_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        briveloTestSetUp();                                                                        \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

void briveloTestSetUp();
