// The history file: its lines read back (and lines that are no row left
// alone), the rows past a year trimmed, the days --history prints, and the
// file added to whole lines at a time.
#include "history_file.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "english_terminal.h"

namespace {

// A fixture of five days around New Year, with what a person's editing may
// leave: a blank line, a damaged line, an outcome from a newer version.
constexpr std::string_view kFixture =
    "due,kind,outcome,seconds,postponed,held_minutes,held_by\n"
    "2023-01-01T23:00:00+01:00,long,taken,301,0,0,\n"
    "2023-12-31T09:00:00+01:00,long,taken,301,0,0,\n"
    "2023-12-31T10:00:00+01:00,long,ended_early,42,2,0,\n"
    "2024-01-01T09:00:00+01:00,long,skipped,0,0,12,fullscreen\n"
    "\n"
    "2024-01-01T10:00:00+01:00,long,taken,301,1,3,do_not_disturb\n"
    "2024-01-01T11:00:00+01:00,long,away,1800,0,0,\n"
    "2024-01-01T12:00:00+01:00,long,taken,oops,0,0,\n"
    "2024-01-01T13:00:00+01:00,long,napped,301,0,0,\n"
    "2024-01-02T09:00:00+01:00,short,taken,20,0,0,\n";

QStringList lines(const std::vector<reminder::HistoryDay>& days) {
    QStringList out;
    for (const auto& day : days) out << QString::fromStdString(reminder::historyDayLine(day));
    return out;
}

}  // namespace

class HistoryFileTest : public QObject {
    Q_OBJECT

private slots:
    // The messages as written, in English.
    void initTestCase() { readTheTerminalInEnglish(); }

    void aLineIsReadBackOrNotAtAll_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("row");
        QTest::addRow("a row") << "2024-01-01T09:00:00+01:00,long,skipped,0,0,12,fullscreen" << true;
        QTest::addRow("a row with CRLF, as a spreadsheet saves it")
            << "2024-01-01T09:00:00+01:00,long,taken,301,0,0,\r" << true;
        QTest::addRow("columns of a later version after ours")
            << "2024-01-01T09:00:00+01:00,long,taken,301,0,0,,x" << true;
        QTest::addRow("the header") << QString(reminder::kHistoryHeader.data()) << false;
        QTest::addRow("too few columns") << "2024-01-01T09:00:00+01:00,long,taken" << false;
        QTest::addRow("no time") << "yesterday,long,taken,301,0,0," << false;
        QTest::addRow("a negative count") << "2024-01-01T09:00:00+01:00,long,taken,-1,0,0," << false;
        QTest::addRow("an unknown outcome") << "2024-01-01T09:00:00+01:00,long,napped,1,0,0," << false;
    }
    void aLineIsReadBackOrNotAtAll() {
        QFETCH(QString, line);
        QFETCH(bool, row);
        const auto parsed = reminder::parseHistoryLine(line.toStdString());
        QCOMPARE(parsed.has_value(), row);
        if (row && !line.endsWith('\r') && line.count(',') == 6)
            QCOMPARE(QString::fromStdString(reminder::historyLine(*parsed)), line + '\n');
    }

    void theTimeCarriesItsOffset() {
        qputenv("TZ", "Europe/Paris");
        const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(1704096000));
        if (QDateTime::fromSecsSinceEpoch(1704096000).offsetFromUtc() != 3600) {
            qunsetenv("TZ");
            QSKIP("this system does not take its zone from TZ");
        }
        const std::string paris = reminder::localIsoTime(at);
        qputenv("TZ", "America/New_York");
        const std::string newYork = reminder::localIsoTime(at);
        qunsetenv("TZ");
        QCOMPARE(QString::fromStdString(paris), "2024-01-01T09:00:00+01:00");
        QCOMPARE(QString::fromStdString(newYork), "2024-01-01T03:00:00-05:00");
    }

    // Only rows due before the day a year back go; the header, blank and
    // damaged lines stay as they were. Nothing to drop: nothing to write.
    void rowsPastAYearAreTrimmed() {
        const auto kept = reminder::historyWithout(kFixture, reminder::yearBefore("2024-01-02"));
        QVERIFY(kept);
        QCOMPARE(QString::fromStdString(*kept),
                 QString::fromUtf8(kFixture.data()).remove("2023-01-01T23:00:00+01:00,long,taken,301,0,0,\n"));
        QVERIFY(!reminder::historyWithout(*kept, reminder::yearBefore("2024-01-02")));
        QCOMPARE(QString::fromStdString(reminder::yearBefore("2024-02-29")), "2023-02-28");
    }

    void theDaysAreSummedUp() {
        QCOMPARE(lines(reminder::historyDays(kFixture, "2024-01-02", 4)),
                 (QStringList{"2023-12-30 taken=0 ended_early=0 skipped=0 postponed=0 held=0 away=0",
                              "2023-12-31 taken=1 ended_early=1 skipped=0 postponed=1 held=0 away=0",
                              "2024-01-01 taken=1 ended_early=0 skipped=1 postponed=1 held=2 away=1",
                              "2024-01-02 taken=0 ended_early=0 skipped=0 postponed=0 held=0 away=0"}));
        const auto day = reminder::historyDays(kFixture, "2024-01-01", 1).front();
        QCOMPARE(day.rested(), 2);
        QCOMPARE(day.missed(), 1);
    }

    void theFileGetsItsHeaderOnceAndWholeRows() {
        QTemporaryDir data;
        const std::string path = data.filePath("new/pauzio/history.csv").toStdString();
        reminder::BreakRow row;
        row.due = "2024-01-01T09:00:00+01:00";
        row.seconds = 301;
        QCOMPARE(QString::fromStdString(reminder::appendHistory(path, row)), QString());
        QCOMPARE(QString::fromStdString(reminder::appendHistory(path, row)), QString());
        const std::string line = reminder::historyLine(row);
        QCOMPARE(QString::fromStdString(reminder::readHistory(path).value_or("")),
                 QString::fromStdString(std::string(reminder::kHistoryHeader) + '\n' + line + line));
    }

    // A folder that cannot be made: one line that names the file, no crash.
    void aFileThatCannotBeWrittenSaysSo() {
        QTemporaryDir data;
        QFile plain(data.filePath("pauzio"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const std::string path = data.filePath("pauzio/history.csv").toStdString();
        reminder::BreakRow row;
        row.due = "2024-01-01T09:00:00+01:00";
        const QString error = QString::fromStdString(reminder::appendHistory(path, row));
        QVERIFY2(error.startsWith("the history ") && error.contains("history.csv") && !error.contains('\n'),
                 qPrintable(error));
        QCOMPARE(QString::fromStdString(reminder::trimHistory(path, "2024-01-01")), QString());
    }
};

QTEST_GUILESS_MAIN(HistoryFileTest)
#include "history_file_test.moc"
