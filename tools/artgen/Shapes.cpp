/*
 * Shapes here are signed distance closures: a Distance takes a point and returns how far it lies
 * from the shape's edge, negative inside and positive outside, which a canvas can use to fill and
 * antialias. Primitives are built from a few numbers, combined by taking maxima in Intersect and
 * Subtract, and softened by scaling; a Paint maps a point to a colour. Angles are in degrees,
 * clockwise from straight up, with y growing downward.
 */
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Projects the point onto the segment with t clamped to 0-1, so points past either end measure to
// that end, and a zero-length segment measures to its start. For (5, 3) and the segment (0,
// 0)-(10, 0), t is 0.5 and the result is 3.
double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0.0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}
}  // namespace

// 0 degrees gives the point straight above the centre and 90 the point to its right.
void PointAt(double cx, double cy, double radius, double degrees, double& x, double& y) {
    x = cx + radius * std::sin(Radians(degrees));
    y = cy - radius * std::cos(Radians(degrees));
}

Distance Circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; };
}

// Shrinks the half sizes by the radius and adds the rounding back by subtracting it; for (0, 0,
// 10, 10) with radius 2, the centre (5, 5) gives qx = qy = -3 and a distance of -5.
Distance RoundRect(double left, double top, double right, double bottom, double radius) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    return [=](double x, double y) {
        const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

// Width is the full stroke thickness, so width 1 draws a line one pixel across.
Distance Capsule(double x0, double y0, double x1, double y1, double width) {
    return [=](double x, double y) { return SegmentDistance(x, y, x0, y0, x1, y1) - width / 2; };
}

Distance Arc(double cx, double cy, double radius, double width, double fromDegrees, double toDegrees) {
    double ax, ay, bx, by;
    PointAt(cx, cy, radius, fromDegrees, ax, ay);
    PointAt(cx, cy, radius, toDegrees, bx, by);
    return [=](double x, double y) {
        // Same convention as PointAt, giving -180 to 180; the plus and minus 360 checks let a
        // sweep such as 135 to 225 cross that seam.
        const double angle = std::atan2(x - cx, cy - y) * 180.0 / std::numbers::pi;
        const bool inside = (angle >= fromDegrees && angle <= toDegrees) ||
                            (angle + 360.0 >= fromDegrees && angle + 360.0 <= toDegrees) ||
                            (angle - 360.0 >= fromDegrees && angle - 360.0 <= toDegrees);
        if (inside) return std::abs(std::hypot(x - cx, y - cy) - radius) - width / 2;
        // Outside the sweep, the distance to the nearer end point gives the arc round caps.
        return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by)) - width / 2;
    };
}

Distance Triangle(double x0, double y0, double x1, double y1, double x2, double y2) {
    // Orientation-independent: negative inside when all three edge half-planes agree.
    const double area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    const double sign = area < 0 ? -1.0 : 1.0;
    return [=](double x, double y) {
        const double edges[3][4] = {{x0, y0, x1, y1}, {x1, y1, x2, y2}, {x2, y2, x0, y0}};
        double nearest = 1e9;
        bool inside = true;
        for (const auto& e : edges) {
            nearest = std::min(nearest, SegmentDistance(x, y, e[0], e[1], e[2], e[3]));
            const double cross = (e[2] - e[0]) * (y - e[1]) - (e[3] - e[1]) * (x - e[0]);
            if (cross * sign < 0) inside = false;
        }
        return inside ? -nearest : nearest;
    };
}

Distance Intersect(Distance a, Distance b) {
    return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

Distance Subtract(Distance a, Distance b) {
    return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

Distance Soften(Distance shape, double softness) {
    // The canvas resolves an edge over a quarter pixel; scaling the distance widens it.
    return [=](double x, double y) { return shape(x, y) / (softness * 4.0); };
}

Paint VerticalGradient(double top, Colour topColour, double bottom, Colour bottomColour) {
    // The fraction is not clamped here, so rows above top or below bottom give values outside 0-1.
    return [=](double, double y) { return Mix(topColour, bottomColour, (y - top) / (bottom - top)); };
}

Paint Solid(Colour colour) {
    return [=](double, double) { return colour; };
}

}  // namespace artgen
