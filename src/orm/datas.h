#pragma once
// The date-time 0 of the entity layer: a null/invalid value, or the old
// system's day zero (30 December 1899, midnight). Every "is 0" test of dates
// goes through these.

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace mesalto::orm {

inline bool DataZero(const QDate& d) {
    return !d.isValid() || d == QDate(1899, 12, 30);
}
inline bool DataZero(const QDateTime& d) {
    return !d.isValid() || (d.date() == QDate(1899, 12, 30) && d.time() == QTime(0, 0));
}
// A time of day is 0 at midnight.
inline bool DataZero(const QTime& t) {
    return !t.isValid() || t.msecsSinceStartOfDay() == 0;
}

} // namespace mesalto::orm
