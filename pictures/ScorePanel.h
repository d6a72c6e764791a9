#pragma once
// The score panel, made from the players, the player to move and whether a game runs.

#include "game/GameTypes.h"

#include <QImage>
#include <vector>

// One band of ScoreBandHeight rows per player, ScorePanelWidth pixels wide.
constexpr int ScoreBandHeight = 35;
constexpr int ScorePanelWidth = 161;

// One band per player; white where nothing is drawn, all white while no game runs.
// `toMove` is 1..N while a game runs. No players give a null picture.
QImage scorePanelPicture(const std::vector<TGracz>& gracze, int toMove, bool running);
