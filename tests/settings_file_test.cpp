// The settings file as people write it: one table of files that the reader
// reads and the editor edits, in both directions (what the editor writes
// reads back as the edit says, everything else as it read before); and a
// read-only or oversized file refused by the save.
#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "english_terminal.h"
#include "file_text.h"
#include "platform/files.h"
#include "settings.h"
#include "settings_table.h"
#include "test_platform.h"

using reminder::detail::editedSettings;
using reminder::detail::readSettings;
using reminder::detail::saveSettings;
using reminder::detail::SettingsEdits;

Q_DECLARE_METATYPE(SettingsEdits)

namespace {

// What the reader takes from a file, and what it says about it (without
// "pauzio: FILE: ").
struct Taken {
    reminder::Schedule schedule;
    QStringList problems;
};

Taken takenFrom(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("pauzio.conf");
    write(path, text);
    const auto got = readSettings({path.toStdString()});
    Taken taken{got.schedule, {}};
    for (const std::string& line : got.problems)
        taken.problems << QString::fromStdString(line).remove("pauzio: " + path + ": ");
    return taken;
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    // The messages as written, in English.
    void initTestCase() { readTheTerminalInEnglish(); }

    void oneGrammar_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("interval");          // what the reader takes from before
        QTest::addColumn<QStringList>("problems");  // what it says of before (and of after)
        QTest::addColumn<SettingsEdits>("edits");
        QTest::addColumn<QByteArray>("after");
        const SettingsEdits fifty{{"interval_minutes", "50"}};
        const SettingsEdits four{{"break_minutes", "4"}};
        const QStringList none;
        QTest::addRow("a missing file") << QByteArray() << 60 << none << fifty
                                        << QByteArray("[reminder]\ninterval_minutes=50\n");
        QTest::addRow("';' and '#' comments, blank lines, a value where it stands")
            << QByteArray("; mine\n[reminder]\n\n# hourly\ninterval_minutes = 60\nbreak_minutes=5\n") << 60 << none
            << fifty << QByteArray("; mine\n[reminder]\n\n# hourly\ninterval_minutes=50\nbreak_minutes=5\n");
        QTest::addRow("a byte-order mark and a '#' comment")
            << QByteArray("\xEF\xBB\xBF# mine\n[reminder]\ninterval_minutes=45\n") << 45 << none << four
            << QByteArray("\xEF\xBB\xBF# mine\n[reminder]\ninterval_minutes=45\nbreak_minutes=4\n");
        QTest::addRow("CRLF and a byte-order mark")
            << QByteArray("\xEF\xBB\xBF[reminder]\r\ninterval_minutes=45\r\n") << 45 << none << fifty
            << QByteArray("\xEF\xBB\xBF[reminder]\r\ninterval_minutes=50\r\n");
        QTest::addRow("mixed endings: each line keeps its own, a new one the first line's")
            << QByteArray("[reminder]\r\ninterval_minutes=45\n; x\r\nall_screens=true\n") << 45 << none
            << SettingsEdits{{"interval_minutes", "50"}, {"break_minutes", "4"}}
            << QByteArray("[reminder]\r\ninterval_minutes=50\n; x\r\nall_screens=true\nbreak_minutes=4\r\n");
        QTest::addRow("no ending on the last line: kept, given one when a line follows")
            << QByteArray("[reminder]\ninterval_minutes=45") << 45 << none << four
            << QByteArray("[reminder]\ninterval_minutes=45\nbreak_minutes=4\n");
        QTest::addRow("no ending on the last line, edited where it stands")
            << QByteArray("[reminder]\r\ninterval_minutes=45") << 45 << none << fifty
            << QByteArray("[reminder]\r\ninterval_minutes=50");
        QTest::addRow("a comment after the value, and a quoted value")
            << QByteArray("[reminder]\ninterval_minutes=45  ; hourly\nbreak_minutes=\"3\" # short\n") << 45 << none
            << fifty << QByteArray("[reminder]\ninterval_minutes=50  ; hourly\nbreak_minutes=\"3\" # short\n");
        QTest::addRow("duplicates: the last read, the first set and the rest dropped")
            << QByteArray("[reminder]\ninterval_minutes=10\ninterval_minutes=20\n") << 20 << none << fifty
            << QByteArray("[reminder]\ninterval_minutes=50\n");
        QTest::addRow("the group twice: both read, a new key in the first")
            << QByteArray("[reminder]\ninterval_minutes=45\n[other]\nx=1\n[reminder]\nall_screens=true\n") << 45
            << QStringList{"x in [other] is outside [reminder]; ignored"} << four
            << QByteArray(
                   "[reminder]\ninterval_minutes=45\nbreak_minutes=4\n[other]\nx=1\n[reminder]\nall_screens=true\n");
        QTest::addRow("a new key at the end of its group, before the blank line and the next group")
            << QByteArray("[reminder]\ninterval_minutes=45\n\n[other]\ninterval_minutes=7\n") << 45
            << QStringList{"interval_minutes in [other] is outside [reminder]; ignored"} << four
            << QByteArray("[reminder]\ninterval_minutes=45\nbreak_minutes=4\n\n[other]\ninterval_minutes=7\n");
        QTest::addRow("unknown keys kept")
            << QByteArray("[reminder]\nmine=yes\n") << 60
            << QStringList{"[reminder] mine is not a known key (interval_minutes, break_minutes, notice_seconds, "
                           "away_minutes, postpone_minutes, tray_menu, hold_while_fullscreen, hold_while_in_call, hold_limit_minute"
                           "s, history, short_interval_minutes, short_seconds, all_screens, pause_media, strict, strict_postpones, "
                           "language); ignored"}
            << fifty << QByteArray("[reminder]\nmine=yes\ninterval_minutes=50\n");
        QTest::addRow("lines that are no setting: named once, kept")
            << QByteArray("[reminder]\nbreak 3\ninterval_minutes=45\nall screens\n") << 45
            << QStringList{"line 2 (break 3) and 1 more lines like it are not a key=value line, a [group] or a "
                           "comment; ignored"}
            << fifty << QByteArray("[reminder]\nbreak 3\ninterval_minutes=50\nall screens\n");
        QTest::addRow("keys before any group, and no group yet")
            << QByteArray("interval_minutes=45\n") << 60
            << QStringList{"interval_minutes (with no group, or in [General]) is outside [reminder]; ignored"} << four
            << QByteArray("interval_minutes=45\n\n[reminder]\nbreak_minutes=4\n");
        QTest::addRow("a key taken out, its duplicates too")
            << QByteArray("[reminder]\ninterval_minutes=45\nbreak_minutes=5\ninterval_minutes=40\n") << 40 << none
            << SettingsEdits{{"interval_minutes", std::nullopt}} << QByteArray("[reminder]\nbreak_minutes=5\n");
        QTest::addRow("taking out what is not there adds nothing")
            << QByteArray("; empty\n") << 60 << none << SettingsEdits{{"all_screens", std::nullopt}}
            << QByteArray("; empty\n");
    }

    // Read, edited, and read again: the edits hold, every other key reads
    // as before, and what the reader said of the file it says again.
    void oneGrammar() {
        QFETCH(QByteArray, before);
        QFETCH(int, interval);
        QFETCH(QStringList, problems);
        QFETCH(SettingsEdits, edits);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const Taken first = takenFrom(dir, before);
        QCOMPARE(first.schedule.intervalMinutes, interval);
        QCOMPARE(first.problems, problems);
        const QByteArray edited = QByteArray::fromStdString(editedSettings(before.toStdString(), edits));
        QCOMPARE(edited, after);
        const Taken again = takenFrom(dir, edited);
        reminder::Schedule expected = first.schedule;
        for (const auto& [name, value] : edits) {
            const reminder::SettingKey& key = *reminder::findSetting(name);
            reminder::setIn(
                expected, key,
                value ? *reminder::parseSetting(key, *value) : reminder::valueIn(reminder::Schedule{}, key));
        }
        QCOMPARE(again.schedule, expected);
        QCOMPARE(again.problems, problems);
    }

    // Saved into a folder not made yet, and read back by the reader; no
    // temporary file stays beside it.
    void savesWhatTheReaderReads() {
        QTemporaryDir dir;
        const QString path = dir.filePath("pauzio/pauzio.conf");
        const std::string error =
            saveSettings(path.toStdString(), {{"interval_minutes", "50"}, {"all_screens", "true"}});
        QVERIFY2(error.empty(), error.c_str());
        const auto got = readSettings({path.toStdString()});
        QVERIFY(got.problems.empty());
        QCOMPARE(got.schedule.intervalMinutes, 50);
        QCOMPARE(got.schedule.allScreens, true);
        QCOMPARE(QDir(dir.filePath("pauzio")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"pauzio.conf"});
    }

    // A file the person made read-only (or may not write) is refused with
    // a line that says so, and stays as it was; so does an oversized one,
    // and one in a folder that cannot be written.
    void refusedFilesStayAsTheyWere_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");  // in the line, after the file's path
        QTest::addRow("read-only") << "read-only"
                                   << " is read-only; nothing was saved";
        QTest::addRow("larger than 1 MiB") << "large"
                                           << ": larger than 1 MiB (1048577 bytes), so no settings file";
        QTest::addRow("in a read-only folder") << "folder"
                                               << ": Permission denied";
    }

    void refusedFilesStayAsTheyWere() {
        QFETCH(QString, how);
        QFETCH(QString, said);
        if (how == "folder" && !testing_platform::permissionsKeepUsOut())
            QSKIP("a read-only folder does not keep this process out");
        QTemporaryDir dir;
        const QString path = dir.filePath("pauzio.conf");
        QByteArray before = "; mine\n[reminder]\ninterval_minutes=60\n";
        if (how == "large") before.append(QByteArray(reminder::detail::kSettingsFileMaxBytes + 1 - before.size(), ';'));
        write(path, before);
        if (how == "read-only") QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        if (how == "folder") QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const std::string error = saveSettings(path.toStdString(), {{"interval_minutes", "50"}});
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(QString::fromStdString(error).contains(path + said), error.c_str());
        QCOMPARE(read(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"pauzio.conf"});
    }

    // A file of exactly the limit is read; one byte more is named in one
    // line and ignored.
    void theSizeLimit() {
        QTemporaryDir dir;
        QByteArray text = "[reminder]\ninterval_minutes=45\n;";
        text.append(QByteArray(reminder::detail::kSettingsFileMaxBytes - text.size() - 1, 'x')).append('\n');
        QCOMPARE(text.size(), reminder::detail::kSettingsFileMaxBytes);
        const Taken atTheLimit = takenFrom(dir, text);
        QCOMPARE(atTheLimit.schedule.intervalMinutes, 45);
        QCOMPARE(atTheLimit.problems, QStringList{});
        const Taken over = takenFrom(dir, text + '\n');
        QCOMPARE(over.schedule, reminder::Schedule{});
        QCOMPARE(over.problems, QStringList{"larger than 1 MiB (1048577 bytes), so no settings file; ignored"});
    }
};

QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
