#pragma once
// Soft-edged shapes for painting on a Canvas: each gives the share of a point
// that the shape covers, 0 outside to 1 inside, with a smooth edge between.

#include "Outlines.h"

#include <QPainterPath>
#include <QRectF>

#include <vector>

// A rectangle with rounded corners; its edge fades over `feather` pixels.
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

// Moves `path` so that its bounds are centred on `box`'s centre.
QPainterPath centredOn(const QPainterPath& path, const QRectF& box);

// Scales and moves `path` so that its bounds fill `box` exactly.
QPainterPath fittedInto(const QPainterPath& path, const QRectF& box);
