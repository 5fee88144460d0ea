// The music paused for a break: against a table of stand-in players (some
// play, some are paused, one never answers), which are paused, which play
// again, and which the person's own doing keeps as the person left them;
// then on the shipped program in simulated time, with and without
// pause_media, however the break ends.
#include "media_pause.h"

#include <QtTest>
#include <map>

#include "around_breaks.h"
#include "later_launch.h"
#include "program_fixture.h"
#include "surroundings.h"

using reminder::detail::MediaPause;
using Status = reminder::platform::PlayerStatus;

namespace {

// Players as a bus would show them: each answers the search for players
// that play (later, when answer() is called) unless it is silent, takes
// Pause and Play and reports each change of its status while watched.
struct StandIns {
    struct Player {
        Status status = Status::paused;
        bool silent = false;
    };
    std::map<std::string, Player> players;
    std::vector<std::function<void()>> answers;
    std::function<void(const std::string&, Status)> report;
    QStringList calls;  // "pause a", "play b", "search"
    int watches = 0;

    struct Watch final : reminder::platform::Watch {
        StandIns& of;
        explicit Watch(StandIns& s) : of(s) { ++of.watches; }
        ~Watch() override {
            --of.watches;
            of.report = nullptr;
        }
    };

    MediaPause::Players side() {
        return {.findPlaying =
                    [this](std::function<void(const std::string&)> found) {
                        calls << "search";
                        for (const auto& [name, player] : players)
                            if (player.status == Status::playing && !player.silent)
                                answers.push_back([found, name] { found(name); });
                    },
                .pause = [this](const std::string& name) { steer(name, "pause", Status::paused); },
                .play = [this](const std::string& name) { steer(name, "play", Status::playing); },
                .watch =
                    [this](std::function<void(const std::string&, Status)> changed) {
                        report = std::move(changed);
                        return std::make_unique<Watch>(*this);
                    }};
    }
    void steer(const std::string& name, const char* verb, Status to) {
        calls << QString("%1 %2").arg(verb, QString::fromStdString(name));
        auto found = players.find(name);
        if (found == players.end() || found->second.silent) return;
        set(name, to);
    }
    // A status change, told to whoever watches.
    void set(const std::string& name, Status to) {
        if (to == Status::gone)
            players.erase(name);
        else
            players[name].status = to;
        if (report) report(name, to);
    }
    void answer() {
        for (auto& a : std::exchange(answers, {})) a();
    }
    // "a=playing b=paused" of the players now.
    QString table() const {
        QStringList out;
        for (const auto& [name, player] : players)
            out << QString::fromStdString(name) + "=" +
                       (player.status == Status::playing  ? "playing"
                        : player.status == Status::paused ? "paused"
                                                          : "stopped");
        return out.join(' ');
    }
};

Status statusNamed(const QString& word) {
    if (word == "playing") return Status::playing;
    if (word == "paused") return Status::paused;
    if (word == "gone") return Status::gone;
    return Status::stopped;
}

// "a=playing b=paused s=playing/silent"
void fill(StandIns& bus, const QString& table) {
    for (const QString& entry : table.split(' ', Qt::SkipEmptyParts)) {
        const QString value = entry.section('=', 1);
        bus.players[entry.section('=', 0, 0).toStdString()] = {statusNamed(value.section('/', 0, 0)),
                                                               value.endsWith("/silent")};
    }
}

}  // namespace

class MediaPauseTest : public QObject {
    Q_OBJECT

private slots:
    // The players at the break's opening; what the person does to them
    // during it ("b=playing": b is started, "c=gone": c leaves the bus);
    // the calls made, and the players once the break has ended.
    void theBreakPausesAndPlaysBackOnlyItsOwn_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("during");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("after");
        QTest::addRow("playing and paused") << "a=playing b=paused"
                                            << "" << QStringList{"search", "pause a", "play a"} << "a=playing b=paused";
        QTest::addRow("nothing plays") << "a=paused b=stopped"
                                       << "" << QStringList{"search"} << "a=paused b=stopped";
        QTest::addRow("one started during the break stays on, unpaused by us")
            << "a=playing b=paused"
            << "b=playing" << QStringList{"search", "pause a", "play a"} << "a=playing b=playing";
        QTest::addRow("one of ours started again during the break")
            << "a=playing"
            << "a=playing" << QStringList{"search", "pause a"} << "a=playing";
        QTest::addRow("one of ours started, then paused again: left paused")
            << "a=playing"
            << "a=playing a=paused" << QStringList{"search", "pause a"} << "a=paused";
        QTest::addRow("one of ours stopped during the break")
            << "a=playing b=playing"
            << "b=stopped" << QStringList{"search", "pause a", "pause b", "play a"} << "a=playing b=stopped";
        QTest::addRow("one that left the bus")
            << "a=playing c=playing"
            << "c=gone" << QStringList{"search", "pause a", "pause c", "play a"} << "a=playing";
        QTest::addRow("one that does not answer is left alone")
            << "a=playing s=playing/silent"
            << "" << QStringList{"search", "pause a", "play a"} << "a=playing s=playing";
    }

    void theBreakPausesAndPlaysBackOnlyItsOwn() {
        QFETCH(QString, before);
        QFETCH(QString, during);
        QFETCH(QStringList, calls);
        QFETCH(QString, after);
        StandIns bus;
        fill(bus, before);
        MediaPause media(bus.side());
        media.breakOpened();
        bus.answer();
        // Paused by the break: none plays but those that did not answer.
        for (const auto& [name, player] : bus.players) QVERIFY(player.status != Status::playing || player.silent);
        for (const QString& change : during.split(' ', Qt::SkipEmptyParts))
            bus.set(change.section('=', 0, 0).toStdString(), statusNamed(change.section('=', 1)));
        media.breakEnded();
        QCOMPARE(bus.calls, calls);
        QCOMPARE(bus.table(), after);
    }

    // The players are watched only while a break is up; an answer that
    // comes after the break's end pauses nothing; each break starts afresh.
    void onlyTheBreakIsWatched() {
        StandIns bus;
        fill(bus, "a=playing");
        MediaPause media(bus.side());
        QCOMPARE(bus.watches, 0);
        media.breakOpened();
        media.breakOpened();  // shown again (a restack): nothing twice
        QCOMPARE(bus.watches, 1);
        media.breakEnded();
        QCOMPARE(bus.watches, 0);
        bus.answer();  // late: the break is over
        QCOMPARE(bus.table(), QString("a=playing"));

        bus.calls.clear();
        media.breakOpened();
        bus.answer();
        bus.set("a", Status::stopped);  // the person's, in this break
        media.breakEnded();
        bus.set("a", Status::playing);  // started between: the next break's to pause
        media.breakOpened();
        bus.answer();
        media.breakEnded();
        QCOMPARE(bus.calls, (QStringList{"search", "pause a", "search", "pause a", "play a"}));
    }

    // An answer that outlives the object finds nothing to call.
    void anAnswerAfterTheEndIsHarmless() {
        StandIns bus;
        fill(bus, "a=playing");
        {
            MediaPause media(bus.side());
            media.breakOpened();
        }
        bus.answer();
        QCOMPARE(bus.calls, QStringList{"search"});
    }

    // On the shipped program: the key off, nothing is asked of the players;
    // on, the break pauses and its end plays again, however it ends.
    void theProgramPausesForItsBreaks_data() {
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("calls");
        QTest::addRow("without the key") << false << "" << QStringList{};
        QTest::addRow("the countdown's end") << true << "" << QStringList{"search", "pause a", "play a"};
        QTest::addRow("Escape") << true << "escape" << QStringList{"search", "pause a", "play a"};
        QTest::addRow("skipped") << true << "skip" << QStringList{"search", "pause a", "play a"};
        QTest::addRow("postponed") << true << "postpone" << QStringList{"search", "pause a", "play a"};
        QTest::addRow("the program ends during it")
            << true << "shut down" << QStringList{"search", "pause a", "play a"};
    }

    void theProgramPausesForItsBreaks() {
        QFETCH(bool, key);
        QFETCH(QString, end);
        QFETCH(QStringList, calls);
        StandIns bus;
        fill(bus, "a=playing");
        reminder::detail::install({.mediaPlayers = bus.side()});
        reminder::Schedule schedule;
        schedule.pauseMedia = key;
        rt::testing::setLaunch({.schedule = schedule, .start = true});
        QStringList atOpen, atEnd;
        {
            ProgramRun run;
            run.at(hour + second, [&] {
                bus.answer();
                atOpen = bus.calls;
                if (end == "escape") QTest::keyClick(restHost(), Qt::Key_Escape);
                if (end == "skip") app::instanceHooks().steer(reminder::Steering::skip, 0);
                if (end == "postpone") app::instanceHooks().steer(reminder::Steering::postpone, 0);
            });
            // Before a postponed break comes back.
            run.at(hour + (end.isEmpty() ? 6 : 2) * minute, [&] { atEnd = bus.calls; });
            run.run(end == "shut down" ? hour + 2 * minute : hour + 7 * minute);
        }
        if (end == "shut down") atEnd = bus.calls;
        rt::testing::setLaunch({});
        reminder::detail::install({.mediaPlayers = MediaPause::desktopPlayers()});
        QCOMPARE(atOpen, calls.mid(0, 2));
        QCOMPARE(atEnd, calls);
    }
};

QTEST_MAIN(MediaPauseTest)
#include "media_pause_test.moc"
