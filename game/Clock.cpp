#include "game/Clock.h"

namespace {
constexpr double daysFrom1899To1970 = 25569.0;
constexpr double msecsPerDay = 86400000.0;
}

double dateTimeInDays(const QDateTime& moment, int utcOffsetSeconds)
{
    const qint64 msecs = moment.toMSecsSinceEpoch() + qint64(utcOffsetSeconds) * 1000;
    return daysFrom1899To1970 + double(msecs) / msecsPerDay;
}
