// The history's rows for each way a break goes, from the whole program on
// simulated time (taken, ended with Escape, skipped, postponed, time away)
// and from the recorder alone where the program cannot be made to wait (a
// break held by a presentation).
#include "break_history.h"

#include <QTemporaryDir>
#include <ctime>

#include "around_breaks.h"
#include "history_file.h"
#include "later_launch.h"
#include "platform/paths.h"
#include "program_fixture.h"
#include "schedule_seams.h"

namespace {

using rt::testing::AwaySource;

// A step of a run: at a time, what happens ("skip", "postpone", "escape",
// "away", "back").
struct Step {
    Millis at;
    const char* what;
};

void act(const char* what) {
    const std::string_view word(what);
    if (word == "skip") reminder::steer(reminder::Steering::skip);
    if (word == "postpone") reminder::steer(reminder::Steering::postpone);
    if (word == "escape") QTest::keyClick(restHost(), Qt::Key_Escape);
    if (word == "away") rt::testing::setAway(AwaySource::idle, true);
    if (word == "back") rt::testing::setAway(AwaySource::idle, false);
}

// The file's lines after the header, or the whole text where it has none.
QStringList rowsIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("(no file)")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first() != QLatin1String(reminder::kHistoryHeader.data())) return lines;
    lines.removeFirst();
    return lines;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class BreakHistoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    QString path() const { return QString::fromStdString(reminder::platform::historyFile()); }

    // Starts at 0 (the wall clock's 08:00 UTC) with the default hour and
    // five minutes, history on unless said, for two hours.
    QStringList runWith(const std::vector<Step>& steps, int awayMinutes = 0, bool history = true) {
        QFile::remove(path());
        ProgramRun run;
        reminder::Launch launch = reminder::launch();
        launch.schedule = {.awayMinutes = awayMinutes, .history = history};
        rt::testing::setLaunch(launch);
        rt::testing::overrideSchedule(launch.schedule);
        rt::testing::overrideAwayThreshold(awayMinutes * minute);
        run.clickStartStop(0);
        for (const Step& step : steps) run.at(step.at, [what = step.what] { act(what); });
        run.run(2 * hour);
        rt::testing::overrideSchedule(std::nullopt);
        return rowsIn(path());
    }

private slots:
    void initTestCase() {
        qputenv("TZ", "UTC");
        tzset();
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    }
    void cleanupTestCase() { rt::testing::setLaunch({}); }

    void eachBreakIsOneRow_data() {
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<int>("awayMinutes");
        QTest::addColumn<QStringList>("rows");
        QTest::addRow("taken to its end")
            << std::vector<Step>{} << 0 << QStringList{"2024-01-01T09:00:00+00:00,long,taken,301,0,0,"};
        QTest::addRow("ended with Escape after 20 s")
            << std::vector<Step>{{1 * hour + 20 * second, "escape"}} << 0
            << QStringList{"2024-01-01T09:00:00+00:00,long,ended_early,20,0,0,"};
        QTest::addRow("skipped while up") << std::vector<Step>{{1 * hour + 10 * second, "skip"}} << 0
                                          << QStringList{"2024-01-01T09:00:00+00:00,long,skipped,10,0,0,"};
        QTest::addRow("skipped before it came") << std::vector<Step>{{30 * minute, "skip"}} << 0
                                                << QStringList{"2024-01-01T09:00:00+00:00,long,skipped,0,0,0,"};
        // Put off from the notice's side, then twice more once it is up:
        // one break, due at 09:00, taken at last.
        QTest::addRow("postponed three times, then taken")
            << std::vector<Step>{{30 * minute, "postpone"},
                                 {1 * hour + 5 * minute + 10 * second, "postpone"},
                                 {1 * hour + 10 * minute + 20 * second, "postpone"}}
            << 0 << QStringList{"2024-01-01T09:00:00+00:00,long,taken,301,3,0,"};
        // Idle past 5 minutes from 08:25 to 08:50: that was a break, and
        // the next one comes an hour after the person is back.
        QTest::addRow("time away between breaks")
            << std::vector<Step>{{30 * minute, "away"}, {50 * minute, "back"}} << 5
            << QStringList{"2024-01-01T08:25:00+00:00,long,away,1500,0,0,",
                           "2024-01-01T09:50:00+00:00,long,taken,301,0,0,"};
        QTest::addRow("time away over the due moment")
            << std::vector<Step>{{55 * minute, "away"}, {1 * hour + 20 * minute, "back"}} << 5
            << QStringList{"2024-01-01T08:50:00+00:00,long,away,1800,0,0,"};
        // Idle during the break is the break being taken, not one more.
        QTest::addRow("away during a break")
            << std::vector<Step>{{1 * hour + 2 * minute, "away"}, {1 * hour + 6 * minute, "back"}} << 1
            << QStringList{"2024-01-01T09:00:00+00:00,long,taken,301,0,0,"};
    }
    void eachBreakIsOneRow() {
        QFETCH(std::vector<Step>, steps);
        QFETCH(int, awayMinutes);
        QFETCH(QStringList, rows);
        QCOMPARE(runWith(steps, awayMinutes), rows);
    }

    void theFileHasItsHeaderOnceAndGrows() {
        runWith({{1 * hour + 20 * second, "escape"}});
        // A second run adds to the file.
        ProgramRun run;
        run.clickStartStop(0);
        run.run(1 * hour + 30 * second);
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count(reminder::kHistoryHeader.data()), 1);
    }

    void withoutTheKeyNothingIsWritten() {
        QCOMPARE(runWith({{1 * hour + 20 * second, "escape"}}, 0, false), QStringList{"(no file)"});
    }

    // A break held by a presentation, on the recorder alone, its clock in
    // our hands.
    void aHeldBreakSaysHowLongAndWhy_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("row");
        QTest::addRow("opened once the presentation ended, then taken")
            << "taken"
            << "2024-01-01T09:00:00+00:00,long,taken,300,0,12,fullscreen";
        QTest::addRow("skipped while it waited") << "skip"
                                                 << "2024-01-01T09:00:00+00:00,long,skipped,0,0,12,fullscreen";
        QTest::addRow("postponed while it waited, then taken")
            << "postpone"
            << "2024-01-01T09:00:00+00:00,long,taken,300,1,12,fullscreen";
    }
    void aHeldBreakSaysHowLongAndWhy() {
        QFETCH(QString, end);
        QFETCH(QString, row);
        using Told = reminder::Reminder::Hooks::Told;
        Millis now = 1 * hour;
        QStringList written;
        reminder::detail::BreakHistory history({
            .now = [&now] { return now; },
            .isoTime = [](Millis at) { return reminder::localIsoTime(kWallStart + std::chrono::milliseconds(at)); },
            .holdCause = [] { return std::string("fullscreen"); },
            .write = [&written](
                         const reminder::BreakRow& r) { written << QString::fromStdString(reminder::historyLine(r)); },
        });
        history.told(Told::held, now);
        now += 12 * minute;
        if (end == "skip") history.told(Told::skipped, now);
        if (end == "postpone") {
            history.told(Told::postponed, now);
            now += 5 * minute;
        }
        if (end != "skip") {
            history.shown();
            now += 5 * minute;
            history.gone(rt::Closed::byProgram);
        }
        QCOMPARE(written, QStringList{row + "\n"});
    }

    // A break the person stops the reminder under still gets its row; one
    // only announced is forgotten with the grid.
    void stoppingForgetsOnlyWhatIsNotUp() {
        using Told = reminder::Reminder::Hooks::Told;
        Millis now = 1 * hour;
        int rows = 0;
        reminder::detail::BreakHistory history({
            .now = [&now] { return now; },
            .isoTime = [](Millis) { return std::string("2024-01-01T09:00:00+00:00"); },
            .holdCause = nullptr,
            .write = [&rows](const reminder::BreakRow&) { ++rows; },
        });
        history.told(Told::postponed, now);
        history.told(Told::reset, now);
        history.shown();
        history.told(Told::reset, now);
        now += 1 * minute;
        history.gone(rt::Closed::atShutDown);
        QCOMPARE(rows, 1);
    }
};

QTEST_MAIN(BreakHistoryTest)
#include "break_history_test.moc"
