#include "IconFile.h"

#include "Icon.h"
#include "LittleEndian.h"

#include <QtEndian>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int side = 32;
constexpr int colourRowBytes = side / 2; // two pixels a byte; 16 is already a multiple of 4
constexpr int maskRowBytes = 4;          // 32 bits, padded to a multiple of 4 bytes
constexpr int headerSize = 40, directorySize = 6, entrySize = 16;
constexpr int imageSize = headerSize + 16 * 4 + side * colourRowBytes + side * maskRowBytes;

int colourIndex(QRgb pixel)
{
    const auto found = std::find(standardColours.begin(), standardColours.end(), pixel);
    if (found == standardColours.end())
        throw std::invalid_argument("icon pixel outside the sixteen standard colours");
    return int(found - standardColours.begin());
}

} // namespace

QByteArray icoFile(const QImage& icon)
{
    if (icon.size() != QSize(side, side))
        throw std::invalid_argument("the icon must be 32 x 32");
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);

    QByteArray bytes;
    // The directory: reserved, type 1 (icon), one image.
    append16(bytes, 0);
    append16(bytes, 1);
    append16(bytes, 1);
    // Its one entry: size, colour count, reserved, planes, bits per pixel, bytes, offset.
    bytes.append(char(side));
    bytes.append(char(side));
    bytes.append(char(16));
    bytes.append(char(0));
    append16(bytes, 1);
    append16(bytes, 4);
    append32(bytes, imageSize);
    append32(bytes, directorySize + entrySize);

    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    append32(bytes, headerSize);
    append32(bytes, side);
    append32(bytes, 2 * side);
    append16(bytes, 1);
    append16(bytes, 4);
    append32(bytes, 0); // BI_RGB
    append32(bytes, side * (colourRowBytes + maskRowBytes));
    append32(bytes, 0);
    append32(bytes, 0);
    append32(bytes, 0); // all 16 colours of a 4-bit image
    append32(bytes, 0);
    for (QRgb colour : standardColours) {
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
        bytes.append(char(0));
    }

    // Both bitmaps run from the bottom row up. A transparent pixel is black in the
    // colour bitmap and set in the mask, so that drawing it leaves the screen alone.
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; x += 2) {
            const auto index = [&](int column) {
                const QRgb pixel = argb.pixel(column, y);
                return qAlpha(pixel) == 0 ? 0 : colourIndex(pixel);
            };
            bytes.append(char(index(x) << 4 | index(x + 1)));
        }
    for (int y = side - 1; y >= 0; --y) {
        quint32 row = 0;
        for (int x = 0; x < side; ++x)
            if (qAlpha(argb.pixel(x, y)) == 0)
                row |= 1u << (31 - x);
        char field[4];
        qToBigEndian(row, field); // leftmost pixel in the first byte's top bit
        bytes.append(field, 4);
    }
    return bytes;
}
