/*
 * Turns a window outline into a region file: runs of identical rows merge into bands of
 * rectangles, which follow a header and their overall bounds as little-endian 32-bit fields.
 */
#include "RegionFile.h"

#include "LittleEndian.h"

#include <algorithm>
#include <climits>

std::vector<Rectangle> bandedRectangles(const Outline& outline)
{
    std::vector<Rectangle> rects;
    int y = 0;
    while (y < int(outline.size())) {
        int end = y + 1;
        // Rows are compared as whole span lists, so in the main window rows 34..368, all spanning
        // 1..565, become the single rectangle (1, 34, 565, 369).
        while (end < int(outline.size()) && outline[end] == outline[y])
            ++end;
        for (const Span& span : outline[y])
            rects.push_back({span.left, y, span.right, end});
        y = end;
    }
    return rects;
}

namespace {

void appendRectangle(QByteArray& bytes, const Rectangle& r)
{
    for (int v : {r.left, r.top, r.right, r.bottom})
        append32(bytes, quint32(v));
}

} // namespace

QByteArray regionFile(const Outline& outline)
{
    const std::vector<Rectangle> rects = bandedRectangles(outline);
    // Starts inverted so that the first rectangle sets every side.
    Rectangle bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Rectangle& r : rects)
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                  std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};

    constexpr quint32 headerSize = 32, rectanglesKind = 1, rectSize = 16;
    const quint32 count = quint32(rects.size());
    QByteArray bytes;
    // The leading count N covers the 32-byte header and 16 bytes per rectangle, but not its own
    // four bytes.
    append32(bytes, headerSize + rectSize * count);
    append32(bytes, headerSize);
    append32(bytes, rectanglesKind);
    append32(bytes, count);
    append32(bytes, rectSize * count);
    appendRectangle(bytes, bounds);
    for (const Rectangle& r : rects)
        appendRectangle(bytes, r);
    return bytes;
}
