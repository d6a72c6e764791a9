/*
 * Reduces a picture to a fixed palette in three passes: a histogram of its distinct colours, a
 * weighted median cut over every colour but the kept one, and rounds of k-means over all colours
 * with the kept colour pinned at index 0. Every pixel then takes the index of its nearest entry
 * under the same weighted distance, so the cut, the refinement and the final mapping all agree on
 * what near means.
 */
#include "Palette.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <stdexcept>

namespace {

// One distinct colour of the picture and how many pixels have it; every later step weights by that
// count.
struct Sample {
    std::array<int, 3> rgb;
    long long count;
};

// Squared distance with green counted most and blue least, roughly as the eye does.
long long distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    const long long dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    // With channels in 0..255 the weighted sum is at most 9 * 255 * 255 = 585225, far inside long
    // long.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

std::array<int, 3> channels(QRgb c)
{
    return {qRed(c), qGreen(c), qBlue(c)};
}

QRgb toRgb(const std::array<int, 3>& c)
{
    return qRgb(c[0], c[1], c[2]);
}

int nearest(const std::vector<std::array<int, 3>>& palette, const std::array<int, 3>& colour)
{
    // Ties keep the lower index, so a colour as near to entry 0 as to another entry goes to entry
    // 0.
    int best = 0;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (int i = 0; i < int(palette.size()); ++i) {
        const long long d = distance(palette[i], colour);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Median cut: splits the box with the widest channel at its weighted median
// until there are `boxes` boxes, then takes each box's weighted mean.
std::vector<std::array<int, 3>> medianCut(std::vector<Sample> samples, int boxes)
{
    struct Box {
        std::size_t begin, end;
    };
    // Returns the largest max-minus-min range over the box's three channels and sets channel to
    // it; on a tie the earlier channel stays.
    const auto spread = [&](const Box& box, int& channel) {
        int widest = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, samples[i].rgb[c]);
                hi = std::max(hi, samples[i].rgb[c]);
            }
            if (hi - lo > widest) {
                widest = hi - lo;
                channel = c;
            }
        }
        return widest;
    };
    std::vector<Box> list = {{0, samples.size()}};
    while (int(list.size()) < boxes) {
        int pick = -1, channel = 0, widest = 0;
        for (int i = 0; i < int(list.size()); ++i) {
            int c = 0;
            // A box of one sample cannot split, so it scores 0 and is never picked.
            const int s = list[i].end - list[i].begin > 1 ? spread(list[i], c) : 0;
            if (s > widest) {
                widest = s;
                pick = i;
                channel = c;
            }
        }
        // Only single-sample boxes remain, so the list stays shorter than asked.
        if (pick < 0)
            break;
        Box box = list[pick];
        // Ties on the channel fall back to the whole colour, so the order, and with it the cut, is
        // the same on every run.
        std::sort(samples.begin() + box.begin, samples.begin() + box.end,
                  [&](const Sample& a, const Sample& b) {
                      return a.rgb[channel] != b.rgb[channel] ? a.rgb[channel] < b.rgb[channel]
                                                              : a.rgb < b.rgb;
                  });
        long long total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += samples[i].count;
        long long run = 0;
        // The loop stops before the last sample, so cut lies in begin+1..end-1 and both halves
        // keep a sample. For counts 5, 1, 1 the run is 5 after the first sample, twice that
        // reaches the total 7, and the box splits into {5} and {1, 1}.
        std::size_t cut = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            run += samples[i].count;
            cut = i + 1;
            if (2 * run >= total)
                break;
        }
        list[pick] = {box.begin, cut};
        list.push_back({cut, box.end});
    }
    std::vector<std::array<int, 3>> means;
    for (const Box& box : list) {
        std::array<long long, 3> sum{};
        long long n = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sum[c] += samples[i].rgb[c] * samples[i].count;
            n += samples[i].count;
        }
        // Adding n/2 before dividing rounds the weighted mean to the nearest integer; n is
        // positive because every box holds at least one sample.
        means.push_back({int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n)});
    }
    return means;
}

// A few rounds of k-means with the kept colour held fixed in entry 0. A cluster
// that empties or repeats another colour moves to the sample the palette serves
// worst, so that the palette keeps `colours` distinct entries.
void refine(std::vector<std::array<int, 3>>& palette, const std::vector<Sample>& samples)
{
    // Each round assigns every sample to its nearest entry, moves entries 1 onward to their
    // clusters' weighted means, then moves any empty or repeated entry.
    for (int round = 0; round < 12; ++round) {
        std::vector<std::array<long long, 3>> sums(palette.size(), {0, 0, 0});
        std::vector<long long> counts(palette.size(), 0);
        for (const Sample& s : samples) {
            const int i = nearest(palette, s.rgb);
            for (int c = 0; c < 3; ++c)
                sums[i][c] += s.rgb[c] * s.count;
            counts[i] += s.count;
        }
        // Starting at 1 leaves the kept colour where it is.
        for (std::size_t i = 1; i < palette.size(); ++i)
            if (counts[i] > 0)
                for (int c = 0; c < 3; ++c)
                    palette[i][c] = int((sums[i][c] + counts[i] / 2) / counts[i]);
        for (std::size_t i = 1; i < palette.size(); ++i) {
            // Compared against all earlier entries, the kept colour included.
            const bool repeated = std::find(palette.begin(), palette.begin() + i, palette[i]) != palette.begin() + i;
            if (counts[i] > 0 && !repeated)
                continue;
            const Sample* worst = nullptr;
            long long worstError = -1;
            for (const Sample& s : samples) {
                // Measured against the palette as it stands, with entries already moved this
                // round; a sample just taken has error 0, so a second move picks another sample.
                const long long error = distance(palette[nearest(palette, s.rgb)], s.rgb) * s.count;
                if (error > worstError) {
                    worstError = error;
                    worst = &s;
                }
            }
            palette[i] = worst->rgb;
        }
    }
}

} // namespace

IndexedImage quantise(const QImage& image, int colours, QRgb kept)
{
    // With full alpha ORed in below, the histogram counts each RGB triple once whatever its
    // transparency.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, long long> histogram;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[rgb.pixel(x, y) | 0xff000000u];

    // Given the same alpha as the histogram keys, so the comparison below matches them.
    const QRgb keptColour = kept | 0xff000000u;
    std::vector<Sample> samples, others;
    // samples feeds k-means and includes the kept colour if any pixel has it; others feeds the
    // median cut, which supplies the remaining colours - 1 entries.
    for (const auto& [colour, count] : histogram) {
        samples.push_back({channels(colour), count});
        if (colour != keptColour)
            others.push_back({channels(colour), count});
    }
    // The median cut needs at least one distinct colour for each box it makes.
    if (int(others.size()) < colours - 1)
        throw std::invalid_argument("the picture has fewer colours than its palette");

    // The kept colour is entry 0 even when no pixel has it.
    std::vector<std::array<int, 3>> palette = {channels(keptColour)};
    for (const auto& mean : medianCut(others, colours - 1))
        palette.push_back(mean);
    refine(palette, samples);

    IndexedImage result;
    result.width = rgb.width();
    result.height = rgb.height();
    for (const auto& entry : palette)
        result.palette.push_back(toRgb(entry));
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            result.pixels.push_back(static_cast<unsigned char>(nearest(palette, channels(rgb.pixel(x, y)))));
    return result;
}
