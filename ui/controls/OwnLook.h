#pragma once
// The look of the standard controls (labels, spin fields, edits, check boxes) that sit
// on the game's painted windows. The pictures were drawn for Qt's light palette and
// Fusion style at the design's fixed sizes; a desktop's Qt integration (GTK's theme,
// Plasma's colour scheme and Breeze, qt6ct) sets another palette, style and font for
// the application, and even per class of widget, and a dark one makes the labels
// unreadable on the light art. So such a window gives itself and its controls a look
// of its own, that no setting of the desktop reaches.

#include <QFont>
#include <QPalette>

class QStyle;
class QWidget;

// Qt's light default palette, every colour role of every group named: window text
// black, white fields, and disabled fields greyed as Qt greys them.
QPalette ownPalette();

// Gives `window` and every widget in it, once they are all made, `style` (but for a
// widget that has a style of its own already), ownPalette() (under the roles a widget
// set itself) and `font` (but for a widget that has a font of its own already), which
// sets every property (pictures/Fonts.h). The caller keeps `style` alive as long as
// the widgets. Windows opened later from these widgets (tooltips, context menus) are
// the desktop's own and follow it.
void giveOwnLook(QWidget* window, QStyle* style, const QFont& font);
