#pragma once
// Date-times as the game keeps them: days since 30 December 1899, the whole part the
// day and the fraction the time of day.

#include <QDateTime>

// `moment` as a date-time on a clock that is `utcOffsetSeconds` ahead of UTC.
// Reading the start and the end of a game on the same offset keeps the playing time
// true when the local clock changes for daylight saving in between.
double dateTimeInDays(const QDateTime& moment, int utcOffsetSeconds);
