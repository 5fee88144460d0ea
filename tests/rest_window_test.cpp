// The rest window and its countdown in simulated time: the worked sequence,
// label centring, snapping back, Escape (and strict mode, which holds it
// back), the main window's enabled state and the picture.
#include <QPainter>
#include <QScreen>

#include "countdown.h"
#include "embedded.h"
#include "jpeg_decoder.h"
#include "program_fixture.h"

namespace {

constexpr Millis kFirstBreak = 1 * hour;

QWidget* restLabel() { return restHost()->findChild<QWidget*>(QStringLiteral("标签1")); }

QString labelCaption() { return QString::fromStdString(rt::readText(rest::countdownLabel, rt::prop::labelCaption)); }

QRect screenRect() { return QGuiApplication::primaryScreen()->geometry(); }

QRect centredLabelRect() {
    const QRect s = screenRect();
    return {rest::centredOffset(s.width(), 344), rest::centredOffset(s.height(), 80), 344, 80};
}

// Starts the reminder at 0 and runs until shortly after the first break.
struct BreakRun : ProgramRun {
    explicit BreakRun() { clickStartStop(0); }
    void atBreak(Millis offset, std::function<void()> step) { at(kFirstBreak + offset, std::move(step)); }
    int runThroughFirstBreak() { return run(kFirstBreak + 6 * minute); }
};

const QString kInstructions = "请休息五分钟后屏幕自动关闭\r\n或激活窗口状态下按ESC键退出全屏";

}  // namespace

class RestWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theCountdownFollowsItsWorkedSequence_data() {
        QTest::addColumn<int>("secondsAfterCreation");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");  // the third line; empty: the design caption
        QTest::addRow("created") << 0 << 5 << 0 << "";
        QTest::addRow("1 s") << 1 << 4 << 59 << "0:04:59";
        QTest::addRow("2 s") << 2 << 4 << 58 << "0:04:58";
        QTest::addRow("50 s") << 50 << 4 << 10 << "0:04:10";
        QTest::addRow("51 s keeps the leading zero") << 51 << 4 << 9 << "0:04:09";
        QTest::addRow("60 s") << 60 << 4 << 0 << "0:04:00";
        QTest::addRow("61 s crosses the minute") << 61 << 3 << 59 << "0:03:59";
        QTest::addRow("240 s") << 240 << 1 << 0 << "0:01:00";
        QTest::addRow("241 s") << 241 << 0 << 59 << "0:00:59";
        QTest::addRow("291 s") << 291 << 0 << 9 << "0:00:09";
        QTest::addRow("300 s") << 300 << 0 << 0 << "0:00:00";
    }

    void theCountdownFollowsItsWorkedSequence() {
        QFETCH(int, secondsAfterCreation);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        BreakRun run;
        QString caption;
        int seenMinutes = -1, seenSeconds = -1;
        // Half a tick after the moment, so the tick of that second has run.
        run.atBreak(secondsAfterCreation * second + 500, [&] {
            caption = labelCaption();
            seenMinutes = rest::countdown.minutes;
            seenSeconds = rest::countdown.seconds;
        });
        run.runThroughFirstBreak();
        QCOMPARE(seenMinutes, minutes);
        QCOMPARE(seenSeconds, seconds);
        QCOMPARE(rest::countdown.hours, 0);
        if (shown.isEmpty()) {
            QCOMPARE(caption, kInstructions);
        } else {
            const QStringList lines = caption.split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[0] + "\r\n" + lines[1], kInstructions);
            QCOMPARE(lines[2], "倒计时:" + shown);
        }
    }

    void zeroIsHeldOneTickThenTheWindowCloses() {
        BreakRun run;
        QString at300, beforeClose;
        run.atBreak(300 * second + 500, [&] { at300 = labelCaption(); });
        run.atBreak(301 * second - 1, [&] { beforeClose = labelCaption(); });
        run.runThroughFirstBreak();
        QVERIFY(at300.endsWith("0:00:00"));
        QCOMPARE(beforeClose, at300);
        QCOMPARE(toList(run.opened), QList<Millis>{kFirstBreak});
        QCOMPARE(toList(run.closed), QList<Millis>{kFirstBreak + 301 * second});
        QCOMPARE(rest::countdown.minutes, 0);
        QCOMPARE(rest::countdown.seconds, 0);
    }

    void aBreakClosedEarlyLeavesTheNextOneWhole() {
        ProgramRun run;
        run.clickStartStop(0);
        QStringList firstTicks;
        run.at(1 * hour + 20 * second, [] { QTest::keyClick(restHost(), Qt::Key_Escape); });
        run.at(2 * hour + 1500, [&] { firstTicks << labelCaption().split("\r\n").last(); });
        run.run(2 * hour + 6 * minute);
        QCOMPARE(toList(run.opened), (QList<Millis>{1 * hour, 2 * hour}));
        QCOMPARE(toList(run.closed), (QList<Millis>{1 * hour + 20 * second, 2 * hour + 301 * second}));
        QCOMPARE(firstTicks, QStringList{"倒计时:0:04:59"});
    }

    void labelCentring_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("offset");
        QTest::addRow("1920 wide") << 1920 << 344 << 788;
        QTest::addRow("1080 high") << 1080 << 80 << 500;
        QTest::addRow("1366 wide") << 1366 << 344 << 511;
        QTest::addRow("768 high") << 768 << 80 << 344;
        QTest::addRow("odd difference truncates") << 1365 << 344 << 510;
        QTest::addRow("smaller than the label truncates toward zero") << 301 << 344 << -21;
    }

    void labelCentring() {
        QFETCH(int, window);
        QFETCH(int, label);
        QFETCH(int, offset);
        QCOMPARE(rest::centredOffset(window, label), offset);
    }

    void theBreakCoversTheScreenWithTheLabelCentred() {
        BreakRun run;
        QRect window, label;
        bool shown = false, skipsTaskbarOwnFrame = false;
        run.atBreak(1, [&] {
            window = restHost()->geometry();
            label = restLabel()->geometry();
            shown = restHost()->isVisible();
            skipsTaskbarOwnFrame = restHost()->windowFlags() & Qt::FramelessWindowHint;
        });
        run.runThroughFirstBreak();
        QVERIFY(shown);
        QVERIFY(skipsTaskbarOwnFrame);
        QCOMPARE(window, screenRect());
        QCOMPARE(label, centredLabelRect());
    }

    void aMoveByAnyoneSnapsBack_data() {
        QTest::addColumn<QRect>("moveTo");
        QTest::addRow("moved") << QRect(40, 30, 0, 0);
        QTest::addRow("resized") << QRect(0, 0, 300, 200);
        QTest::addRow("moved and resized") << QRect(100, 100, 400, 300);
    }

    void aMoveByAnyoneSnapsBack() {
        QFETCH(QRect, moveTo);
        BreakRun run;
        QRect window, label;
        run.atBreak(3 * second, [moveTo] {
            // As a window manager would, behind the runtime's back.
            if (moveTo.width() > 0)
                restHost()->setGeometry(moveTo);
            else
                restHost()->move(moveTo.topLeft());
        });
        run.atBreak(3 * second + 1, [&] {
            window = restHost()->geometry();
            label = restLabel()->geometry();
        });
        run.runThroughFirstBreak();
        QCOMPARE(window, screenRect());
        QCOMPARE(label, centredLabelRect());
    }

    void escapeWithAModifierDoesNothing_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::addRow("Escape") << int(Qt::NoModifier) << true;
        QTest::addRow("Shift+Escape") << int(Qt::ShiftModifier) << false;
        QTest::addRow("Ctrl+Escape") << int(Qt::ControlModifier) << false;
        QTest::addRow("Alt+Escape") << int(Qt::AltModifier) << false;
    }

    void escapeWithAModifierDoesNothing() {
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        BreakRun run;
        run.atBreak(10 * second,
                    [modifiers] { QTest::keyClick(restHost(), Qt::Key_Escape, Qt::KeyboardModifiers(modifiers)); });
        run.runThroughFirstBreak();
        QCOMPARE(toList(run.closed), QList<Millis>{kFirstBreak + (closes ? 10 * second : 301 * second)});
    }

    // Under strict neither Escape nor the window manager's close ends a
    // break, and its label's second line says it ends by itself; a change
    // of the key during a break counts from the next one. Each break gets
    // its close 10 s in.
    void strictHoldsTheBreakToItsEnd_data() {
        QTest::addColumn<bool>("strictBefore");
        QTest::addColumn<bool>("strictDuring");
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<QList<bool>>("held");
        QTest::addRow("Escape") << false << false << true << QList<bool>{false, false};
        QTest::addRow("the window manager's close") << false << false << false << QList<bool>{false, false};
        QTest::addRow("strict, Escape") << true << true << true << QList<bool>{true, true};
        QTest::addRow("strict, the window manager's close") << true << true << false << QList<bool>{true, true};
        QTest::addRow("strict turned on during a break") << false << true << true << QList<bool>{false, true};
        QTest::addRow("strict turned off during a break") << true << false << true << QList<bool>{true, false};
    }

    void strictHoldsTheBreakToItsEnd() {
        QFETCH(bool, strictBefore);
        QFETCH(bool, strictDuring);
        QFETCH(bool, byEscape);
        QFETCH(QList<bool>, held);
        const auto strictLaunch = [](bool strict) {
            reminder::Launch launch;
            launch.schedule.strict = strict;
            return launch;
        };
        rt::testing::setLaunch(strictLaunch(strictBefore));
        ProgramRun run;
        run.clickStartStop(0);
        QStringList secondLines;
        for (const Millis opens : {1 * hour, 2 * hour}) {
            run.at(opens + 1500, [&] { secondLines << labelCaption().split("\r\n").value(1); });
            run.at(opens + 10 * second, [byEscape] {
                if (byEscape)
                    QTest::keyClick(restHost(), Qt::Key_Escape);
                else
                    restHost()->close();
            });
        }
        run.at(1 * hour + 5 * second, [&] { rt::testing::setLaunch(strictLaunch(strictDuring)); });
        run.run(2 * hour + 6 * minute);
        rt::testing::setLaunch({});
        QList<Millis> closed;
        QStringList lines;
        for (int i = 0; i < 2; ++i) {
            closed << (i + 1) * hour + (held[i] ? 301 * second : 10 * second);
            lines << (held[i] ? "倒计时结束后自动退出全屏" : "或激活窗口状态下按ESC键退出全屏");
        }
        QCOMPARE(toList(run.closed), closed);
        QCOMPARE(secondLines, lines);
    }

    void theMainWindowIsDisabledDuringTheBreak_data() {
        QTest::addColumn<bool>("disabledBefore");
        QTest::addRow("enabled before") << false;
        QTest::addRow("disabled before stays disabled") << true;
    }

    void theMainWindowIsDisabledDuringTheBreak() {
        QFETCH(bool, disabledBefore);
        BreakRun run;
        bool enabledDuring = true, clickDuringChangedCaption = false;
        run.at(1 * second,
               [disabledBefore] { rt::writeBool(main_window::mainWindow, rt::prop::disabled, disabledBefore); });
        run.atBreak(5 * second, [&] {
            enabledDuring = mainHost()->isEnabled();
            const QString before = startStopButton()->text();
            QTest::mouseClick(startStopButton(), Qt::LeftButton);
            clickDuringChangedCaption = startStopButton()->text() != before;
        });
        run.runThroughFirstBreak();
        QVERIFY(!enabledDuring);
        QVERIFY(!clickDuringChangedCaption);
        QCOMPARE(mainHost()->isEnabled(), !disabledBefore);
    }

    void threeLinesFitTheLabel() {
        BreakRun run;
        int needed = 0;
        run.atBreak(1500, [&] {
            QWidget* label = restLabel();
            const QFontMetrics metrics(label->font());
            const QRect box = metrics.boundingRect(QRect(0, 0, label->width(), 10'000),
                                                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                                   labelCaption().replace("\r\n", "\n"));
            needed = box.height();
        });
        run.runThroughFirstBreak();
        QVERIFY2(needed > 0 && needed <= 80, qPrintable(QString("three lines take %1 px").arg(needed)));
    }

    void thePictureCoversTheWindowUnlessItCannotBeDecoded_data() {
        QTest::addColumn<bool>("broken");
        QTest::addRow("the chart") << false;
        QTest::addRow("an undecodable picture") << true;
    }

    void thePictureCoversTheWindowUnlessItCannotBeDecoded() {
        QFETCH(bool, broken);
        static const unsigned char garbage[] = {0xFF, 0xD8, 0x00, 0x01, 0x02};
        if (broken) rt::testing::overridePicture(std::span<const unsigned char>(garbage));
        BreakRun run;
        QImage shot;
        run.atBreak(1500, [&] { shot = restHost()->grab().toImage(); });
        run.runThroughFirstBreak();
        rt::testing::overridePicture(std::nullopt);
        QCOMPARE(shot.size(), screenRect().size());
        // The four corners: the chart's white ground, or black without it.
        const QRgb expected = broken ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (QPoint p : {QPoint(1, 1), QPoint(shot.width() - 2, 1), QPoint(1, shot.height() - 2),
                         QPoint(shot.width() - 2, shot.height() - 2)})
            QVERIFY2(qAbs(qGray(shot.pixel(p)) - qGray(expected)) < 40,
                     qPrintable(QString("pixel at %1,%2").arg(p.x()).arg(p.y())));
        // The label box is black either way, with silver text inside.
        const QRect box = centredLabelRect();
        QCOMPARE(shot.pixel(box.topLeft() + QPoint(1, 1)), qRgb(0, 0, 0));
        bool silver = false;
        for (int y = box.top(); y < box.top() + 22 && !silver; ++y)
            for (int x = box.left(); x < box.right() && !silver; ++x) silver = qGray(shot.pixel(x, y)) > 150;
        QVERIFY(silver);
    }

    void theChartIsStretchedAsOneBilinearPicture() {
        // Drawn straight into each dirty part, the chart must look as if it
        // had been stretched to the whole window at once.
        BreakRun run;
        QImage shot;
        run.atBreak(1500, [&] { shot = restHost()->grab().toImage().convertToFormat(QImage::Format_RGB32); });
        run.runThroughFirstBreak();
        QImage whole(shot.size(), QImage::Format_RGB32);
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(whole.rect(), rt::detail::decodeJpeg(assets::restPicture()));
        }
        // Outside the label's box every pixel is the same; the box's edges
        // cut the paint into spans, where a filter started mid-row would
        // round differently.
        const QRect label = centredLabelRect();
        int differing = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                differing += !label.contains(x, y) && shot.pixel(x, y) != whole.pixel(x, y);
        QCOMPARE(differing, 0);
    }

    void countdownTextFormat_data() {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("time");
        QTest::addRow("two digits each") << 0 << 4 << 59 << "0:04:59";
        QTest::addRow("zeros") << 0 << 0 << 0 << "0:00:00";
        QTest::addRow("ten minutes") << 0 << 10 << 5 << "0:10:05";
        QTest::addRow("hours without a leading zero") << 12 << 0 << 10 << "12:00:10";
    }

    void countdownTextFormat() {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QString, time);
        const rest::CountdownState state{300, hours, minutes, seconds, rest::kCountdownPrefix};
        QCOMPARE(QString::fromStdString(rest::countdownText(state)), kInstructions + "\r\n倒计时:" + time);
    }

private:
    static QList<Millis> toList(const std::vector<Millis>& v) { return QList<Millis>(v.begin(), v.end()); }
};

QTEST_MAIN(RestWindowTest)
#include "rest_window_test.moc"
