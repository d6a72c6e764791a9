#pragma once
// The program's icon, MAINICON, as its windows show it.

#include <QIcon>

// The icon is this many pixels square.
constexpr int WindowIconSize = 32;

// Made from the plain pixels that the build writes from assets/MAINICON.ico: reading
// the icon file itself would first find and load Qt's image plugins, which costs the
// first frame more than all the rest of the icon. Empty if the pixels are missing.
QIcon windowIcon();
