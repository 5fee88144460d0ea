// The pace at which a window of the always-on-top band is put back on top,
// on simulated time: another window that takes the top back again and again
// gets a bounded number of restacks, never a loop; one that comes above
// after a calm is answered at once.
#include "platform/x11/restack_pacing.h"

#include <QtTest>
#include <vector>

using rt::detail::platform::x11::RestackPacing;
using namespace std::chrono_literals;

namespace {

// Another window comes above every `every` from time zero on, for `length`;
// the watch looks when its pacing says and puts the window back each time it
// finds it covered. Returns the times of the restacks.
std::vector<RestackPacing::Millis> fight(RestackPacing& pacing, RestackPacing::Clock::time_point start,
                                         RestackPacing::Millis every, RestackPacing::Millis length) {
    std::vector<RestackPacing::Millis> restacks;
    bool lookDue = false;
    RestackPacing::Clock::time_point look = start;
    bool covered = false;
    for (RestackPacing::Millis t{0}; t <= length; t += 1ms) {
        const auto now = start + t;
        if (t % every == 0ms) {
            covered = true;
            if (!lookDue) look = now + pacing.delayBeforeLook(now);
            lookDue = true;
        }
        if (lookDue && now >= look) {
            lookDue = false;
            if (covered) {
                pacing.restacked(now);
                restacks.push_back(t);
                covered = false;
            }
        }
    }
    return restacks;
}

}  // namespace

class RestackPacingTest : public QObject {
    Q_OBJECT

private slots:
    void aWindowThatTakesTheTopBackGetsABoundedNumberOfRestacks_data() {
        QTest::addColumn<int>("everyMs");
        QTest::addRow("a hundred times a second") << 10;
        QTest::addRow("twenty times a second") << 50;
        QTest::addRow("three times a second") << 300;
    }

    void aWindowThatTakesTheTopBackGetsABoundedNumberOfRestacks() {
        QFETCH(int, everyMs);
        RestackPacing pacing;
        const auto restacks =
            fight(pacing, RestackPacing::Clock::time_point{} + 1h, RestackPacing::Millis(everyMs), 60s);
        QVERIFY(!restacks.empty());
        // The first comes at once; later ones never closer than the shortest
        // pause, and once the pause has grown, at most one per longest pause.
        QCOMPARE(restacks.front(), RestackPacing::kSettle);
        for (std::size_t i = 1; i < restacks.size(); ++i)
            QVERIFY2(restacks[i] - restacks[i - 1] >= RestackPacing::kShortestPause, qPrintable(QString::number(i)));
        QCOMPARE(pacing.pause(), RestackPacing::kLongestPause);
        const auto late = std::count_if(restacks.begin(), restacks.end(), [](auto t) { return t >= 30s; });
        QVERIFY2(late <= 30s / RestackPacing::kLongestPause + 1, qPrintable(QString::number(late)));
    }

    void afterACalmAWindowThatComesAboveIsAnsweredAtOnce() {
        RestackPacing pacing;
        const auto start = RestackPacing::Clock::time_point{} + 1h;
        fight(pacing, start, 10ms, 20s);
        QCOMPARE(pacing.pause(), RestackPacing::kLongestPause);
        // A long calm, then one window comes above.
        const auto later = start + 20s + 10s;
        QCOMPARE(pacing.delayBeforeLook(later), RestackPacing::kSettle);
        pacing.restacked(later + RestackPacing::kSettle);
        QCOMPARE(pacing.pause(), RestackPacing::kShortestPause);
    }

    void aWindowAboveSoonAfterARestackWaitsForThePause() {
        RestackPacing pacing;
        const auto start = RestackPacing::Clock::time_point{} + 1h;
        pacing.restacked(start);
        QCOMPARE(pacing.delayBeforeLook(start + 50ms), RestackPacing::kShortestPause - 50ms);
        QCOMPARE(pacing.delayBeforeLook(start + 240ms), RestackPacing::kSettle);
    }
};

QTEST_MAIN(RestackPacingTest)
#include "restack_pacing_test.moc"
