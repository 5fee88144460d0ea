// The history's chart rendered offscreen: its bars where the days put them
// and as tall as their counts, nothing of theirs elsewhere; its 7/30
// switch; and the settings window, which shows it only with history on.
#include "history_chart.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "settings_window.h"

namespace {

using reminder::HistoryDay;
using reminder::detail::HistoryChart;

QImage rendered(HistoryChart& chart, QSize size) {
    chart.resize(size);
    QImage image(size, QImage::Format_RGB32);
    chart.render(&image);
    return image;
}

QWidget* settingsWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("settingsWindow") && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

class HistoryChartTest : public QObject {
    Q_OBJECT

private slots:
    // Four rested and none missed; nothing; two and two (a skip, an
    // Escape); one as time away.
    void theBarsStandForTheCounts() {
        HistoryChart chart;
        chart.setDays({{.date = "2024-01-01", .taken = 4},
                       {.date = "2024-01-02"},
                       {.date = "2024-01-03", .taken = 2, .endedEarly = 1, .skipped = 1},
                       {.date = "2024-01-04", .away = 1}});
        // A plot of 160 pixels: whole pixels for each count here.
        const QSize size(400, 202);
        const QImage image = rendered(chart, size);
        const auto bars = chart.layout(size);
        QCOMPARE(bars.size(), 4u);
        QVERIFY(bars[1].rested.isEmpty() && bars[1].missed.isEmpty() && bars[0].missed.isEmpty());
        QCOMPARE(bars[0].rested.height(), 2 * bars[2].rested.height());
        QCOMPARE(bars[2].missed.height(), bars[2].rested.height());
        QCOMPARE(bars[3].rested.height() * 4, bars[0].rested.height());
        // The tallest reaches the top of the scale, all stand on one line.
        for (const auto& day : {bars[0], bars[2], bars[3]}) QCOMPARE(day.rested.bottom(), bars[0].rested.bottom());
        QVERIFY(bars[0].rested.left() < bars[2].rested.left() && bars[2].rested.right() < bars[2].missed.left());
        // Every pixel of a bar's colour, below the legend, is in a bar of it.
        int rested = 0, missed = 0;
        for (int y = 22; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                const bool isRested = colour == HistoryChart::kRested, isMissed = colour == HistoryChart::kMissed;
                if (!isRested && !isMissed) continue;
                bool inside = false;
                for (const auto& day : bars) inside |= (isRested ? day.rested : day.missed).contains(x, y);
                QVERIFY2(inside, qPrintable(QStringLiteral("a stray bar pixel at %1,%2").arg(x).arg(y)));
                (isRested ? rested : missed) += 1;
            }
        QCOMPARE(rested, bars[0].rested.width() *
                             (bars[0].rested.height() + bars[2].rested.height() + bars[3].rested.height()));
        QCOMPARE(missed, bars[2].missed.width() * bars[2].missed.height());
    }

    // Thirty days on the narrowest chart still give each bar a pixel.
    void thirtyDaysFitTheNarrowestChart() {
        HistoryChart chart;
        std::vector<HistoryDay> days;
        for (int i = 0; i < 30; ++i)
            days.push_back(
                {.date = QDate(2024, 1, i + 1).toString(Qt::ISODate).toStdString(), .taken = 1, .skipped = 1});
        chart.setDays(days);
        const auto bars = chart.layout(chart.minimumSize());
        for (std::size_t i = 1; i < bars.size(); ++i) {
            QVERIFY(bars[i].rested.width() >= 1);
            QVERIFY(bars[i - 1].missed.right() < bars[i].rested.left());
        }
    }

    void theSwitchChoosesSevenOrThirtyDays() {
        const std::string history = "2024-01-31T09:00:00+00:00,long,taken,301,0,0,\n";
        reminder::detail::HistoryPanel panel(history, "2024-01-31");
        auto* chart = panel.findChild<HistoryChart*>();
        QCOMPARE(chart->layout(chart->size()).size(), 7u);
        panel.findChild<QPushButton*>("history30")->click();
        QCOMPARE(chart->layout(chart->size()).size(), 30u);
        panel.findChild<QPushButton*>("history7")->click();
        QCOMPARE(chart->layout(chart->size()).size(), 7u);
    }

    // Off by default: no chart; the box ticked shows it at once.
    void theWindowShowsTheChartOnlyWithHistoryOn() {
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home.path() + "/etc"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
        reminder::openSettingsWindow({});
        QWidget* window = settingsWindow();
        QVERIFY(window);
        auto* panel = window->findChild<QWidget*>("historyPanel");
        QVERIFY(panel && !panel->isVisible());
        window->findChild<QCheckBox*>("history")->setChecked(true);
        QVERIFY(panel->isVisible());
        window->close();
    }
};

QTEST_MAIN(HistoryChartTest)
#include "history_chart_test.moc"
