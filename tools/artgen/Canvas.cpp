/*
 * Software rasteriser that fills shapes, given as signed-distance functions where negative means
 * inside, into a premultiplied RGBA buffer of doubles. Fill scans a bounding box. It skips or
 * fully paints pixels whose centre lies far from the edge and samples the remaining pixels on a 4
 * by 4 grid to get their coverage. BlendPixel then composites the paint colour source-over at that
 * coverage. Draw composites another canvas, Crop copies a region out, and ToRgba8 un-premultiplies
 * the result into 8-bit bytes. The colour helpers build and interpolate straight,
 * non-premultiplied colours.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
// Subsamples per pixel side: 16 samples, each with a one-subsample soft edge.
constexpr int kSamples = 4;

// Half a pixel's diagonal plus the soft edge of one subsample.
constexpr double kWhollyOutside = 0.7072 + 0.5 / kSamples;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

Colour Hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Interpolates all four straight channels linearly; t is clamped, so a t of 1.5 returns exactly
// to.
Colour Mix(Colour from, Colour to, double t) {
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour WithAlpha(Colour c, double alpha) {
    c.a = alpha;
    return c;
}

// The buffer starts all zero, which is fully transparent; the size_t cast makes width times height
// times 4 compute in size_t rather than int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width) * height * 4, 0.0) {}

// The default bounds are the whole canvas, so every pixel's distance is evaluated.
void Canvas::Fill(const Distance& shape, const Paint& paint) {
    Fill(shape, paint, Box{0.0, 0.0, double(width_), double(height_)});
}

void Canvas::Fill(const Distance& shape, Colour colour, Box bounds) {
    Fill(
        shape, [colour](double, double) { return colour; }, bounds);
}

void Canvas::Fill(const Distance& shape, Colour colour) {
    Fill(shape, [colour](double, double) { return colour; });
}

// The bounds grow by one pixel on each side and are clipped to the canvas, so soft edges just
// outside a shape's box are still sampled; a left bound of 10.3 gives x0 = 9.
void Canvas::Fill(const Distance& shape, const Paint& paint, Box bounds) {
    const int x0 = std::max(0, int(std::floor(bounds.left)) - 1);
    const int y0 = std::max(0, int(std::floor(bounds.top)) - 1);
    const int x1 = std::min(width_, int(std::ceil(bounds.right)) + 1);
    const int y1 = std::min(height_, int(std::ceil(bounds.bottom)) + 1);
    constexpr double step = 1.0 / kSamples;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Every shape's distance changes by at most one per pixel, so a pixel whose centre
            // lies far enough out or in is wholly outside or inside.
            const double centre = shape(x + 0.5, y + 0.5);
            // kWhollyOutside is about 0.832. A subsample lies at most about 0.53 from the centre,
            // so beyond this distance no subsample falls below 0.125 and the pixel gets no
            // coverage. Below -0.832 every subsample is fully covered, so one full blend replaces
            // 16 samples.
            if (centre > kWhollyOutside) continue;
            if (centre < -kWhollyOutside) {
                BlendPixel(x, y, paint(x + 0.5, y + 0.5), 1.0);
                continue;
            }
            double coverage = 0.0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double d = shape(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
                    // Each sample ramps linearly across one subsample width: d = 0 gives 0.5, d =
                    // -0.125 gives 1 and d = 0.125 gives 0.
                    coverage += Clamp01(0.5 - d * kSamples);
                }
            }
            // This averages the 16 samples; a coverage of zero skips the blend, so paint is never
            // called for that pixel.
            coverage /= kSamples * kSamples;
            if (coverage > 0.0) BlendPixel(x, y, paint(x + 0.5, y + 0.5), coverage);
        }
    }
}

// Source-over into premultiplied storage, where alpha is colour alpha times coverage, both
// clamped. Out-of-range pixels are ignored, so callers may pass any coordinate. For example, alpha
// 0.6 at coverage 0.5 gives a = 0.3 and keeps 70% of what was there.
void Canvas::BlendPixel(int x, int y, Colour colour, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const double a = Clamp01(colour.a) * Clamp01(coverage);
    double* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = colour.r * a + p[0] * (1.0 - a);
    p[1] = colour.g * a + p[1] * (1.0 - a);
    p[2] = colour.b * a + p[2] * (1.0 - a);
    p[3] = a + p[3] * (1.0 - a);
}

// Composites a premultiplied canvas at an integer offset and skips pixels that fall outside; only
// the source alpha scales the destination, because the source channels already carry their alpha.
void Canvas::Draw(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        for (int sx = 0; sx < source.width_; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            const double* s = &source.premultiplied_[(static_cast<std::size_t>(sy) * source.width_ + sx) * 4];
            double* d = &premultiplied_[(static_cast<std::size_t>(dy) * width_ + dx) * 4];
            for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * (1.0 - s[3]);
        }
    }
}

// Any part of the requested region that lies outside this canvas stays transparent in the result,
// so a crop may overhang the edges.
Canvas Canvas::Crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int sx = x + column, sy = y + row;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
            for (int k = 0; k < 4; ++k)
                out.premultiplied_[(static_cast<std::size_t>(row) * width + column) * 4 + k] =
                    premultiplied_[(static_cast<std::size_t>(sy) * width_ + sx) * 4 + k];
        }
    }
    return out;
}

// Divides each colour channel by alpha to return to straight colour; a pixel whose alpha rounds to
// byte 0 is never divided, which also avoids dividing by a near-zero alpha.
std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(premultiplied_.size());
    for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
        const double a = Clamp01(premultiplied_[i + 3]);
        const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0)); };
        const std::uint8_t alpha = byte(a);
        if (alpha == 0) continue;  // fully transparent pixels stay 0, 0, 0, 0
        for (int c = 0; c < 3; ++c) out[i + c] = byte(premultiplied_[i + c] / a);
        out[i + 3] = alpha;
    }
    return out;
}

}  // namespace artgen
