// The history of breaks as bars, one pair a day: the breaks taken (to
// their end, or as time away) in green beside those missed (skipped or
// ended early) in orange, on one scale, with the days under them and a
// legend. Above it two buttons choose the last 7 or the last 30 days.
#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

#include "history_file.h"

class QAbstractButton;

namespace reminder::detail {

class HistoryChart final : public QWidget {
    Q_OBJECT

public:
    static inline const QColor kRested{0x3a, 0x9a, 0x4a};
    static inline const QColor kMissed{0xe0, 0x70, 0x20};

    HistoryChart();
    void setDays(std::vector<HistoryDay> days);
    QSize sizeHint() const override { return {460, 180}; }

    // Where each day's two bars go in an area of this size: the rested bar,
    // then the missed one (an empty rectangle for none).
    struct Bars {
        QRect rested, missed;
    };
    std::vector<Bars> layout(QSize size) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect plotArea(QSize size) const;
    int highest() const;

    std::vector<HistoryDay> m_days;
};

// The chart with its 7/30 switch, reading the history text once.
class HistoryPanel final : public QWidget {
    Q_OBJECT

public:
    HistoryPanel(const std::string& history, const std::string& today);

private:
    void showDays(int days);

    std::string m_history, m_today;
    HistoryChart* m_chart = nullptr;
};

}  // namespace reminder::detail
