// The watch of a held break, on fake sources: it ends once neither the
// presentation nor the do-not-disturb holds, from the event loop, and a
// presentation begun while the do-not-disturb held is waited for too.
#include "hold_watch.h"

#include <QTest>
#include <memory>

using reminder::detail::HoldSources;
using reminder::platform::Watch;

namespace {

// A desktop whose presentation and do-not-disturb the test turns.
struct Desktop {
    bool presenting = false, quiet = false;
    std::function<void()> presentationOver;
    std::function<void(bool)> quietChanged;
    int presentationWatches = 0;

    // The functions keep a pointer to this Desktop, so it must stay where it is and outlive any
    // watch made from them.
    HoldSources sources() {
        return {.presenting = [this] { return presenting; },
                .watchPresenting =
                    [this](std::function<void()> ended) {
                        ++presentationWatches;
                        presentationOver = std::move(ended);
                        return std::make_unique<Watch>();
                    },
                .doNotDisturb = [this] { return quiet; },
                .watchDoNotDisturb =
                    [this](std::function<void(bool)> changed) {
                        quietChanged = std::move(changed);
                        // The new watcher is told the current state at once, while it is still
                        // being set up, so the code under test has to cope with a call that early.
                        quietChanged(quiet);
                        return std::make_unique<Watch>();
                    }};
    }
    void present(bool on) {
        presenting = on;
        // Only the end of a presentation is reported; its beginning shows solely through
        // presenting().
        if (!on && presentationOver) presentationOver();
    }
    void setQuiet(bool on) {
        quiet = on;
        if (quietChanged) quietChanged(on);
    }
};

}  // namespace

class HoldWatchTest : public QObject {
    Q_OBJECT

private slots:
    // Each step turns one source; after it, whether the hold has ended.
    void endsWhenNothingHolds_data() {
        QTest::addColumn<bool>("presenting");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("steps");  // p+ p- q+ q-
        // One character for each step, in order. In "p+ q- p-" with "001", the presentation begun
        // in the first step still holds when the do-not-disturb ends in the second, so only the
        // third ends the hold.
        QTest::addColumn<QString>("ended");  // after each step: 1 ended, 0 not
        QTest::addRow("do-not-disturb ends") << false << true << "q-"
                                             << "1";
        QTest::addRow("presentation ends") << true << false << "p-"
                                           << "1";
        QTest::addRow("presentation ends first, then do-not-disturb") << true << true << "p- q-"
                                                                      << "01";
        QTest::addRow("do-not-disturb ends first, then presentation") << true << true << "q- p-"
                                                                      << "01";
        QTest::addRow("a presentation begun under do-not-disturb") << false << true << "p+ q- p-"
                                                                   << "001";
        QTest::addRow("over before the watch began") << false << false << ""
                                                     << "";
    }

    void endsWhenNothingHolds() {
        QFETCH(bool, presenting);
        QFETCH(bool, quiet);
        QFETCH(QString, steps);
        QFETCH(QString, ended);
        // Declared before the watch, so that it is destroyed after it.
        Desktop desktop;
        desktop.presenting = presenting;
        desktop.quiet = quiet;
        QVERIFY(reminder::detail::mustHold(desktop.sources()) == (presenting || quiet));
        int ends = 0;
        // With neither source on, the hold is over already. The end must still not be called from
        // inside watchHold, when the caller does not have the watch yet, but once the event loop
        // runs.
        auto watch = reminder::detail::watchHold(desktop.sources(), [&ends] { ++ends; });
        QCOMPARE(ends, 0);  // never inside its own making
        QCoreApplication::processEvents();
        QCOMPARE(ends, (presenting || quiet) ? 0 : 1);
        const QStringList list = steps.split(' ', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString& step = list[i];
            if (step == "p+") desktop.present(true);
            if (step == "p-") desktop.present(false);
            if (step == "q+") desktop.setQuiet(true);
            if (step == "q-") desktop.setQuiet(false);
            // The end comes from the event loop, so the loop has to run before the count is read.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            // Compares the count and not just whether it ended, so an end reported twice in a step
            // fails too.
            QCOMPARE(ends, ended[i] == '1' ? 1 : 0);
        }
    }
};

// Makes an application object without a display, which processEvents needs.
QTEST_GUILESS_MAIN(HoldWatchTest)
#include "hold_watch_test.moc"
