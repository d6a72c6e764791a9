#pragma once
// Work that the first frame of a window does not need, done as soon as that frame is
// on its way to the screen.

#include <QWidget>
#include <functional>

// Runs `work` once, right after `window` has painted its first frame and handed it to
// the window system: within the handling of the window's first expose, so that nothing
// the user does can reach the window between that frame and `work`. Should any input
// reach the window before it has been exposed, `work` runs first. The window must
// have been shown.
void afterFirstFrame(QWidget& window, std::function<void()> work);
