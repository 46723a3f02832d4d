// The one thread that talks to the spooler, as the command line uses it (no window, the
// caller simply waits): every talk runs on that one thread, one at a time in the order
// they come, whichever thread asks; what a talk sets in libcups holds for the later ones,
// also after a long idle spell; a result or an exception comes back to the caller.

#include "cups/Spooler.h"
#include "cups/SpoolerThread.h"

#include "support/SlowCases.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#include <cups/cups.h>

namespace {

std::thread::id talkingThread()
{
    return cups::whileSpoolerTalks([] { return std::this_thread::get_id(); });
}

}  // namespace

class TestSpoolerThread : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { cups::setSpoolerWait({}); }

    // Four threads, this one among them, ask at once: each talk runs on the one spooler
    // thread, never two at a time, each asker's in its order.
    void talksRunOnOneThreadInOrder()
    {
        constexpr int Askers = 4;
        constexpr int Talks = 50;
        std::mutex mutex;
        std::vector<std::thread::id> threads;
        std::vector<std::vector<int>> order(Askers);
        std::atomic<int> inside = 0;
        std::atomic<bool> overlapped = false;
        const auto ask = [&](int asker) {
            std::vector<QFuture<void>> talks;
            for (int talk = 0; talk < Talks; ++talk) {
                auto work = [&, asker, talk] {
                    overlapped = overlapped || inside++ > 0;
                    {
                        const std::lock_guard lock(mutex);
                        threads.push_back(std::this_thread::get_id());
                        order[asker].push_back(talk);
                    }
                    --inside;
                };
                // Half waited for one by one, half left to run while more are queued.
                if (talk % 2 == 0)
                    cups::whileSpoolerTalks(work);
                else
                    talks.push_back(cups::talkOnSpoolerThread(work));
            }
            for (QFuture<void>& talk : talks)
                talk.waitForFinished();
        };
        std::vector<std::jthread> askers;
        for (int asker = 1; asker < Askers; ++asker)
            askers.emplace_back(ask, asker);
        ask(0);
        askers.clear();

        QCOMPARE(threads.size(), size_t(Askers * Talks));
        QVERIFY(threads.front() != std::this_thread::get_id());
        QCOMPARE(std::count(threads.begin(), threads.end(), threads.front()),
                 std::ptrdiff_t(threads.size()));
        QVERIFY(!overlapped);
        std::vector<int> inOrder(Talks);
        std::iota(inOrder.begin(), inOrder.end(), 0);
        for (const std::vector<int>& asked : order)
            QCOMPARE(asked, inOrder);
    }

    // The user name a login gave is libcups's setting of the thread that set it: the next
    // talk has it, and so does one after the thread has been idle longer than a pool's
    // threads live by default (30 s): a thread that ended would come back as a new one.
    void libcupsSettingsHoldForTheRun_data()
    {
        QTest::addColumn<int>("idleSeconds");
        QTest::newRow("the next talk") << 0;
        if (!slowCasesLeftOut())
            QTest::newRow("after an idle spell") << 31;
    }

    void libcupsSettingsHoldForTheRun()
    {
        QFETCH(int, idleSeconds);
        const std::thread::id before = talkingThread();
        cups::whileSpoolerTalks([] { cupsSetUser("brivelo-user"); });
        const auto forget =
            qScopeGuard([] { cups::whileSpoolerTalks([] { cupsSetUser(nullptr); }); });
        QTest::qSleep(idleSeconds * 1000);
        QCOMPARE(cups::whileSpoolerTalks([] { return QByteArray(cupsUser()); }),
                 QByteArray("brivelo-user"));
        QCOMPARE(talkingThread(), before);
    }

    // What the work throws is thrown to the caller, as it was, whether it waits for the
    // talk or for its future; the thread goes on with the next talk.
    void anExceptionComesBackToTheCaller_data()
    {
        QTest::addColumn<bool>("byFuture");
        QTest::newRow("whileSpoolerTalks") << false;
        QTest::newRow("the talk's future") << true;
    }

    void anExceptionComesBackToTheCaller()
    {
        QFETCH(bool, byFuture);
        const auto work = []() -> int { throw cups::PrinterError("The spooler refused it"); };
        QString caught;
        try {
            if (byFuture)
                cups::talkOnSpoolerThread(work).takeResult();
            else
                cups::whileSpoolerTalks(work);
        } catch (const cups::PrinterError& error) {
            caught = QString::fromUtf8(error.what());
        }
        QCOMPARE(caught, QStringLiteral("The spooler refused it"));
        QCOMPARE(cups::whileSpoolerTalks([] { return 7; }), 7);
    }

    // A talk that asks for another (a prompt that talks to the spooler) runs it at once:
    // queued behind itself, it would wait for ever.
    void aTalkWithinATalkRunsAtOnce()
    {
        const auto [outer, inner] = cups::whileSpoolerTalks(
            [] { return std::pair(std::this_thread::get_id(), talkingThread()); });
        QCOMPARE(inner, outer);
        QVERIFY(cups::whileSpoolerTalks([] { return cups::onSpoolerThread(); }));
        QVERIFY(!cups::onSpoolerThread());
    }

    // The wait the program sets is given the talk while it runs; one that returns before
    // the end (it does not serve this thread) leaves the caller to wait for it, and the
    // caller still gets the result only at the end.
    void theWaitSetIsUsed_data()
    {
        QTest::addColumn<bool>("waitsItself");
        QTest::newRow("a wait that waits") << true;
        QTest::newRow("a wait that returns at once") << false;
    }

    void theWaitSetIsUsed()
    {
        QFETCH(bool, waitsItself);
        QSemaphore go;
        int waits = 0;
        bool runningWhenGiven = false;
        cups::setSpoolerWait([&](const QFuture<void>& talk) {
            ++waits;
            runningWhenGiven = !talk.isFinished();
            go.release();
            if (waitsItself)
                QFuture<void>(talk).waitForFinished();
        });
        std::atomic<bool> ended = false;
        const int result = cups::whileSpoolerTalks([&go, &ended] {
            go.acquire();
            ended = true;
            return 42;
        });
        QCOMPARE(result, 42);
        QVERIFY(ended);
        QCOMPARE(waits, 1);
        QVERIFY(runningWhenGiven);
    }
};

QTEST_GUILESS_MAIN(TestSpoolerThread)
#include "tst_spoolerthread.moc"
