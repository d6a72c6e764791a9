#include "pictures/RegionData.h"

#include <QtEndian>

namespace {

constexpr qsizetype CountSize = 4;
constexpr quint32 HeaderSize = 32;
constexpr quint32 RectanglesKind = 1;
constexpr quint32 RectSize = 16;

// The little-endian field at `offset`; the caller has checked that its 4 bytes exist.
quint32 unsignedAt(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

qint32 signedAt(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}

// A rectangle's edges as stored, right and bottom excluded. They become a QRect only
// once checked: for edges far enough apart, right - left overflows int.
struct Edges {
    qint32 left, top, right, bottom;
};

Edges edgesAt(QByteArrayView bytes, qsizetype offset)
{
    return {signedAt(bytes, offset), signedAt(bytes, offset + 4), signedAt(bytes, offset + 8),
            signedAt(bytes, offset + 12)};
}

bool isEmpty(Edges e)
{
    return e.left >= e.right || e.top >= e.bottom;
}

bool isWithinReach(Edges e)
{
    const auto near = [](qint32 c) { return -MaxRegionCoordinate <= c && c <= MaxRegionCoordinate; };
    return near(e.left) && near(e.top) && near(e.right) && near(e.bottom);
}

bool liesWithin(Edges inner, Edges outer)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

QRect toRect(Edges e)
{
    return QRect(e.left, e.top, e.right - e.left, e.bottom - e.top);
}

// Unites the rectangles pairwise, level by level. Stored outlines come banded and
// sorted, but any order and overlap must still give their union, and merging one
// growing region with each rectangle in turn would let a hostile list take
// quadratic time.
QRegion unite(const QList<QRect>& rects)
{
    QList<QRegion> parts(rects.cbegin(), rects.cend());
    for (qsizetype step = 1; step < parts.size(); step *= 2)
        for (qsizetype i = 0; i + step < parts.size(); i += 2 * step)
            parts[i] |= parts[i + step];
    return parts.value(0);
}

} // namespace

RegionData parseRegionData(QByteArrayView stream)
{
    if (stream.size() < CountSize)
        return {};
    const quint32 count = unsignedAt(stream, 0);
    const QByteArrayView data = stream.sliced(CountSize);
    if (qsizetype(count) != data.size())
        return {};
    if (count == 0)
        return {RegionData::Status::NoRegion, {}, {}, {}};

    if (count < HeaderSize || unsignedAt(data, 0) != HeaderSize
        || unsignedAt(data, 4) != RectanglesKind)
        return {};
    // The bound comes first, so that neither product below can overflow. A region of
    // no rectangles is refused too: it would hide the whole window.
    const quint32 rectCount = unsignedAt(data, 8);
    if (rectCount == 0 || rectCount > MaxRegionRects || unsignedAt(data, 12) != rectCount * RectSize
        || count != HeaderSize + rectCount * RectSize)
        return {};
    // The box needs no emptiness check of its own: it must hold a non-empty rectangle.
    const Edges bounds = edgesAt(data, 16);
    if (!isWithinReach(bounds))
        return {};

    QList<QRect> rects;
    rects.reserve(rectCount);
    for (quint32 i = 0; i < rectCount; ++i) {
        const Edges edges = edgesAt(data, HeaderSize + i * RectSize);
        if (isEmpty(edges) || !liesWithin(edges, bounds))
            return {};
        rects.append(toRect(edges));
    }
    return {RegionData::Status::Shaped, toRect(bounds), rects, unite(rects)};
}
