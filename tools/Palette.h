#pragma once
// Reduces a full-colour picture to a small palette for an 8-bit bitmap.

#include <QImage>

#include <vector>

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<QRgb> palette;
    std::vector<unsigned char> pixels; // palette indices, row by row from the top
};

// The picture in exactly `colours` distinct colours (at most 256), chosen for
// it. `kept` is always one of them, so pixels of that colour stay exact; every
// other pixel takes the nearest palette colour. Throws std::invalid_argument if
// the picture has fewer distinct colours than asked for.
IndexedImage quantise(const QImage& image, int colours, QRgb kept);
