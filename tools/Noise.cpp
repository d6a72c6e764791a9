#include "Noise.h"

#include <cmath>

namespace {

// A well-mixed 32-bit hash of a lattice point and the seed.
std::uint32_t hash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed ^ (std::uint32_t(x) * 0x9e3779b1u) ^ (std::uint32_t(y) * 0x85ebca77u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Quintic easing: the lattice cells join without creases.
double fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace

double Noise::gradientDot(int ix, int iy, double dx, double dy) const
{
    // Sixteen directions around the circle, taken from the table rather than from
    // sin and cos so that no maths library can change a single value.
    static constexpr double directions[16][2] = {
        {1.0, 0.0},           {0.92388, 0.382683}, {0.707107, 0.707107},  {0.382683, 0.92388},
        {0.0, 1.0},           {-0.382683, 0.92388}, {-0.707107, 0.707107}, {-0.92388, 0.382683},
        {-1.0, 0.0},          {-0.92388, -0.382683}, {-0.707107, -0.707107}, {-0.382683, -0.92388},
        {0.0, -1.0},          {0.382683, -0.92388}, {0.707107, -0.707107},  {0.92388, -0.382683},
    };
    const double* g = directions[hash(ix, iy, seed_) & 15u];
    return g[0] * dx + g[1] * dy;
}

double Noise::at(double x, double y) const
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double dx = x - fx, dy = y - fy;
    const double u = fade(dx), v = fade(dy);
    const double top = lerp(gradientDot(ix, iy, dx, dy), gradientDot(ix + 1, iy, dx - 1, dy), u);
    const double bottom =
        lerp(gradientDot(ix, iy + 1, dx, dy - 1), gradientDot(ix + 1, iy + 1, dx - 1, dy - 1), u);
    // Plain gradient noise stays within about +-0.7; stretch it to about +-1.
    return 1.4 * lerp(top, bottom, v);
}

double Noise::fractal(double x, double y, int octaves) const
{
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * at(x, y);
        total += weight;
        weight *= 0.5;
        // Turn by about 37 degrees, double the frequency and shift off the lattice.
        const double nx = 1.6 * x - 1.2 * y + 17.31;
        const double ny = 1.2 * x + 1.6 * y - 9.73;
        x = nx;
        y = ny;
    }
    return sum / total;
}
