#pragma once
// An uncompressed 8-bit Windows bitmap (BITMAPINFOHEADER, BI_RGB) whose palette
// holds exactly the picture's colours.

#include "Palette.h"

#include <QByteArray>

QByteArray bmpFile(const IndexedImage& image);
