#pragma once
// Geometry for painting on a Canvas: soft-edged shapes, how deep a pixel lies
// inside a window's outline, and fitting drawn paths into their places.

#include "Outlines.h"

#include <QPainterPath>
#include <QRectF>

#include <vector>

// The share of the point (x, y) that a rectangle with rounded corners covers: 0
// outside, 1 inside, fading over `feather` pixels across its edge.
double roundedRectCoverage(double x, double y, const QRectF& rect, double radius, double feather);

// How far each pixel lies inside an outline: the distance from its centre to the
// nearest pixel outside it (the picture's border counts as outside), up to `reach`.
class DepthMap {
public:
    DepthMap(const Outline& outline, int width, int height, int reach);
    double at(int x, int y) const { return depth_[std::size_t(y) * width_ + x]; }

private:
    int width_;
    std::vector<double> depth_;
};

// Scales and moves `path` so that its bounds fill `box` exactly.
QPainterPath fittedInto(const QPainterPath& path, const QRectF& box);
