#pragma once
// Decodes the windows' JPEG backgrounds. Anything that is not a complete, undamaged
// JPEG is refused as a whole: a truncated or corrupt picture is never shown in part.

#include <QByteArrayView>
#include <QImage>

// Neither side of a decoded picture may exceed this many pixels; our backgrounds are
// a few hundred pixels wide, and the bound keeps a forged header from asking for
// gigabytes.
inline constexpr int MaxJpegSide = 8192;

// A progressive picture with more scans than this is refused: ordinary encoders
// write about ten, and each extra scan is another pass over the whole picture.
inline constexpr int MaxJpegScans = 100;

// The picture that `data` holds, as Format_RGB888 at its own size; a null image when
// `data` is empty, is not a JPEG libjpeg can decode without a warning, exceeds
// MaxJpegSide or MaxJpegScans, or runs out before the picture's end.
QImage decodeJpeg(QByteArrayView data);
