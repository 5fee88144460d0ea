// The program's texts in each language. With no `language` key the first
// texts (the main window's, its captions, the tray tip, the break's label,
// the error box) read as first written whatever the desktop's language;
// the added texts (the tray menu, the settings window, the notices) follow
// the desktop. The key turns every text, and the Start/Stop button, whose
// caption is the reminder's state, still arms and stops in each language,
// also when the key changes while the program runs.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QtTest>

#include "countdown.h"
#include "live_settings.h"
#include "program_fixture.h"
#include "schedule_words.h"
#include "settings_window.h"
#include "start_up.h"
#include "test_platform.h"
#include "texts.h"
#include "tray_menu.h"
#include "tray_program_test.h"

namespace {

// The desktop's language, as a person's session sets it; "" for none at all.
void desktopSays(const QByteArray& locale) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LANG", "LC_MESSAGES"}) qunsetenv(name);
    if (!locale.isEmpty()) qputenv("LC_MESSAGES", locale);
}

QStringList asList(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& text : texts) out << QString::fromStdString(text);
    return out;
}

// The first texts: what the program has always shown, with the default
// schedule, and a schedule whose words change (90 minutes, a one-minute
// break, strict).
QStringList firstTexts() {
    const reminder::Schedule other{.intervalMinutes = 90, .breakMinutes = 1, .strict = true};
    return asList({
        main_window::informationText({}),
        main_window::informationText(other),
        main_window::startCaption(),
        main_window::stopCaption(),
        main_window::tipTail(),
        rest::countdownPrefix({}),
        rest::countdownPrefix(other),
        app::errorBoxText("错误"),
        app::errorBoxText("除数为零"),
        app::errorBoxText("not one of the runtime's messages"),
    });
}

const QStringList kFirstTextsAsWritten{
    "本软件间隔1小时全屏一次，全屏五分钟\r\n适合办公室白领注意身体健康\r\n主页: github.com/pauzio/pauzio",
    "本软件间隔90分钟全屏一次，全屏一分钟\r\n适合办公室白领注意身体健康\r\n主页: github.com/pauzio/pauzio",
    "开始",
    "停止",
    "\r\n-------------------\r\nPauzio在这里了 ^_^",
    QString::fromUtf8(rest::kCountdownPrefix.data(), static_cast<qsizetype>(rest::kCountdownPrefix.size())),
    "请休息一分钟后屏幕自动关闭\r\n倒计时结束后自动退出全屏\r\n倒计时:",
    "错误",
    "除数为零",
    "not one of the runtime's messages",
};

const QStringList kFirstTextsInEnglish{
    "Full screen every 1 hour for 5 minutes\r\nHealthy breaks for office work\r\nHome: github.com/pauzio/pauzio",
    "Full screen every 90 minutes for 1 minute\r\nHealthy breaks for office work\r\nHome: github.com/pauzio/pauzio",
    "Start",
    "Stop",
    "\r\n-------------------\r\nPauzio is here ^_^",
    "Rest 5 minutes, then it closes\r\nor press Esc in this window\r\nCountdown:",
    "Rest 1 minute, then it closes\r\nit closes by itself at 0:00:00\r\nCountdown:",
    "Error",
    "Division by zero",
    "not one of the runtime's messages",
};

// The added texts: the tray menu with the default schedule and nothing
// armed, the notice and its buttons, the short break's seconds.
QStringList addedTexts() {
    QStringList texts;
    for (const rt::TrayMenuItem& item : reminder::trayMenu({.quit = [] {}, .openSettings = [] {}}))
        if (!item.text.empty()) texts << QString::fromStdString(item.text);
    texts << QString::fromStdString(main_window::noticeText(5)) << QString::fromStdString(main_window::noticeText(90))
          << QString::fromStdString(main_window::postponeText(1)) << QString::fromStdString(main_window::skipText())
          << QString::fromStdString(main_window::heldText());
    return texts;
}

const QStringList kAddedTextsInChinese{
    "提醒未开始",    "立即休息",          "推迟5分钟",   "跳过下次休息", "继续提醒",
    "暂停 30 分钟",  "暂停 1 小时",       "暂停 2 小时", "设置…",        "退出",
    "5秒后开始休息", "1分30秒后开始休息", "推迟1分钟",   "跳过",         "演示结束后开始休息",
};

const QStringList kAddedTextsInEnglish{
    "Reminder not started",
    "Take a break now",
    "Postpone 5 minutes",
    "Skip the next break",
    "Resume reminders",
    "Pause for 30 minutes",
    "Pause for 1 hour",
    "Pause for 2 hours",
    "Settings…",
    "Quit",
    "A break in 5 seconds",
    "A break in 1 min 30 s",
    "Postpone 1 minute",
    "Skip",
    "The break comes when the presentation ends",
};

QWidget* settingsWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("settingsWindow") && w->isVisible()) return w;
    return nullptr;
}

QString trayTip() {
    QSystemTrayIcon* icon = mainHost() ? mainHost()->findChild<QSystemTrayIcon*>() : nullptr;
    return icon ? icon->toolTip() : QString("(no tray icon)");
}

QString caption() { return startStopButton()->text(); }

}  // namespace

class LanguagesTest : public TrayProgramTest {
    Q_OBJECT

private slots:
    void cleanup() {
        // The tests' own desktop again: Chinese, the key unset.
        desktopSays("zh_CN.UTF-8");
        qputenv("LANG", "C.UTF-8");
        reminder::useLanguage("");
        if (QWidget* window = settingsWindow()) window->close();
    }

    void theFirstTextsFollowOnlyTheKey_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("english");
        QTest::addRow("a Chinese desktop") << QByteArray("zh_CN.UTF-8") << "" << false;
        QTest::addRow("an English desktop") << QByteArray("en_US.UTF-8") << "" << false;
        QTest::addRow("no locale at all") << QByteArray() << "" << false;
        QTest::addRow("a desktop with no catalogue") << QByteArray("fr_FR.UTF-8") << "" << false;
        QTest::addRow("a language with no catalogue: as unset") << QByteArray("en_US.UTF-8") << "fr" << false;
        QTest::addRow("language=en on a Chinese desktop") << QByteArray("zh_CN.UTF-8") << "en" << true;
        QTest::addRow("language=system on an English desktop") << QByteArray("en_US.UTF-8") << "system" << true;
        QTest::addRow("language=system with no locale") << QByteArray() << "system" << true;
        QTest::addRow("language=zh_CN on an English desktop") << QByteArray("en_US.UTF-8") << "zh_CN" << false;
    }
    void theFirstTextsFollowOnlyTheKey() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, setting);
        QFETCH(bool, english);
        if (locale.isEmpty() && !testing_platform::languageOnlyFromVariables())
            QSKIP("with no locale variable set, Windows' display language decides");
        desktopSays(locale);
        reminder::useLanguage(setting.toStdString());
        QCOMPARE(firstTexts(), english ? kFirstTextsInEnglish : kFirstTextsAsWritten);
    }

    void theAddedTextsFollowTheDesktop_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("english");
        QTest::addRow("a Chinese desktop") << QByteArray("zh_CN.UTF-8") << "" << false;
        QTest::addRow("Chinese of another region") << QByteArray("zh_TW.UTF-8") << "" << false;
        QTest::addRow("an English desktop") << QByteArray("en_US.UTF-8") << "" << true;
        QTest::addRow("no locale at all") << QByteArray() << "" << true;
        QTest::addRow("language=zh_CN over an English desktop") << QByteArray("en_US.UTF-8") << "zh_CN" << false;
        QTest::addRow("language=en over a Chinese desktop") << QByteArray("zh_CN.UTF-8") << "en" << true;
    }
    void theAddedTextsFollowTheDesktop() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, setting);
        QFETCH(bool, english);
        if (locale.isEmpty() && !testing_platform::languageOnlyFromVariables())
            QSKIP("with no locale variable set, Windows' display language decides");
        desktopSays(locale);
        reminder::useLanguage(setting.toStdString());
        QCOMPARE(addedTexts(), english ? kAddedTextsInEnglish : kAddedTextsInChinese);
        reminder::openSettingsWindow({});
        QWidget* window = settingsWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), english ? QString("Pauzio Settings") : QString("Pauzio 设置"));
        QStringList buttons;
        for (QAbstractButton* button : window->findChild<QDialogButtonBox*>()->buttons()) buttons << button->text();
        buttons.sort();
        QCOMPARE(buttons, english ? (QStringList{"Cancel", "Save"}) : (QStringList{"保存", "取消"}));
        QCOMPARE(window->findChild<QAbstractButton*>(QStringLiteral("autostart"))->text(),
                 english ? QString("Start when I log in") : QString("登录后自动启动"));
    }

    // The whole program under each key: the captions and the tray tip in
    // its language, Start arms (the break comes on the hour with its label
    // in that language) and Stop disarms (no break the next hour).
    void startAndStopInEachLanguage_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("captions");  // start, stop
        QTest::addColumn<QString>("tipLine");
        QTest::addColumn<QString>("labelStart");
        QTest::addRow("unset") << "" << QStringList{"开始", "停止"} << "Pauzio在这里了 ^_^"
                               << "请休息五分钟";
        QTest::addRow("en") << "en" << QStringList{"Start", "Stop"} << "Pauzio is here ^_^"
                            << "Rest 5 minutes";
        QTest::addRow("zh_CN") << "zh_CN" << QStringList{"开始", "停止"} << "Pauzio在这里了 ^_^"
                               << "请休息五分钟";
    }
    void startAndStopInEachLanguage() {
        QFETCH(QString, setting);
        QFETCH(QStringList, captions);
        QFETCH(QString, tipLine);
        QFETCH(QString, labelStart);
        desktopSays("en_US.UTF-8");
        reminder::Schedule schedule;
        schedule.language = setting.toStdString();
        rt::testing::setLaunch({.schedule = schedule});
        ProgramRun run;
        QStringList seen;
        QString tip, label;
        run.at(second, [&] {
            seen << caption();
            startStopButton()->click();
            seen << caption();
        });
        run.onRestOpened = [&] {
            label = QString::fromStdString(rt::readText(rest::countdownLabel, rt::prop::labelCaption));
        };
        // After the break, which ends by itself.
        run.at(hour + 10 * minute, [&] {
            seen << caption();
            startStopButton()->click();
            seen << caption();
            rt::writeInt(main_window::mainWindow, rt::prop::windowPosition, rt::position::minimised);
        });
        run.at(hour + 11 * minute, [&] { tip = trayTip(); });
        run.run(3 * hour);
        QCOMPARE(seen, (QStringList{captions[0], captions[1], captions[1], captions[0]}));
        QCOMPARE(toTimes(run.opened), QList<Millis>{hour + second});
        QVERIFY2(label.startsWith(labelStart), qPrintable(label));
        QCOMPARE(tip, "PauzioV0.1\n-------------------\n" + tipLine);
    }

    // The key changed in the settings while the program runs, armed: the
    // caption turns at once and still says the state, so Stop stops.
    void aChangeOfTheKeyKeepsTheState() {
        desktopSays("zh_CN.UTF-8");
        rt::testing::setLaunch({.schedule = {}, .start = true});
        ProgramRun run;
        QStringList seen;
        QString information;
        run.at(10 * minute, [&] {
            seen << caption();
            reminder::Launch english = reminder::launch();
            english.schedule.language = "en";
            rt::testing::setLaunch(english);
            app::followSettings({});
            seen << caption();
            information = mainHost()->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->toPlainText();
        });
        run.at(20 * minute, [&] {
            startStopButton()->click();
            seen << caption();
        });
        run.run(3 * hour);
        QCOMPARE(seen, (QStringList{"停止", "Stop", "Start"}));
        QVERIFY2(information.startsWith("Full screen every 1 hour"), qPrintable(information));
        QVERIFY(run.opened.empty());
    }

    // An open settings window is made again in the new language, unless the
    // person has changed a value in it: that one stays, with the change.
    void anOpenSettingsWindowFollowsUnlessChanged_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("interval");
        QTest::addRow("nothing changed: made again") << false << "Pauzio Settings" << 60;
        QTest::addRow("a value changed: kept") << true << "Pauzio 设置" << 45;
    }
    void anOpenSettingsWindowFollowsUnlessChanged() {
        QFETCH(bool, changed);
        QFETCH(QString, title);
        QFETCH(int, interval);
        desktopSays("zh_CN.UTF-8");
        rt::testing::setLaunch({.schedule = {}, .start = true});
        ProgramRun run;
        QString seenTitle;
        int seenInterval = 0;
        run.at(10 * minute, [&] {
            app::openSettings();
            if (changed) settingsWindow()->findChild<QSpinBox*>(QStringLiteral("interval_minutes"))->setValue(45);
            reminder::Launch english = reminder::launch();
            english.schedule.language = "en";
            rt::testing::setLaunch(english);
            app::followSettings({});
            seenTitle = settingsWindow()->windowTitle();
            seenInterval = settingsWindow()->findChild<QSpinBox*>(QStringLiteral("interval_minutes"))->value();
            settingsWindow()->close();
        });
        run.run(11 * minute);
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenInterval, interval);
    }

private:
    static QList<Millis> toTimes(const std::vector<Millis>& times) { return {times.begin(), times.end()}; }
};

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
