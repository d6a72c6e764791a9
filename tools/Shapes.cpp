/*
 * Geometry helpers for the painted backgrounds: an antialiased rounded-rectangle coverage, each
 * pixel's distance inward from an outline's edge, and a transform that stretches a path onto a
 * box.
 */
#include "Shapes.h"

#include "Canvas.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

double roundedRectCoverage(double x, double y, const QRectF& rect, double radius, double feather)
{
    const QPointF centre = rect.center();
    const double qx = std::abs(x - centre.x()) - (rect.width() / 2 - radius);
    const double qy = std::abs(y - centre.y()) - (rect.height() / 2 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    const double inside = std::min(std::max(qx, qy), 0.0);
    // Signed distance to the rounded rectangle; the smoothstep over one feather width gives 1
    // inside, 0 outside and 0.5 on the edge itself.
    const double distance = outside + inside - radius; // negative inside
    return 1 - smoothstep(-feather / 2, feather / 2, distance);
}

DepthMap::DepthMap(const Outline& outline, int width, int height, int reach)
    : width_(width), depth_(std::size_t(width) * height, reach)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double& depth = depth_[std::size_t(y) * width + x];
            if (!contains(outline, x, y)) {
                depth = 0;
                continue;
            }
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Pixels beyond the picture count as outside, so an inside pixel in column 0
                    // gets depth 1.
                    const bool outside =
                        nx < 0 || ny < 0 || nx >= width || ny >= height || !contains(outline, nx, ny);
                    if (outside)
                        depth = std::min(depth, std::hypot(double(dx), double(dy)));
                }
        }
}

QPainterPath fittedInto(const QPainterPath& path, const QRectF& box)
{
    const QRectF from = path.boundingRect();
    QTransform transform;
    transform.translate(box.left(), box.top());
    // Width and height scale separately, so the path fills the box exactly without keeping its
    // aspect ratio; QTransform applies the last translate first, moving the bounds to the origin
    // before scaling.
    transform.scale(box.width() / from.width(), box.height() / from.height());
    transform.translate(-from.left(), -from.top());
    return transform.map(path);
}
