// What the tests that steer the shipped program step by step share: breaks'
// times as a list for QCOMPARE, and a step's "1:05" as a time of the run.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <vector>

#include "simulated_time.h"

using Times = QList<qint64>;
Q_DECLARE_METATYPE(Times)

inline Times toTimes(const std::vector<rt::sim::Millis>& v) { return Times(v.begin(), v.end()); }

inline rt::sim::Millis stepTime(const QString& text) {
    const QStringList parts = text.split(':');
    return parts[0].toInt() * rt::sim::hour + parts[1].toInt() * rt::sim::minute;
}
