#pragma once
// Says what just happened in the game to a listening screen reader, without the player
// asking: an announcement where Qt has them (6.8 on); before that, the changed names,
// descriptions and cells are all a screen reader is told.

#include <QString>

class QObject;

void oglos(QObject* zrodlo, const QString& tekst);
