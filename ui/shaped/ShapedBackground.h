#pragma once
// A shaped window's background, as both windows are made: the picture over the whole
// client area, then the shaped-window component over it with the stored outline.

#include <QString>
#include <utility>

class ImageControl;
class QWidget;
class TCoolForm;

// Makes the background of `okno`, whose size is already fixed, from the built-in JPEG
// picture `obraz` and the built-in stored region `obrys`: the picture (Image1), then
// the outline and drag surface (CoolForm1).
std::pair<ImageControl*, TCoolForm*> makeShapedBackground(QWidget* okno, const QString& obraz,
                                                          const QString& obrys);
