// The settings window on the offscreen platform, driven by its keys: it
// opens with what the files give, Enter saves into the person's file (what
// the person wrote stays; a key at the value it would have anyway goes),
// Escape saves nothing, an editor's change made meanwhile stays, and a file
// or folder that cannot be written is told in the window, which stays open
// with the values typed.
#include "settings_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "settings_table.h"
#include "test_platform.h"

namespace {

// A home of the test's own: the person's folder and a system-wide one.
struct Homes {
    QTemporaryDir dir;
    Homes() {
        testing_platform::pointSettingsAt(home(), dir.path() + "/etc");
        testing_platform::forgetAutostartEntry(home());
    }
    ~Homes() { testing_platform::forgetAutostartEntry(home()); }
    QString home() const { return dir.path() + "/home"; }
    QString own() const { return testing_platform::settingsFileIn(home()); }
    QString system() const { return testing_platform::settingsFileIn(dir.path() + "/etc"); }
    bool autostartEntryThere() const { return testing_platform::autostartEntryThere(home()); }
    static void write(const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
};

QWidget* window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("settingsWindow") && w->isVisible()) return w;
    return nullptr;
}
template <typename T>
T* field(const char* name) {
    return window()->findChild<T*>(QLatin1String(name));
}
QSpinBox* spin(const char* name) { return field<QSpinBox>(name); }
QLabel* message() { return field<QLabel>("message"); }
// The window has other buttons too (the history chart's).
QPushButton* saveButton() {
    for (QPushButton* button : window()->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("保存")) return button;
    return nullptr;
}

// Types into a field as a person would: its text selected, the new one typed.
void type(QWidget* widget, const QString& text) {
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
}
// Enter and Escape go to the field that has the keyboard, as they would.
void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(), key); }

void open(std::function<std::string()> line = nullptr) {
    reminder::openSettingsWindow({.reminderLine = std::move(line)});
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void waitGone() {
    QTRY_VERIFY(!window());
    // The closed window is deleted later; the next test opens a fresh one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        if (QWidget* w = window()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each key of the table has its field, with the key's range (0 shown as
    // 关闭 where it turns the key off) and the files' value; autostart shows
    // whether its entry is there.
    void opensWithTheFilesValues() {
        Homes homes;
        homes.write(homes.own(), "[reminder]\ninterval_minutes=50\nnotice_seconds=60\n");
        homes.write(homes.system(), "[reminder]\nbreak_minutes=3\nall_screens=true\ninterval_minutes=20\n");
        testing_platform::writeAutostartEntry(homes.home());
        open();
        QCOMPARE(window()->windowTitle(), QString("Pauzio 设置"));
        reminder::Schedule expected{
            .intervalMinutes = 50, .breakMinutes = 3, .noticeSeconds = 60, .awayMinutes = 0, .allScreens = true};
        for (const reminder::SettingKey& key : reminder::settingKeys()) {
            const QByteArray name(key.name.data(), static_cast<qsizetype>(key.name.size()));
            const int value = reminder::valueIn(expected, key);
            if (key.kind == reminder::SettingKey::Kind::flag) {
                QCheckBox* box = field<QCheckBox>(name.constData());
                QVERIFY2(box, name.constData());
                QCOMPARE(box->isChecked(), value != 0);
                QVERIFY(!box->text().isEmpty());
                continue;
            }
            if (key.kind == reminder::SettingKey::Kind::choice) {
                QComboBox* box = field<QComboBox>(name.constData());
                QVERIFY2(box, name.constData());
                QCOMPARE(box->currentData().toInt(), value);
                continue;
            }
            QSpinBox* box = spin(name.constData());
            QVERIFY2(box, name.constData());
            QCOMPARE(box->maximum(), key.max);
            QCOMPARE(box->minimum(), key.zeroTurnsOff ? 0 : key.min);
            QCOMPARE(box->specialValueText(), key.zeroTurnsOff ? QString("关闭") : QString());
            QCOMPARE(box->value(), value);
        }
        QVERIFY(field<QCheckBox>("autostart")->isChecked());
        QVERIFY(!field<QLabel>("reminderLine")->isVisible());
        QVERIFY(!message()->isVisible());
        // Enter with nothing changed writes nothing.
        press(Qt::Key_Return);
        waitGone();
        QCOMPARE(homes.read(homes.own()), QByteArray("[reminder]\ninterval_minutes=50\nnotice_seconds=60\n"));
    }

    // Enter saves and closes: the comment, the other group and the unknown
    // key stay; a key equal to the system-wide value or to the default is
    // taken out of the person's file, any other is written where it stands.
    void enterSaves_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("reminderLines");  // the person's [reminder] group after saving
        QTest::addRow("a new value where it stands")
            << "interval_minutes"
            << "45" << QByteArray("interval_minutes=45\nmine=yes\nnotice_seconds=60\n");
        QTest::addRow("a new key at the end of the group")
            << "away_minutes"
            << "10" << QByteArray("interval_minutes=50\nmine=yes\nnotice_seconds=60\naway_minutes=10\n");
        QTest::addRow("the system-wide value: taken out") << "interval_minutes"
                                                          << "20" << QByteArray("mine=yes\nnotice_seconds=60\n");
        QTest::addRow("the default, off: taken out") << "notice_seconds"
                                                     << "0" << QByteArray("interval_minutes=50\nmine=yes\n");
    }

    void enterSaves() {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QByteArray, reminderLines);
        Homes homes;
        homes.write(homes.own(),
                    "; my own\n[reminder]\ninterval_minutes=50\nmine=yes\nnotice_seconds=60\n\n[other]\nx=1\n");
        homes.write(homes.system(), "[reminder]\ninterval_minutes=20\n");
        open();
        type(spin(key.toLatin1().constData()), typed);
        press(Qt::Key_Return);
        waitGone();
        QCOMPARE(homes.read(homes.own()), "; my own\n[reminder]\n" + reminderLines + "\n[other]\nx=1\n");
        QCOMPARE(homes.read(homes.system()), QByteArray("[reminder]\ninterval_minutes=20\n"));
    }

    // The language is a choice of "follow the system" (the key unset), or a
    // language named in itself; "system" is offered only where a file
    // already says it. The choice is written as the other keys are.
    void theLanguageIsChosenFromAList_data() {
        QTest::addColumn<QByteArray>("own");     // the person's [reminder] group before
        QTest::addColumn<QByteArray>("system");  // the system-wide one
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("after");  // the person's [reminder] group after saving
        const QStringList three{"跟随系统", "English", "中文"};
        QTest::addRow("English chosen") << QByteArray("interval_minutes=50\n") << QByteArray() << three << "跟随系统"
                                        << "English" << QByteArray("interval_minutes=50\nlanguage=en\n");
        QTest::addRow("following the system again: taken out")
            << QByteArray("language=en\ninterval_minutes=50\n") << QByteArray() << three << "English"
            << "跟随系统" << QByteArray("interval_minutes=50\n");
        QTest::addRow("following the system over the system-wide English: written empty")
            << QByteArray("interval_minutes=50\n") << QByteArray("language=en\n") << three << "English"
            << "跟随系统" << QByteArray("interval_minutes=50\nlanguage=\n");
        QTest::addRow("system offered where the file says it")
            << QByteArray("language=system\n") << QByteArray()
            << QStringList{"跟随系统", "跟随系统，主窗口和休息也是", "English", "中文"} << "跟随系统，主窗口和休息也是"
            << "中文" << QByteArray("language=zh_CN\n");
    }
    void theLanguageIsChosenFromAList() {
        QFETCH(QByteArray, own);
        QFETCH(QByteArray, system);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(QByteArray, after);
        Homes homes;
        homes.write(homes.own(), "[reminder]\n" + own);
        if (!system.isEmpty()) homes.write(homes.system(), "[reminder]\n" + system);
        open();
        QComboBox* box = field<QComboBox>("language");
        QVERIFY(box);
        QStringList offered;
        for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
        QCOMPARE(offered, items);
        QCOMPARE(box->currentText(), shown);
        box->setFocus();
        box->setCurrentIndex(box->findText(chosen));
        press(Qt::Key_Return);
        waitGone();
        QCOMPARE(homes.read(homes.own()), "[reminder]\n" + after);
    }

    void escapeSavesNothing() {
        Homes homes;
        const QByteArray before = "[reminder]\n# mine\ninterval_minutes=50\n";
        homes.write(homes.own(), before);
        open();
        type(spin("interval_minutes"), "30");
        field<QCheckBox>("all_screens")->setChecked(true);
        field<QCheckBox>("autostart")->setChecked(true);
        press(Qt::Key_Escape);
        waitGone();
        QCOMPARE(homes.read(homes.own()), before);
        QVERIFY(!homes.autostartEntryThere());
    }

    // No file yet, no folder either: the first save makes both.
    void theFirstSaveMakesTheFile() {
        Homes homes;
        open();
        type(spin("break_minutes"), "3");
        field<QCheckBox>("autostart")->setChecked(true);
        press(Qt::Key_Return);
        waitGone();
        QCOMPARE(homes.read(homes.own()), QByteArray("[reminder]\nbreak_minutes=3\n"));
        QVERIFY(homes.autostartEntryThere());
        // And off again.
        open();
        QVERIFY(field<QCheckBox>("autostart")->isChecked());
        field<QCheckBox>("autostart")->setChecked(false);
        press(Qt::Key_Return);
        waitGone();
        QVERIFY(!homes.autostartEntryThere());
    }

    // Values outside a key's range cannot be typed: beyond the maximum the
    // keys are refused, between 0 (off) and the minimum the value becomes
    // the minimum, and the arrows step from off to the minimum and back.
    void valuesStayInTheirRange() {
        Homes homes;
        open();
        type(spin("interval_minutes"), "9999");
        press(Qt::Key_Tab);
        QCOMPARE(spin("interval_minutes")->value(), 999);
        QSpinBox* notice = spin("notice_seconds");
        type(notice, "3");
        press(Qt::Key_Tab);
        QCOMPARE(notice->value(), 5);
        notice->setFocus();
        QTest::keyClick(notice, Qt::Key_Down);
        QCOMPARE(notice->value(), 0);
        QCOMPARE(notice->text(), QString("关闭"));
        QTest::keyClick(notice, Qt::Key_Up);
        QCOMPARE(notice->value(), 5);
    }

    // A break not shorter than the interval: 保存 is off and a line says
    // why; Enter does nothing until the break is shorter again.
    void theBreakMustBeShorter() {
        Homes homes;
        homes.write(homes.own(), "[reminder]\ninterval_minutes=30\n");
        open();
        type(spin("break_minutes"), "30");
        press(Qt::Key_Return);
        QVERIFY(window());
        QVERIFY(!saveButton()->isEnabled());
        QVERIFY(message()->isVisible());
        QCOMPARE(message()->text(), QString("休息时间要比间隔短"));
        QCOMPARE(homes.read(homes.own()), QByteArray("[reminder]\ninterval_minutes=30\n"));
        type(spin("interval_minutes"), "40");
        press(Qt::Key_Tab);
        QVERIFY(saveButton()->isEnabled());
        QVERIFY(!message()->isVisible());
        press(Qt::Key_Return);
        waitGone();
        QCOMPARE(homes.read(homes.own()), QByteArray("[reminder]\ninterval_minutes=40\nbreak_minutes=30\n"));
    }

    // While the window is open an editor changes the file: the save writes
    // only the key the person changed in the window, onto the file as it is
    // then; the editor's keys (a new one, and one the window showed with
    // its old value) stay.
    void anEditorsChangeSurvivesTheSave() {
        Homes homes;
        homes.write(homes.own(), "[reminder]\ninterval_minutes=50\nbreak_minutes=5\n");
        open();
        homes.write(homes.own(), "# by hand\n[reminder]\ninterval_minutes=40\nbreak_minutes=5\nall_screens=true\n");
        type(spin("break_minutes"), "3");
        press(Qt::Key_Return);
        waitGone();
        QCOMPARE(homes.read(homes.own()),
                 QByteArray("# by hand\n[reminder]\ninterval_minutes=40\nbreak_minutes=3\nall_screens=true\n"));
    }

    // A file or folder that cannot be written: the window says so and stays
    // open with the values typed; the file is as it was. A second try, once
    // it can be written, saves.
    void whatCannotBeWritten_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");  // in the message, after the file's or folder's path
        const QString file = "/" + QFileInfo(testing_platform::settingsFileIn("")).fileName();
        QTest::addRow("a read-only folder") << "folder" << file + ": Permission denied";
        QTest::addRow("a file in the folder's place") << "file"
                                                      << ": Not a directory";
        QTest::addRow("a read-only file") << "read-only" << file + " is read-only; nothing was saved";
    }

    void whatCannotBeWritten() {
        QFETCH(QString, how);
        QFETCH(QString, said);
        if (how == "folder" && !testing_platform::permissionsKeepUsOut())
            QSKIP("a read-only folder does not keep this process out");
        Homes homes;
        const QString folder = QFileInfo(homes.own()).path();
        const QByteArray before = "[reminder]\ninterval_minutes=50\n";
        if (how == "file") {
            homes.write(folder, "not a folder");
        } else {
            homes.write(homes.own(), before);
            if (how == "folder") QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            if (how == "read-only") QFile::setPermissions(homes.own(), QFile::ReadOwner);
        }
        open();
        type(spin("interval_minutes"), "45");
        press(Qt::Key_Return);
        QVERIFY(window());
        QVERIFY(message()->isVisible());
        QVERIFY2(message()->text().startsWith("设置未能保存: "), qPrintable(message()->text()));
        QVERIFY2(message()->text().contains(folder + said), qPrintable(message()->text()));
        QCOMPARE(spin("interval_minutes")->value(), 45);
        if (how == "file") {
            QFile::remove(folder);
        } else {
            QCOMPARE(homes.read(homes.own()), before);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(homes.own(), QFile::ReadOwner | QFile::WriteOwner);
        }
        press(Qt::Key_Return);
        waitGone();
        QCOMPARE(homes.read(homes.own()), QByteArray("[reminder]\ninterval_minutes=45\n"));
    }

    // In a running copy, the hook's line; opened again, the one window
    // comes forward with the line asked again.
    void theReminderLine() {
        Homes homes;
        int asked = 0;
        const auto line = [&asked] { return "下次休息: 1" + std::to_string(++asked) + ":05"; };
        open(line);
        QCOMPARE(field<QLabel>("reminderLine")->text(), QString("下次休息: 11:05"));
        QWidget* first = window();
        open(line);
        QCOMPARE(window(), first);
        QCOMPARE(field<QLabel>("reminderLine")->text(), QString("下次休息: 12:05"));
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
