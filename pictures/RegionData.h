#pragma once
// A window's stored region. The stream is the whole stored value: a byte count N
// (unsigned 32-bit, little-endian), then exactly N bytes of a Windows RGNDATA: a
// 32-byte header (its size, kind 1 = rectangles, rectangle count R, R * 16, bounding
// box) and R rectangles (left, top, right, bottom, signed 32-bit little-endian, right
// and bottom excluded). N = 0 stores no region. Anything after the N bytes is refused
// with the rest, since nothing we store ever follows a region.

#include <QByteArrayView>
#include <QList>
#include <QRect>
#include <QRegion>

// More rectangles than this are refused: our outlines need a few hundred at most,
// and the bound caps the work and memory that uniting a hostile list can take.
inline constexpr quint32 MaxRegionRects = 4096;

// Every coordinate must lie within +-MaxRegionCoordinate: far beyond any screen,
// and far enough inside int that no width or height overflows.
inline constexpr int MaxRegionCoordinate = 1 << 20;

struct RegionData {
    // NoRegion (N = 0) and Refused both leave the window rectangular.
    enum class Status { NoRegion, Refused, Shaped };

    Status status = Status::Refused;
    // The header's bounding box and the rectangles in stored order; set when Shaped.
    QRect bounds;
    QList<QRect> rects;
    // The union of `rects`; empty unless Shaped.
    QRegion region;
};

RegionData parseRegionData(QByteArrayView stream);
