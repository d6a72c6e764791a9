#pragma once
// A Windows .ico file holding one 32 x 32 image at 4 bits per pixel in the
// sixteen standard colours, with a 1-bit mask for its transparent pixels.

#include <QByteArray>
#include <QImage>

// `icon` must be 32 x 32, each pixel transparent or one of standardColours;
// throws std::invalid_argument otherwise.
QByteArray icoFile(const QImage& icon);
