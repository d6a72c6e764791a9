#include "Backgrounds.h"

#include "Canvas.h"
#include "Noise.h"
#include "Outlines.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int width = 350, height = 213;

// The labels, spin fields, edits and check boxes; dark text must read there.
const QRectF controlsArea(56, 16, 138, 166);

const Colour deepBlue = rgb(20, 52, 142);
const Colour paleBlue = rgb(180, 213, 247);
const Colour hazeBlue = rgb(214, 230, 250);
const Colour cloudWhite = rgb(253, 254, 255);
const Colour cloudShade = rgb(196, 216, 244);

Colour ground(double x)
{
    return mix(deepBlue, paleBlue, 1 - std::pow(1 - x / width, 2.0));
}

// A smooth hill where the clouds gather: 1 over the labels at the upper left of
// the controls, fading out well beyond the controls, with a lower rise in the
// right panel below its buttons.
double overControls(double x, double y)
{
    const auto hill = [&](double cx, double cy, double rx, double ry) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return std::exp(-(dx * dx + dy * dy));
    };
    return std::max(hill(104, 68, 105, 95), 0.45 * hill(325, 165, 45, 50));
}

// How thickly the clouds lie at a point: they gather over the controls and thin
// out towards the edges.
double cloudDensity(double x, double y)
{
    static const Noise warp(103), cover(101);
    const double wx = x + 16 * warp.fractal(x / 70, y / 70, 3);
    const double wy = y + 16 * warp.fractal(x / 70 + 7.3, y / 70 - 3.1, 3);
    const double f = cover.fractal(wx / 64, wy / 46, 4) + 0.75 * overControls(x, y) - 0.2;
    return smoothstep(-0.08, 0.36, f);
}

Colour sky(double x, double y)
{
    const double hill = overControls(x, y);
    // A thin veil under the clouds lightens the blue where they gather.
    const Colour behind = mix(ground(x), hazeBlue, 0.6 * smoothstep(0.2, 0.9, hill));
    const double density = cloudDensity(x, y);
    // Light comes from the upper left: where the cloud thins towards the light it
    // is lit white, where it thickens it lies in its own pale-blue shade.
    const double towardsLight = cloudDensity(x - 5, y - 6);
    const double lit = smoothstep(-0.35, 0.25, towardsLight - density + 0.1 * hill);
    return mix(behind, mix(cloudShade, cloudWhite, lit), density);
}

// The white stripe fills the gap between the panels. On the rows where only one
// panel reaches, it runs on beside that panel's slanted edge.
void paintStripe(Canvas& canvas, const Outline& outline)
{
    for (int y = 0; y < height; ++y) {
        const std::vector<Span>& spans = outline[y];
        int gapLeft, gapRight;
        if (spans.size() == 2) {
            gapLeft = spans[0].right;
            gapRight = spans[1].left;
        } else if (spans[0].left > width / 2) { // only the right panel, at the top
            gapRight = spans[0].left;
            gapLeft = gapRight - 5;
        } else { // only the left panel, at the bottom
            gapLeft = spans[0].right;
            gapRight = gapLeft + 4;
        }
        for (int x = gapLeft; x < gapRight; ++x)
            canvas.at(x, y) = cloudWhite;
    }
}

// A white edge runs round both panels, so that each reads as a card cut out of
// the sky and the stripe between them shows on either side of the gap.
void paintRim(Canvas& canvas, const Outline& outline)
{
    const DepthMap depth(outline, width, height, 3);
    canvas.blend(cloudWhite, [&](double x, double y) {
        const double d = depth.at(int(x), int(y));
        return d <= 0 ? 0.0 : 0.85 * (1 - smoothstep(1.0, 2.8, d));
    });
}

} // namespace

QImage paintDialogBackground()
{
    Canvas canvas(width, height);
    canvas.fill(sky);
    const Outline outline = dialogOutline();
    paintStripe(canvas, outline);
    paintRim(canvas, outline);
    return canvas.toImage();
}
