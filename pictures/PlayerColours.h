#pragma once
// The players' colours: entry k - 1 for player k. The score panel draws each
// player's name, score and bar in it, the result screen each player's name.

#include <QColor>
#include <array>

inline const std::array<QColor, 4> KoloryGraczy = {
    QColor(0, 0, 0),   // black
    QColor(0, 0, 128), // navy
    QColor(0, 128, 0), // green
    QColor(128, 0, 0), // maroon
};
