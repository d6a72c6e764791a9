#pragma once
// The windows' background pictures, painted at the windows' client sizes.

#include <QImage>

// 564 x 389: a watercolour texture with the title tab, the window-button tab and
// a pale backdrop for the score panel.
QImage paintMainBackground();

// 350 x 213: clouds on a blue ground, split by a white stripe along the gap
// between the dialog's two panels.
QImage paintDialogBackground();
