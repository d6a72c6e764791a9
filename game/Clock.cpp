/*
 * Converts a moment to days since 30 December 1899 by shifting its epoch milliseconds by the
 * offset.
 */
#include "game/Clock.h"

namespace {
// Epoch zero (1 January 1970) is day 25569.0.
constexpr double DaysFrom1899To1970 = 25569.0;
constexpr double MsecsPerDay = 86400000.0;
}

double dateTimeInDays(const QDateTime& moment, int utcOffsetSeconds)
{
    const qint64 msecs = moment.toMSecsSinceEpoch() + qint64(utcOffsetSeconds) * 1000;
    return DaysFrom1899To1970 + double(msecs) / MsecsPerDay;
}
