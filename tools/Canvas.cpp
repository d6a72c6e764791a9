#include "Canvas.h"

#include <algorithm>
#include <cmath>

Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour multiply(Colour a, Colour b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

Colour rgb(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double v)
{
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height)
{
}

void Canvas::fill(const std::function<Colour(double x, double y)>& paint)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            at(x, y) = paint(x + 0.5, y + 0.5);
}

void Canvas::blend(Colour colour, const std::function<double(double x, double y)>& alpha)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double a = clamp01(alpha(x + 0.5, y + 0.5));
            if (a > 0)
                at(x, y) = mix(at(x, y), colour, a);
        }
}

void Canvas::compose(const QImage& layer)
{
    const QImage argb = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < std::min(height_, argb.height()); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < std::min(width_, argb.width()); ++x) {
            const QRgb p = line[x];
            const double a = qAlpha(p) / 255.0;
            if (a == 0)
                continue;
            Colour& c = at(x, y);
            c = {qRed(p) / 255.0 + c.r * (1 - a), qGreen(p) / 255.0 + c.g * (1 - a),
                 qBlue(p) / 255.0 + c.b * (1 - a)};
        }
    }
}

QImage Canvas::toImage() const
{
    // A 4 x 4 Bayer matrix: thresholds spread evenly over one step of 8 bits.
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const auto quantise = [](double v, double threshold) {
        return std::clamp(int(std::floor(clamp01(v) * 255 + threshold)), 0, 255);
    };
    QImage image(width_, height_, QImage::Format_RGB888);
    for (int y = 0; y < height_; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width_; ++x) {
            const double threshold = (bayer[y % 4][x % 4] + 0.5) / 16;
            const Colour c = at(x, y);
            line[3 * x] = uchar(quantise(c.r, threshold));
            line[3 * x + 1] = uchar(quantise(c.g, threshold));
            line[3 * x + 2] = uchar(quantise(c.b, threshold));
        }
    }
    return image;
}

QImage transparentLayer(int width, int height)
{
    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}
