#pragma once
// Smooth seeded noise for the painted textures. Everything is computed from the
// seed and the coordinates alone, so a picture comes out the same on every run.

#include <cstdint>

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // Gradient noise with features about one unit apart, roughly in -1..1.
    double at(double x, double y) const;

    // `octaves` layers of noise, each twice as fine and half as strong as the one
    // before, turned against each other so that no grid shows; roughly in -1..1.
    double fractal(double x, double y, int octaves) const;

private:
    double gradientDot(int ix, int iy, double dx, double dy) const;

    std::uint32_t seed_;
};
