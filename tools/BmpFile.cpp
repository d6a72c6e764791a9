#include "BmpFile.h"

#include "LittleEndian.h"

QByteArray bmpFile(const IndexedImage& image)
{
    constexpr quint32 fileHeaderSize = 14, infoHeaderSize = 40;
    constexpr quint32 pixelsPerMetre = 3780; // 96 dots per inch
    const quint32 colours = quint32(image.palette.size());
    const quint32 rowBytes = (quint32(image.width) + 3) & ~3u; // rows pad to 4 bytes
    const quint32 pixelOffset = fileHeaderSize + infoHeaderSize + 4 * colours;
    const quint32 pixelBytes = rowBytes * quint32(image.height);

    QByteArray bytes;
    bytes.append("BM", 2);
    append32(bytes, pixelOffset + pixelBytes);
    append32(bytes, 0);
    append32(bytes, pixelOffset);

    append32(bytes, infoHeaderSize);
    append32(bytes, quint32(image.width));
    append32(bytes, quint32(image.height)); // positive: rows run from the bottom up
    append16(bytes, 1);
    append16(bytes, 8);
    append32(bytes, 0); // BI_RGB
    append32(bytes, pixelBytes);
    append32(bytes, pixelsPerMetre);
    append32(bytes, pixelsPerMetre);
    append32(bytes, colours);
    append32(bytes, colours);
    for (QRgb colour : image.palette) {
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
        bytes.append(char(0));
    }

    for (int y = image.height - 1; y >= 0; --y) {
        const auto* row = image.pixels.data() + std::size_t(y) * image.width;
        bytes.append(reinterpret_cast<const char*>(row), image.width);
        bytes.append(QByteArray(int(rowBytes) - image.width, '\0'));
    }
    return bytes;
}
