#pragma once
// Encodes a picture as the game's backgrounds are stored: a baseline JFIF 1.01
// JPEG, 8 bits per sample, YCbCr without chroma subsampling, 150 dots per inch.

#include <QByteArray>
#include <QImage>

// Throws std::runtime_error with libjpeg's message if the encoder fails.
QByteArray encodeJpeg(const QImage& image, int quality);
