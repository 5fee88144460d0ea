// The settings file edited in place: what the person wrote stays, the
// values change where they stand, and the reader reads back what was saved.
#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "settings.h"
#include "test_platform.h"

using reminder::detail::editedSettings;
using reminder::detail::SettingsEdits;

Q_DECLARE_METATYPE(SettingsEdits)

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void editsInPlace_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<SettingsEdits>("edits");
        QTest::addColumn<QByteArray>("after");
        const SettingsEdits fifty{{"interval_minutes", "50"}};
        QTest::addRow("a missing file") << QByteArray() << fifty << QByteArray("[reminder]\ninterval_minutes=50\n");
        QTest::addRow("comments, blank lines and a value where it stands")
            << QByteArray("; mine\n[reminder]\n\n# hourly\ninterval_minutes = 60\nbreak_minutes=5\n") << fifty
            << QByteArray("; mine\n[reminder]\n\n# hourly\ninterval_minutes=50\nbreak_minutes=5\n");
        QTest::addRow("a new key at the end of its group, before the next")
            << QByteArray("[reminder]\nbreak_minutes=5\n\n[other]\nx=1\n") << fifty
            << QByteArray("[reminder]\nbreak_minutes=5\ninterval_minutes=50\n\n[other]\nx=1\n");
        QTest::addRow("unknown keys and other groups kept; the same key elsewhere untouched")
            << QByteArray("[other]\ninterval_minutes=7\n[reminder]\nmine=yes\n") << fifty
            << QByteArray("[other]\ninterval_minutes=7\n[reminder]\nmine=yes\ninterval_minutes=50\n");
        QTest::addRow("no group yet") << QByteArray("[other]\nx=1\n") << fifty
                                      << QByteArray("[other]\nx=1\n\n[reminder]\ninterval_minutes=50\n");
        QTest::addRow("duplicates: the first set, the rest dropped")
            << QByteArray("[reminder]\ninterval_minutes=10\ninterval_minutes=20\n") << fifty
            << QByteArray("[reminder]\ninterval_minutes=50\n");
        QTest::addRow("CRLF and a byte-order mark kept")
            << QByteArray("\xEF\xBB\xBF[reminder]\r\ninterval_minutes=60\r\n") << fifty
            << QByteArray("\xEF\xBB\xBF[reminder]\r\ninterval_minutes=50\r\n");
        QTest::addRow("a key left at the system-wide value is taken out")
            << QByteArray("[reminder]\ninterval_minutes=60\nbreak_minutes=5\n")
            << SettingsEdits{{"interval_minutes", std::nullopt}} << QByteArray("[reminder]\nbreak_minutes=5\n");
        QTest::addRow("taking out what is not there adds nothing")
            << QByteArray("; empty\n") << SettingsEdits{{"all_screens", std::nullopt}} << QByteArray("; empty\n");
    }

    void editsInPlace() {
        QFETCH(QByteArray, before);
        QFETCH(SettingsEdits, edits);
        QFETCH(QByteArray, after);
        QCOMPARE(QByteArray::fromStdString(editedSettings(before.toStdString(), edits)), after);
    }

    // Saved into a folder not made yet, and read back by the reader.
    void savesWhatTheReaderReads() {
        QTemporaryDir dir;
        const QString path = dir.filePath("pauzio/pauzio.conf");
        const std::string error =
            reminder::detail::saveSettings(path.toStdString(), {{"interval_minutes", "50"}, {"all_screens", "true"}});
        QVERIFY2(error.empty(), error.c_str());
        const auto read = reminder::detail::readSettings({path.toStdString()});
        QVERIFY(read.problems.empty());
        QCOMPARE(read.schedule.intervalMinutes, 50);
        QCOMPARE(read.schedule.allScreens, true);
    }

    void aFolderThatCannotBeWrittenLosesNothing() {
        if (!testing_platform::permissionsKeepUsOut()) QSKIP("a read-only folder does not keep this process out");
        QTemporaryDir dir;
        const QString path = dir.filePath("pauzio.conf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("; mine\n[reminder]\ninterval_minutes=60\n");
        file.close();
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const std::string error = reminder::detail::saveSettings(path.toStdString(), {{"interval_minutes", "50"}});
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!error.empty());
        QFile again(path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("; mine\n[reminder]\ninterval_minutes=60\n"));
    }
};

QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
