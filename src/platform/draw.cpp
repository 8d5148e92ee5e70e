// Drawing primitives on the framebuffer: pixels, bars, lines, elliptical arcs and sectors. All
// of them clip to the screen, whatever coordinates they get.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace rw {

namespace {

// Radii beyond this are drawn at this size (keeps the ellipse arithmetic inside 64 bits).
constexpr int64_t kMaxRadius = 16383;
// Coordinates beyond this are first clipped in floating point (keeps line arithmetic exact).
constexpr int64_t kFarCoordinate = int64_t{1} << 20;

inline void plot(int64_t x, int64_t y, int colour) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
        screen.pixels[static_cast<size_t>(y * kScreenWidth + x)] =
            static_cast<uint8_t>(colour & 15);
    }
}

// Floor division for a positive divisor.
inline int64_t floor_div(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Liang-Barsky clip of a segment to a box around the screen; false when nothing is left.
bool clip_far_segment(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
    const double lo_x = -2, hi_x = kScreenWidth + 1, lo_y = -2, hi_y = kScreenHeight + 1;
    const double fx1 = static_cast<double>(x1), fy1 = static_cast<double>(y1);
    const double dx = static_cast<double>(x2) - fx1, dy = static_cast<double>(y2) - fy1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {fx1 - lo_x, hi_x - fx1, fy1 - lo_y, hi_y - fy1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    x1 = std::llround(fx1 + t0 * dx);
    y1 = std::llround(fy1 + t0 * dy);
    x2 = std::llround(fx1 + t1 * dx);
    y2 = std::llround(fy1 + t1 * dy);
    return true;
}

// A line with both end points; the same pixels whichever end comes first.
void draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour) {
    if (std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2), std::llabs(y2)}) >
        kFarCoordinate) {
        if (!clip_far_segment(x1, y1, x2, y2)) {
            return;
        }
    }
    const int64_t adx = std::llabs(x2 - x1);
    const int64_t ady = std::llabs(y2 - y1);
    const bool x_major = adx >= ady;
    // Step along the major axis from the end with the smaller major coordinate.
    if ((x_major && x1 > x2) || (!x_major && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t major = x_major ? adx : ady;
    const int64_t minor = x_major ? ady : adx;
    const int64_t m1 = x_major ? x1 : y1;  // major start
    const int64_t n1 = x_major ? y1 : x1;  // minor start
    const int64_t nsign = (x_major ? y2 - y1 : x2 - x1) < 0 ? -1 : 1;
    const int64_t limit = x_major ? kScreenWidth - 1 : kScreenHeight - 1;
    const int64_t i_from = std::max<int64_t>(0, -m1);
    const int64_t i_to = std::min<int64_t>(major, limit - m1);
    for (int64_t i = i_from; i <= i_to; ++i) {
        const int64_t step = major == 0 ? 0 : floor_div(2 * i * minor + major, 2 * major);
        const int64_t m = m1 + i;
        const int64_t n = n1 + nsign * step;
        if (x_major) {
            plot(m, n, colour);
        } else {
            plot(n, m, colour);
        }
    }
}

// Angle range of an arc: start in [0, 360), span in [0, 360]; 360 is the whole ellipse.
struct ArcRange {
    double start;
    double span;
    bool full;
};

ArcRange arc_range(int stangle, int endangle) {
    const int64_t diff = static_cast<int64_t>(endangle) - stangle;
    ArcRange range{};
    range.start = static_cast<double>(((static_cast<int64_t>(stangle) % 360) + 360) % 360);
    if (diff >= 360) {
        range.full = true;
        range.span = 360;
    } else {
        range.span = static_cast<double>(((diff % 360) + 360) % 360);
        range.full = false;
    }
    return range;
}

// The parameter angle (degrees, 0..360) of a point at (dx, dy) from the centre.
double point_angle(int64_t dx, int64_t dy, int64_t xr, int64_t yr) {
    double a = 0;
    if (xr == 0 || yr == 0) {
        a = std::atan2(static_cast<double>(-dy), static_cast<double>(dx));
    } else {
        a = std::atan2(static_cast<double>(-dy) * static_cast<double>(xr),
                       static_cast<double>(dx) * static_cast<double>(yr));
    }
    a = a * 180.0 / 3.14159265358979323846;
    return a < 0 ? a + 360 : a;
}

bool in_range(const ArcRange& range, double angle) {
    if (range.full) {
        return true;
    }
    constexpr double kEps = 1e-9;
    double d = angle - range.start;
    if (d < 0) {
        d += 360;
    }
    return d <= range.span + kEps || d >= 360 - kEps;
}

// Calls visit(dx, dy) for every pixel of the ellipse outline (midpoint algorithm, points of
// the four quadrants; some are visited twice).
template <typename Visit>
void ellipse_outline(int64_t a, int64_t b, Visit visit) {
    if (a == 0 || b == 0) {
        for (int64_t dx = -a; dx <= a; ++dx) {
            for (int64_t dy = -b; dy <= b; ++dy) {
                visit(dx, dy);
            }
        }
        return;
    }
    auto four = [&](int64_t x, int64_t y) {
        visit(x, y);
        visit(-x, y);
        visit(x, -y);
        visit(-x, -y);
    };
    const int64_t a2 = a * a;
    const int64_t b2 = b * b;
    int64_t x = 0;
    int64_t y = b;
    // Region 1: the slope is shallower than -1; decisions scaled by 4.
    int64_t p = 4 * b2 - 4 * a2 * b + a2;
    while (b2 * x < a2 * y) {
        four(x, y);
        ++x;
        if (p < 0) {
            p += 4 * (2 * b2 * x + b2);
        } else {
            --y;
            p += 4 * (2 * b2 * x - 2 * a2 * y + b2);
        }
    }
    // Region 2: steeper than -1, down to the x axis.
    p = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        four(x, y);
        --y;
        if (p > 0) {
            p += 4 * (-2 * a2 * y + a2);
        } else {
            ++x;
            p += 4 * (2 * b2 * x - 2 * a2 * y + a2);
        }
    }
}

int64_t clamp_radius(int r) {
    return std::clamp<int64_t>(std::llabs(static_cast<int64_t>(r)), 0, kMaxRadius);
}

// The point of the ellipse at a parameter angle, rounded to a pixel.
void arc_point(int64_t cx, int64_t cy, double degrees, int64_t xr, int64_t yr, int64_t* x,
               int64_t* y) {
    const double t = degrees * 3.14159265358979323846 / 180.0;
    *x = cx + std::llround(static_cast<double>(xr) * std::cos(t));
    *y = cy - std::llround(static_cast<double>(yr) * std::sin(t));
}

// An ellipse is visible only when its bounding box meets the screen.
bool touches_screen(int64_t cx, int64_t cy, int64_t xr, int64_t yr) {
    return cx + xr >= 0 && cx - xr < kScreenWidth && cy + yr >= 0 && cy - yr < kScreenHeight;
}

void draw_arc(int64_t cx, int64_t cy, const ArcRange& range, int64_t xr, int64_t yr, int colour) {
    if (!touches_screen(cx, cy, xr, yr)) {
        return;
    }
    ellipse_outline(xr, yr, [&](int64_t dx, int64_t dy) {
        const int64_t x = cx + dx;
        const int64_t y = cy + dy;
        if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
            return;
        }
        if (in_range(range, point_angle(dx, dy, xr, yr))) {
            plot(x, y, colour);
        }
    });
    if (!range.full) {
        int64_t x = 0;
        int64_t y = 0;
        arc_point(cx, cy, range.start, xr, yr, &x, &y);
        plot(x, y, colour);
        arc_point(cx, cy, range.start + range.span, xr, yr, &x, &y);
        plot(x, y, colour);
    }
}

}  // namespace

void cleardevice() {
    std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
    screen.cp_x = 0;
    screen.cp_y = 0;
    screen.changed = true;
}

void setcolor(int colour) {
    screen.colour = colour & 15;
}

int getcolor() {
    return screen.colour;
}

void setfillstyle(int pattern, int colour) {
    screen.fill_pattern = pattern;
    screen.fill_colour = colour & 15;
}

void putpixel(int x, int y, int colour) {
    plot(x, y, colour);
    screen.changed = true;
}

int getpixel(int x, int y) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
        return 0;
    }
    return screen.pixels[static_cast<size_t>(y) * kScreenWidth + x];
}

void bar(int x1, int y1, int x2, int y2) {
    const int left = std::max(0, std::min(x1, x2));
    const int right = std::min(kScreenWidth - 1, std::max(x1, x2));
    const int top = std::max(0, std::min(y1, y2));
    const int bottom = std::min(kScreenHeight - 1, std::max(y1, y2));
    const uint8_t colour =
        static_cast<uint8_t>(screen.fill_pattern == EMPTY_FILL ? 0 : screen.fill_colour);
    for (int y = top; y <= bottom; ++y) {
        uint8_t* row = screen.pixels.data() + static_cast<size_t>(y) * kScreenWidth;
        for (int x = left; x <= right; ++x) {
            row[x] = colour;
        }
    }
    screen.changed = true;
}

void line(int x1, int y1, int x2, int y2) {
    draw_line(x1, y1, x2, y2, screen.colour);
    screen.changed = true;
}

void moveto(int x, int y) {
    screen.cp_x = x;
    screen.cp_y = y;
}

void lineto(int x, int y) {
    draw_line(screen.cp_x, screen.cp_y, x, y, screen.colour);
    screen.cp_x = x;
    screen.cp_y = y;
    screen.changed = true;
}

int getx() {
    return screen.cp_x;
}

int gety() {
    return screen.cp_y;
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    draw_arc(x, y, arc_range(stangle, endangle), clamp_radius(xradius), clamp_radius(yradius),
             screen.colour);
    screen.changed = true;
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    const int64_t cx = x;
    const int64_t cy = y;
    const int64_t xr = clamp_radius(xradius);
    const int64_t yr = clamp_radius(yradius);
    const ArcRange range = arc_range(stangle, endangle);
    screen.changed = true;
    if (!touches_screen(cx, cy, xr, yr)) {
        return;
    }
    // Row extents of the outline, then every pixel between them whose angle is in the range.
    std::vector<int64_t> left(static_cast<size_t>(2 * yr + 1), 0);
    std::vector<int64_t> right(static_cast<size_t>(2 * yr + 1), -1);
    ellipse_outline(xr, yr, [&](int64_t dx, int64_t dy) {
        const size_t row = static_cast<size_t>(dy + yr);
        if (right[row] < left[row]) {
            left[row] = dx;
            right[row] = dx;
        } else {
            left[row] = std::min(left[row], dx);
            right[row] = std::max(right[row], dx);
        }
    });
    const uint8_t fill =
        static_cast<uint8_t>(screen.fill_pattern == EMPTY_FILL ? 0 : screen.fill_colour);
    const int64_t dy_from = std::max(-yr, -cy);
    const int64_t dy_to = std::min(yr, kScreenHeight - 1 - cy);
    for (int64_t dy = dy_from; dy <= dy_to; ++dy) {
        const size_t row = static_cast<size_t>(dy + yr);
        const int64_t dx_from = std::max(left[row], -cx);
        const int64_t dx_to = std::min(right[row], kScreenWidth - 1 - cx);
        for (int64_t dx = dx_from; dx <= dx_to; ++dx) {
            if ((dx == 0 && dy == 0) || in_range(range, point_angle(dx, dy, xr, yr))) {
                plot(cx + dx, cy + dy, fill);
            }
        }
    }
    // Outline in the drawing colour: the arc and, unless it is whole, the two radii.
    draw_arc(cx, cy, range, xr, yr, screen.colour);
    if (!range.full) {
        int64_t ex = 0;
        int64_t ey = 0;
        arc_point(cx, cy, range.start, xr, yr, &ex, &ey);
        draw_line(cx, cy, ex, ey, screen.colour);
        arc_point(cx, cy, range.start + range.span, xr, yr, &ex, &ey);
        draw_line(cx, cy, ex, ey, screen.colour);
    }
}

}  // namespace rw
