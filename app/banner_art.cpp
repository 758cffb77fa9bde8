/*
 * Paints the banner into a floating-point RGB canvas and returns it as bytes. glyph gives each
 * character as polylines on a 4 x 6 grid. text places and shears those lines into pixel segments,
 * then blends every pixel in the text's box by its distance to the nearest segment, which gives
 * soft edges. drawBanner first paints the gradient over every pixel, then blends rings, text and
 * an accent line on top.
 */
#include "app/banner_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

struct Point {
  double x, y;
};
using Stroke = std::vector<Point>;

// A stroke font on a grid 4 units wide and 6 high, y downwards.
std::vector<Stroke> ellipseStroke(double cx, double cy, double rx, double ry, double fromDeg, double toDeg) {
  Stroke s;
  const int steps = 40;
  for (int i = 0; i <= steps; ++i) {
    double a = (fromDeg + (toDeg - fromDeg) * i / steps) * M_PI / 180.0;
    s.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return {s};
}

// A character that is not listed, including space, gives no strokes and so draws nothing, though
// text still advances past it.
std::vector<Stroke> glyph(char c) {
  switch (c) {
    case 'A':
      return {{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}};
    case 'C':
      return ellipseStroke(2.1, 3, 2.1, 3, 50, 310);
    case 'E':
      return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    case 'F':
      return {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
    case 'I':
      return {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}};
    case 'K':
      return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 4}}, {{1.4, 2.8}, {4, 6}}};
    case 'L':
      return {{{0, 0}, {0, 6}, {4, 6}}};
    case 'M':
      return {{{0, 6}, {0, 0}, {2, 3.6}, {4, 0}, {4, 6}}};
    case 'N':
      return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    case 'O':
      return ellipseStroke(2, 3, 2, 3, 0, 360);
    case 'P':
      return {{{0, 6}, {0, 0}, {2.8, 0}, {3.7, 0.5}, {4, 1.5}, {3.7, 2.5}, {2.8, 3}, {0, 3}}};
    case 'R':
      return {{{0, 6}, {0, 0}, {2.8, 0}, {3.7, 0.5}, {4, 1.5}, {3.7, 2.5}, {2.8, 3}, {0, 3}},
              {{2.2, 3}, {4, 6}}};
    case 'S':
      return {{{4, 0.9}, {3.2, 0.15}, {2, 0}, {0.8, 0.15}, {0, 0.9}, {0, 2}, {0.8, 2.7}, {3.2, 3.3},
               {4, 4}, {4, 5.1}, {3.2, 5.85}, {2, 6}, {0.8, 5.85}, {0, 5.1}}};
    case 'T':
      return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'U':
      return {{{0, 0}, {0, 4.5}, {0.5, 5.6}, {2, 6}, {3.5, 5.6}, {4, 4.5}, {4, 0}}};
    case 'V':
      return {{{0, 0}, {2, 6}, {4, 0}}};
    case '1':
      return {{{0.8, 1.3}, {2.6, 0}, {2.6, 6}}};
    case '2':
      return {{{0, 1.3}, {0.6, 0.35}, {1.5, 0}, {2.6, 0}, {3.5, 0.4}, {4, 1.3}, {3.8, 2.3}, {3, 3.2},
               {0, 6}, {4, 6}}};
    case '8': {
      auto top = ellipseStroke(2, 1.45, 1.7, 1.45, 0, 360);
      auto bottom = ellipseStroke(2, 4.4, 2, 1.6, 0, 360);
      top.push_back(bottom[0]);
      return top;
    }
    case '.':
      // Two equal points make a zero-length segment, which measures as a point, so the full stop
      // draws as a round dot as wide as the weight.
      return {Stroke{Point{1, 5.8}, Point{1, 5.8}}};
    default:
      return {};
  }
}

// t is p's projection along ab, clamped to 0..1 so that points beyond an end measure to that end.
// When a and b coincide, len2 is 0 and t stays 0, giving the distance to a.
double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

struct Rgb {
  double r, g, b;
};

class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(kBannerWidth) * kBannerHeight) {}

  // set and get do no range check, so their coordinates must lie inside the picture. Only blend
  // clips.
  void set(int x, int y, Rgb c) { pixels_[static_cast<size_t>(y) * kBannerWidth + x] = c; }
  Rgb get(int x, int y) const { return pixels_[static_cast<size_t>(y) * kBannerWidth + x]; }
  // An alpha of zero or less changes nothing, and one above 1 counts as 1. With alpha 0.5, a red
  // of 20 under a colour of 255 becomes 137.5.
  void blend(int x, int y, Rgb c, double alpha) {
    if (x < 0 || y < 0 || x >= kBannerWidth || y >= kBannerHeight || alpha <= 0) return;
    alpha = std::min(alpha, 1.0);
    Rgb o = get(x, y);
    set(x, y, {o.r + (c.r - o.r) * alpha, o.g + (c.g - o.g) * alpha, o.b + (c.b - o.b) * alpha});
  }

  // Text in the stroke font: unit is the size of one grid unit in pixels, slant shears it.
  void text(const char* s, double left, double top, double unit, double weight, double slant, Rgb color,
            double alpha) {
    std::vector<std::pair<Point, Point>> segments;
    double x = left;
    for (const char* p = s; *p; ++p) {
      for (const Stroke& stroke : glyph(*p)) {
        for (size_t i = 0; i + 1 < stroke.size(); ++i) {
          auto place = [&](Point g) {
            // The shear grows with height: the baseline (y 6) stays put and the top moves right by
            // 6 * unit * slant, which is 9.36 pixels for the name at unit 13 and slant 0.12.
            return Point{x + g.x * unit + (6 - g.y) * unit * slant, top + g.y * unit};
          };
          segments.push_back({place(stroke[i]), place(stroke[i + 1])});
        }
      }
      // The advance is 3 units for a space, 2.2 for a full stop and 5.4 for anything else.
      x += (*p == ' ' ? 3.0 : *p == '.' ? 2.2 : 5.4) * unit;
    }
    const double half = weight / 2;
    // The box reaches past the last pen position by the largest shear, the weight and two more
    // pixels. blend drops whatever falls outside the picture.
    const int x0 = static_cast<int>(left - weight - 2);
    const int x1 = static_cast<int>(x + 6 * unit * slant + weight + 2);
    const int y0 = static_cast<int>(top - weight - 2);
    const int y1 = static_cast<int>(top + 6 * unit + weight + 2);
    for (int py = y0; py <= y1; ++py) {
      for (int px = x0; px <= x1; ++px) {
        double best = 1e9;
        for (const auto& [a, b] : segments) best = std::min(best, distanceToSegment({px + 0.5, py + 0.5}, a, b));
        // Coverage is full up to half - 0.5 pixels from the nearest segment and falls to none at
        // half + 0.5. With weight 11, a pixel 5.5 away gets 0.5.
        blend(px, py, color, alpha * std::clamp(half + 0.5 - best, 0.0, 1.0));
      }
    }
  }

  // Uses the same one-pixel ramp as text, measured from the circle, and visits every pixel of the
  // picture.
  void ring(double cx, double cy, double radius, double weight, Rgb color, double alpha) {
    for (int py = 0; py < kBannerHeight; ++py) {
      for (int px = 0; px < kBannerWidth; ++px) {
        const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
        blend(px, py, color, alpha * std::clamp(weight / 2 + 0.5 - std::fabs(d - radius), 0.0, 1.0));
      }
    }
  }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 3);
    for (const Rgb& c : pixels_) {
      for (double v : {c.r, c.g, c.b}) out.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))));
    }
    return out;
  }

 private:
  std::vector<Rgb> pixels_;
};

}  // namespace

std::vector<uint8_t> drawBanner() {
  Canvas canvas;
  // Deep blue at the left to teal at the right, a little lighter towards the top.
  for (int y = 0; y < kBannerHeight; ++y) {
    for (int x = 0; x < kBannerWidth; ++x) {
      // t goes from 0 at the left column to 1 at the right, and v from 1 at the top row to 0.75 at
      // the bottom. The top-left pixel becomes 20, 44, 98.
      const double t = static_cast<double>(x) / (kBannerWidth - 1);
      const double v = 1.0 - 0.25 * static_cast<double>(y) / (kBannerHeight - 1);
      canvas.set(x, y, {(14 + 10 * t) * v + 6, (38 + 92 * t) * v + 6, (88 + 56 * t) * v + 10});
    }
  }
  const Rgb white{255, 255, 255};
  const Rgb ice{170, 230, 240};
  const Rgb amber{255, 196, 64};
  // Rings at the right, partly outside the picture.
  canvas.ring(640, 40, 120, 2.0, white, 0.18);
  canvas.ring(640, 40, 90, 2.0, white, 0.14);
  canvas.ring(640, 40, 60, 2.0, white, 0.10);
  canvas.ring(700, 180, 70, 6.0, ice, 0.10);

  canvas.text("VK2M", 42, 26, 13.0, 11.0, 0.12, white, 1.0);
  canvas.text("FREE 1.8C", 48, 124, 4.2, 3.2, 0.0, amber, 1.0);
  canvas.text("COMPILER INSTALLATION", 48, 156, 2.5, 2.0, 0.0, ice, 0.95);
  // An accent line between the name and the edition.
  for (int x = 44; x < 420; ++x) {
    // fade falls from 1 at x 44 to 1/376 at x 419. Row 112 takes 0.8 of it and row 113 takes 0.5.
    const double fade = 1.0 - static_cast<double>(x - 44) / 376;
    canvas.blend(x, 112, ice, 0.8 * fade);
    canvas.blend(x, 113, ice, 0.5 * fade);
  }
  return canvas.bytes();
}
