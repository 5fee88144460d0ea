// The chart painted with QPainter: a scale that rounds up to a whole
// number of breaks, faint lines at each step of it, and a label under
// every day (every fifth over 30 days, so the labels never run together).
#include "history_chart.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "texts.h"

namespace reminder::detail {
namespace {

QString shown(const std::string& translated) { return QString::fromStdString(translated); }

constexpr int kLeft = 28, kRight = 14, kTop = 22, kBottom = 20;

QString dayLabel(const std::string& date) {
    const QDate day = QDate::fromString(QString::fromStdString(date), Qt::ISODate);
    return QStringLiteral("%1/%2").arg(day.month()).arg(day.day());
}

}  // namespace

HistoryChart::HistoryChart() {
    setObjectName(QStringLiteral("historyChart"));
    setMinimumSize(320, 150);
}

void HistoryChart::setDays(std::vector<HistoryDay> days) {
    m_days = std::move(days);
    update();
}

int HistoryChart::highest() const {
    int most = 0;
    for (const HistoryDay& day : m_days) most = std::max({most, day.rested(), day.missed()});
    // A day of no breaks still has a scale of one.
    return std::max(most, 1);
}

QRect HistoryChart::plotArea(QSize size) const {
    return QRect(kLeft, kTop, std::max(0, size.width() - kLeft - kRight), std::max(0, size.height() - kTop - kBottom));
}

std::vector<HistoryChart::Bars> HistoryChart::layout(QSize size) const {
    std::vector<Bars> bars;
    if (m_days.empty()) return bars;
    const QRect area = plotArea(size);
    const double slot = double(area.width()) / double(m_days.size());
    // Two bars and a gap a day; a gap of at least one pixel.
    const int width = std::max(1, int(slot * 0.38));
    const int scale = highest();
    auto bar = [&](double left, int count) {
        const int height = int(double(area.height()) * count / scale + 0.5);
        return count <= 0 ? QRect() : QRect(int(left), area.bottom() + 1 - height, width, height);
    };
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const double left = area.left() + slot * double(i) + (slot - 2 * width) / 2.0;
        bars.push_back({bar(left, m_days[i].rested()), bar(left + width, m_days[i].missed())});
    }
    return bars;
}

void HistoryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRect area = plotArea(size());
    const int scale = highest();
    const QColor text = palette().color(QPalette::Text);
    QColor faint = text;
    faint.setAlpha(40);
    // Up to five steps of the scale, labelled at the left.
    const int step = std::max(1, (scale + 4) / 5);
    for (int value = 0; value <= scale; value += step) {
        const int y = area.bottom() - int(double(area.height()) * value / scale + 0.5) + 1;
        painter.setPen(value == 0 ? text : faint);
        painter.drawLine(area.left(), y, area.right(), y);
        painter.setPen(text);
        painter.drawText(QRect(0, y - 8, kLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
    const auto bars = layout(size());
    const double slot = double(area.width()) / double(std::max<std::size_t>(1, m_days.size()));
    const std::size_t every = m_days.size() > 10 ? 5 : 1;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        painter.fillRect(bars[i].rested, kRested);
        painter.fillRect(bars[i].missed, kMissed);
        // The newest day always has its label.
        if ((bars.size() - 1 - i) % every != 0) continue;
        painter.setPen(text);
        const QRect under(int(area.left() + slot * double(i) + slot / 2) - 20, area.bottom() + 3, 40, kBottom - 3);
        painter.drawText(under, Qt::AlignHCenter | Qt::AlignTop, dayLabel(m_days[i].date));
    }
    if (std::all_of(m_days.begin(), m_days.end(), [](const HistoryDay& d) { return d.rested() + d.missed() == 0; }))
        painter.drawText(area, Qt::AlignCenter, shown(translate("SettingsWindow", "这些天还没有休息记录")));
    // The legend, over the top right.
    const QString rested = shown(translate("SettingsWindow", "休息")),
                  missed = shown(translate("SettingsWindow", "错过"));
    const QFontMetrics metrics(font());
    int x = width() - kRight - metrics.horizontalAdvance(missed);
    painter.drawText(QPoint(x, 15), missed);
    painter.fillRect(QRect(x - 14, 5, 10, 10), kMissed);
    x -= 24 + metrics.horizontalAdvance(rested);
    painter.drawText(QPoint(x, 15), rested);
    painter.fillRect(QRect(x - 14, 5, 10, 10), kRested);
}

HistoryPanel::HistoryPanel(const std::string& history, const std::string& today) : m_history(history), m_today(today) {
    setObjectName(QStringLiteral("historyPanel"));
    auto* title = new QLabel(shown(translate("SettingsWindow", "休息记录")));
    auto* week = new QPushButton(shown(translate("SettingsWindow", "7 天")));
    auto* month = new QPushButton(shown(translate("SettingsWindow", "30 天")));
    week->setObjectName(QStringLiteral("history7"));
    month->setObjectName(QStringLiteral("history30"));
    auto* group = new QButtonGroup(this);
    for (QPushButton* button : {week, month}) {
        button->setCheckable(true);
        button->setAutoDefault(false);
        group->addButton(button);
    }
    week->setChecked(true);
    connect(week, &QPushButton::clicked, this, [this] { showDays(7); });
    connect(month, &QPushButton::clicked, this, [this] { showDays(30); });
    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(week);
    top->addWidget(month);
    m_chart = new HistoryChart;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_chart);
    showDays(7);
}

void HistoryPanel::showDays(int days) { m_chart->setDays(historyDays(m_history, m_today, days)); }

}  // namespace reminder::detail
