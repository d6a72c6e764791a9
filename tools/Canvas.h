#pragma once
// A picture in floating-point RGB (0..1 per channel) for painting soft textures
// without rounding at every step; it is rounded to 8 bits once, at the end.

#include <QImage>

#include <functional>
#include <vector>

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour mix(Colour a, Colour b, double t);
// Multiplies channel by channel: paint over paint, as pigment filters light.
Colour multiply(Colour a, Colour b);
Colour rgb(int r, int g, int b);

double clamp01(double v);
// 0 below `edge0`, 1 above `edge1`, an S-curve between.
double smoothstep(double edge0, double edge1, double v);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    Colour& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    Colour at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

    // Sets every pixel from its pixel centre.
    void fill(const std::function<Colour(double x, double y)>& paint);

    // Lays `colour` over every pixel with the opacity `alpha` gives for it.
    void blend(Colour colour, const std::function<double(double x, double y)>& alpha);

    // Lays a premultiplied ARGB picture of the same size over the canvas.
    void compose(const QImage& layer);

    // The canvas in 8-bit RGB. A tiny ordered dither before rounding keeps slow
    // gradients from breaking into bands.
    QImage toImage() const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

// A transparent premultiplied layer of the given size for QPainter to draw on;
// lay it over a canvas with Canvas::compose.
QImage transparentLayer(int width, int height);
