// Draws the window's background picture and icon into a folder: draw_assets ui/assets writes
// hintergrund.bmp (the layout's picture size, 24 bits per pixel) and druckfeder.ico (32 x 32, 256
// colours). The build uses the committed files; run the target draw_assets by hand after changing
// the drawing, and its test checks that the committed files are what it draws.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "ui/window_layout.hpp"

namespace {

// Subpixels per pixel along each axis; the greys of the smoothed edges come from counting them.
constexpr int sub = 4;

struct Point {
  double x;
  double y;
};

// A black-on-white drawing in pixel coordinates, kept at subpixel resolution.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width),
        height_(height),
        ink_(static_cast<std::size_t>(width * sub * height * sub)) {}

  // Sets (or with ink false, clears) every subpixel whose centre satisfies the predicate,
  // within the given pixel bounds.
  void paint(double x0, double y0, double x1, double y1, const std::function<bool(Point)>& inside,
             bool ink = true) {
    int sx0 = std::max(0, static_cast<int>(std::floor(x0 * sub)) - 1);
    int sy0 = std::max(0, static_cast<int>(std::floor(y0 * sub)) - 1);
    int sx1 = std::min(width_ * sub - 1, static_cast<int>(std::ceil(x1 * sub)) + 1);
    int sy1 = std::min(height_ * sub - 1, static_cast<int>(std::ceil(y1 * sub)) + 1);
    for (int sy = sy0; sy <= sy1; ++sy) {
      for (int sx = sx0; sx <= sx1; ++sx) {
        Point p{(sx + 0.5) / sub, (sy + 0.5) / sub};
        if (inside(p))
          at(sx, sy) = ink ? 1 : 0;
      }
    }
  }

  std::uint8_t& at(int sx, int sy) {
    return ink_[static_cast<std::size_t>(sy * width_ * sub + sx)];
  }

  // The grey of one pixel: 255 white, 0 black.
  std::uint8_t grey(int x, int y) {
    int count = 0;
    for (int dy = 0; dy < sub; ++dy)
      for (int dx = 0; dx < sub; ++dx)
        count += at(x * sub + dx, y * sub + dy);
    return static_cast<std::uint8_t>(255 - (255 * count + sub * sub / 2) / (sub * sub));
  }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> ink_;
};

double distanceToSegment(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length2 = dx * dx + dy * dy;
  double t =
      length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

void line(Canvas& c, Point a, Point b, double width) {
  double h = width / 2 + 1;
  c.paint(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
          std::max(a.y, b.y) + h, [&](Point p) { return distanceToSegment(p, a, b) <= width / 2; });
}

void polyline(Canvas& c, const std::vector<Point>& points, double width) {
  for (std::size_t i = 1; i < points.size(); ++i)
    line(c, points[i - 1], points[i], width);
}

double cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

void triangle(Canvas& c, Point a, Point b, Point d) {
  c.paint(std::min({a.x, b.x, d.x}), std::min({a.y, b.y, d.y}), std::max({a.x, b.x, d.x}),
          std::max({a.y, b.y, d.y}), [&](Point p) {
            double s1 = cross(a, b, p), s2 = cross(b, d, p), s3 = cross(d, a, p);
            return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
          });
}

// A filled arrowhead whose tip touches the given point, pointing along (dx, dy).
void arrowhead(Canvas& c, Point tip, double dx, double dy) {
  constexpr double length = 10, halfWidth = 1.9;
  double n = std::hypot(dx, dy);
  dx /= n;
  dy /= n;
  Point base{tip.x - dx * length, tip.y - dy * length};
  triangle(c, tip, {base.x - dy * halfWidth, base.y + dx * halfWidth},
           {base.x + dy * halfWidth, base.y - dx * halfWidth});
}

constexpr double thick = 1.7;  // visible outlines
constexpr double thin = 0.85;  // centre, extension, dimension and hatching lines

// --- The spring -------------------------------------------------------------------------------

// A closed-and-ground helical compression spring seen from the side, rendered as the union of
// balls along its wire with a depth buffer; its lines are the outline and the edges where one
// part of the wire hides another.
struct Spring {
  double axisY = 175;
  double meanRadius = 64;
  double wireRadius = 13;
  double left = 132;
  double right = 448;
  double turns = 8.5;
  double closedPitch = 26;  // the end turns lie wire on wire
  double openPitch = 0;     // solved for the free length
  double startX = 0;

  double weight(double u) const {
    auto smooth = [](double a, double b, double v) {
      double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
      return t * t * (3 - 2 * t);
    };
    return smooth(0.55, 1.35, u) * (1 - smooth(turns - 1.35, turns - 0.55, u));
  }

  // Axial place of the wire's centre after u turns.
  double axial(double u) const {
    constexpr int steps = 400;
    double x = startX, du = u / steps;
    for (int i = 0; i < steps; ++i) {
      double w = weight((i + 0.5) * du);
      x += (closedPitch + (openPitch - closedPitch) * w) * du;
    }
    return x;
  }

  void solve() {
    // The end turns run on past the ground faces, so that each face cuts the wire at the top
    // and at the bottom of its end turn and shows as one straight line.
    startX = left - 6;
    double target = right + 6;
    openPitch = closedPitch;
    double at1 = axial(turns);
    openPitch = closedPitch + 10;
    double at2 = axial(turns);
    openPitch = closedPitch + 10 * (target - at1) / (at2 - at1);
  }
};

void drawSpring(Canvas& c, const Spring& s, std::vector<double>& topsX) {
  int sx0 = static_cast<int>(s.left * sub);
  int sx1 = static_cast<int>(s.right * sub);
  int sy0 = static_cast<int>((s.axisY - s.meanRadius - s.wireRadius - 2) * sub);
  int sy1 = static_cast<int>((s.axisY + s.meanRadius + s.wireRadius + 2) * sub);
  int w = sx1 - sx0, h = sy1 - sy0;
  std::vector<double> depth(static_cast<std::size_t>(w * h), -1e9);
  std::vector<double> param(static_cast<std::size_t>(w * h), -1);

  // Sample the centre line finely and splat each ball into the depth buffer.
  int samples = static_cast<int>(s.turns * 720);
  double x = s.startX, du = s.turns / samples;
  double r = s.wireRadius * sub;
  for (int i = 0; i <= samples; ++i) {
    double u = i * du;
    if (i > 0)
      x += (s.closedPitch + (s.openPitch - s.closedPitch) * s.weight(u - du / 2)) * du;
    double angle = 2 * std::numbers::pi * u;
    double cx = x * sub - sx0;
    double cy = (s.axisY - s.meanRadius * std::cos(angle)) * sub - sy0;
    double cz = s.meanRadius * std::sin(angle) * sub;
    for (int py = std::max(0, static_cast<int>(cy - r));
         py <= std::min(h - 1, static_cast<int>(cy + r)); ++py) {
      for (int px = std::max(0, static_cast<int>(cx - r));
           px <= std::min(w - 1, static_cast<int>(cx + r)); ++px) {
        double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
        double d2 = r * r - dx * dx - dy * dy;
        if (d2 < 0)
          continue;
        double z = cz + std::sqrt(d2);
        std::size_t k = static_cast<std::size_t>(py * w + px);
        if (z > depth[k]) {
          depth[k] = z;
          param[k] = u;
        }
      }
    }
    double frac = u - std::floor(u);
    if (i > 0 && (frac < du / 2 || frac > 1 - du / 2))
      topsX.push_back(x);
  }

  // A subpixel is ink when it lies on the wire and, within the line's half width, a neighbour
  // is off the wire or belongs to a part of the wire in front of it.
  int reach = static_cast<int>(std::lround(thick * sub / 2));
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      std::size_t k = static_cast<std::size_t>(py * w + px);
      if (param[k] < 0)
        continue;
      bool edge = false;
      for (int dy = -reach; dy <= reach && !edge; ++dy) {
        for (int dx = -reach; dx <= reach && !edge; ++dx) {
          if (dx * dx + dy * dy > reach * reach)
            continue;
          int qx = px + dx, qy = py + dy;
          if (qx < 0 || qy < 0 || qx >= w || qy >= h) {
            edge = true;
            continue;
          }
          std::size_t q = static_cast<std::size_t>(qy * w + qx);
          if (param[q] < 0)
            edge = true;
          else if (std::abs(param[q] - param[k]) > 0.2 && depth[q] > depth[k])
            edge = true;
        }
      }
      if (edge)
        c.at(sx0 + px, sy0 + py) = 1;
    }
  }
}

// --- Lettering --------------------------------------------------------------------------------

// A stroke face after ISO 3098: cap height 10 units, x-height 7, descender 3, slanted 15°.
struct Glyph {
  double width;
  std::vector<std::vector<Point>> strokes;
};

std::vector<Point> arc(double cx, double cy, double rx, double ry, double from, double to) {
  std::vector<Point> points;
  int steps = std::max(8, static_cast<int>(std::abs(to - from) / 8));
  for (int i = 0; i <= steps; ++i) {
    double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

std::vector<Point> join(std::vector<Point> a, const std::vector<Point>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::map<std::string, Glyph>& face() {
  static const std::map<std::string, Glyph> glyphs = [] {
    std::map<std::string, Glyph> g;
    g["D"] = {6,
              {join(join({{0, 0}, {0, 10}, {2.5, 10}}, arc(2.5, 6.5, 3.5, 3.5, 90, 0)),
                    join(arc(2.5, 3.5, 3.5, 3.5, 0, -90), {{0, 0}}))}};
    g["L"] = {5.5, {{{0, 10}, {0, 0}, {5.5, 0}}}};
    g["r"] = {4, {{{0, 0}, {0, 7}}, arc(3.2, 3.8, 3.2, 3.2, 180, 80)}};
    g["a"] = {5.5, {arc(2.75, 3.5, 2.75, 3.5, 0, 360), {{5.5, 7}, {5.5, 0}}}};
    g["ä"] = {5.5,
              {arc(2.75, 3.5, 2.75, 3.5, 0, 360),
               {{5.5, 7}, {5.5, 0}},
               {{1.6, 9}, {1.6, 9.6}},
               {{3.9, 9}, {3.9, 9.6}}}};
    g["h"] = {5.5, {{{0, 0}, {0, 10}}, join(arc(2.75, 4.25, 2.75, 2.75, 180, 0), {{5.5, 0}})}};
    g["n"] = {5.5, {{{0, 0}, {0, 7}}, join(arc(2.75, 4.25, 2.75, 2.75, 180, 0), {{5.5, 0}})}};
    g["m"] = {8,
              {{{0, 0}, {0, 7}},
               join(arc(2, 5, 2, 2, 180, 0), {{4, 0}}),
               join(arc(6, 5, 2, 2, 180, 0), {{8, 0}})}};
    g["t"] = {
        3.5,
        {join({{1.2, 10}, {1.2, 1.5}}, arc(2.7, 1.5, 1.5, 1.5, 180, 290)), {{0, 7}, {3.5, 7}}}};
    g["i"] = {0, {{{0, 0}, {0, 7}}, {{0, 9.2}, {0, 9.8}}}};
    g["l"] = {0, {{{0, 0}, {0, 10}}}};
    g["g"] = {5.5,
              {arc(2.75, 3.5, 2.75, 3.5, 0, 360),
               join({{5.5, 7}, {5.5, -0.5}}, arc(2.75, -0.5, 2.75, 2.5, 0, -150))}};
    g["e"] = {5.5, {join({{0.1, 3.5}, {5.5, 3.5}}, arc(2.75, 3.5, 2.75, 3.5, 0, 310))}};
    g["-"] = {4, {{{0, 4}, {4, 4}}}};
    g["."] = {0, {{{0, 0}, {0, 0.5}}}};
    g[" "] = {2, {}};
    g["Ø"] = {7, {arc(3.5, 5, 3.5, 5, 0, 360), {{-0.8, -1}, {7.8, 11}}}};
    return g;
  }();
  return glyphs;
}

std::vector<std::string> characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = (static_cast<unsigned char>(utf8[i]) & 0x80) == 0 ? 1 : 2;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// Lays the text out in units (x along the baseline, y up); gives its strokes and extent.
std::vector<std::vector<Point>> layout(const std::string& text, double& minX, double& maxX,
                                       double& minY, double& maxY) {
  constexpr double gap = 2.6;
  const double slant = std::tan(15 * std::numbers::pi / 180);
  std::vector<std::vector<Point>> strokes;
  double pen = 0;
  minX = minY = 1e9;
  maxX = maxY = -1e9;
  for (const std::string& ch : characters(text)) {
    const Glyph& glyph = face().at(ch);
    for (const auto& stroke : glyph.strokes) {
      std::vector<Point> placed;
      for (Point p : stroke) {
        Point q{pen + p.x + p.y * slant, p.y};
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
        placed.push_back(q);
      }
      strokes.push_back(placed);
    }
    pen += glyph.width + gap;
  }
  return strokes;
}

// Letters the text so that its strokes fill the given box; vertical text reads bottom to top.
void letter(Canvas& c, const std::string& text, double left, double top, double right,
            double bottom, bool vertical) {
  double minX, maxX, minY, maxY;
  auto strokes = layout(text, minX, maxX, minY, maxY);
  constexpr double pen = 1.25;
  double along = (vertical ? bottom - top : right - left) - pen;
  double across = (vertical ? right - left : bottom - top) - pen;
  double scale = std::min(along / (maxX - minX), across / (maxY - minY));
  double offsetAlong = (along - (maxX - minX) * scale) / 2 + pen / 2;
  double offsetAcross = (across - (maxY - minY) * scale) / 2 + pen / 2;
  for (const auto& stroke : strokes) {
    std::vector<Point> points;
    for (Point p : stroke) {
      double a = offsetAlong + (p.x - minX) * scale;
      double b = offsetAcross + (maxY - p.y) * scale;  // from the top of the text, downwards
      points.push_back(vertical ? Point{left + b, bottom - a} : Point{left + a, top + b});
    }
    polyline(c, points, pen);
  }
}

// --- The picture ------------------------------------------------------------------------------

void drawPicture(Canvas& c) {
  Spring spring;
  spring.solve();
  std::vector<double> tops;
  drawSpring(c, spring, tops);

  // 2: the centre line, dash-dot along the axis.
  constexpr double axis = 173;
  for (double x = 126; x < 457;) {
    double end = std::min(457.0, x + 20);
    line(c, {x, axis}, {end, axis}, thin);
    double dot = end + 3.5;
    if (dot + 1 < 457)
      line(c, {dot, axis}, {dot + 1, axis}, thin);
    x = dot + 4.5;
  }

  // 3: the wire's cross-section at the top of the fourth coil, with its diameter.
  double sectionX = *std::min_element(tops.begin(), tops.end(), [](double a, double b) {
    return std::abs(a - 277) < std::abs(b - 277);
  });
  double sectionY = spring.axisY - spring.meanRadius;
  double r = spring.wireRadius;
  c.paint(
      sectionX - r - 2, sectionY - r - 2, sectionX + r + 2, sectionY + r + 2,
      [&](Point p) { return std::hypot(p.x - sectionX, p.y - sectionY) < r + 1.5; }, false);
  c.paint(sectionX - r - 1, sectionY - r - 1, sectionX + r + 1, sectionY + r + 1, [&](Point p) {
    double d = std::hypot(p.x - sectionX, p.y - sectionY);
    if (std::abs(d - r) <= thick / 2)
      return true;
    if (d >= r)
      return false;
    double diagonal = std::fmod(p.x - p.y + 1000, 4.5);
    return diagonal < thin;
  });
  double leftSide = sectionX - r, rightSide = sectionX + r;
  constexpr double wireDimension = 68;
  line(c, {leftSide, sectionY - 2}, {leftSide, wireDimension - 5}, thin);
  line(c, {rightSide, sectionY - 2}, {rightSide, wireDimension - 5}, thin);
  line(c, {leftSide - 18, wireDimension}, {396, wireDimension}, thin);
  arrowhead(c, {leftSide, wireDimension}, 1, 0);
  arrowhead(c, {rightSide, wireDimension}, -1, 0);
  letter(c, "Draht-Ø", 306, 44, 394, 64, false);

  // 4: the mean diameter, between the wire's centres at the top and bottom of the left end.
  double upper = spring.axisY - spring.meanRadius;
  double lower = spring.axisY + spring.meanRadius;
  constexpr double meanDimension = 57;
  line(c, {spring.left + 4, upper}, {meanDimension - 5, upper}, thin);
  line(c, {spring.left + 4, lower}, {meanDimension - 5, lower}, thin);
  line(c, {meanDimension, upper}, {meanDimension, lower}, thin);
  arrowhead(c, {meanDimension, upper}, 0, -1);
  arrowhead(c, {meanDimension, lower}, 0, 1);
  letter(c, "mittl. Ø", 32, 134, 51, 215, true);

  // 5: the free length, between the end faces continued downwards.
  constexpr double lengthDimension = 376;
  double below = spring.axisY + spring.meanRadius + spring.wireRadius + 4;
  line(c, {spring.left, below}, {spring.left, lengthDimension + 6}, thin);
  line(c, {spring.right, below}, {spring.right, lengthDimension + 6}, thin);
  line(c, {spring.left, lengthDimension}, {spring.right, lengthDimension}, thin);
  arrowhead(c, {spring.left, lengthDimension}, -1, 0);
  arrowhead(c, {spring.right, lengthDimension}, 1, 0);
  letter(c, "Länge", 259, 355, 316, 371, false);
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void put32(std::vector<std::uint8_t>& out, unsigned v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// The 40-byte header that both files share.
void infoHeader(std::vector<std::uint8_t>& out, int width, int height, int bits,
                unsigned imageSize) {
  put32(out, 40);
  put32(out, static_cast<unsigned>(width));
  put32(out, static_cast<unsigned>(height));
  put16(out, 1);
  put16(out, static_cast<unsigned>(bits));
  put32(out, 0);  // uncompressed
  put32(out, imageSize);
  put32(out, 3780);  // 96 dpi
  put32(out, 3780);
  put32(out, 0);
  put32(out, 0);
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

std::vector<std::uint8_t> bitmap(Canvas& c) {
  unsigned stride = (static_cast<unsigned>(c.width()) * 3 + 3) & ~3u;
  unsigned imageSize = stride * static_cast<unsigned>(c.height());
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, 14 + 40 + imageSize);
  put32(out, 0);
  put32(out, 14 + 40);
  infoHeader(out, c.width(), c.height(), 24, imageSize);
  for (int y = c.height() - 1; y >= 0; --y) {
    for (int x = 0; x < c.width(); ++x) {
      std::uint8_t g = c.grey(x, y);
      out.insert(out.end(), {g, g, g});
    }
    for (unsigned pad = static_cast<unsigned>(c.width()) * 3; pad < stride; ++pad)
      out.push_back(0);
  }
  return out;
}

// --- The icon ---------------------------------------------------------------------------------

enum : std::uint8_t { black = 0, white = 1, red = 2 };

std::array<std::array<std::uint8_t, 32>, 32> iconPixels() {
  std::array<std::array<std::uint8_t, 32>, 32> px{};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      std::uint8_t v = white;
      if (x < 24) {
        bool frame = x == 0 || x == 23 || y == 0 || y == 31;
        bool cup = x >= 3 && x <= 20 && y >= 15 && y <= 27;
        bool hollow = x >= 6 && x <= 17 && y >= 15 && y <= 21;
        double dx = x + 0.5 - 12, dy = y + 0.5 - 13;
        bool disc = dx * dx + dy * dy <= 6.2 * 6.2;
        if (frame || (cup && !hollow))
          v = black;
        else if (disc)
          v = red;
      } else if (x == 25) {
        v = black;
      }
      px[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = v;
    }
  }
  return px;
}

std::vector<std::uint8_t> icon() {
  constexpr unsigned pixels = 32 * 32, mask = 32 * 4, palette = 256 * 4;
  constexpr unsigned resource = 40 + palette + pixels + mask;
  std::vector<std::uint8_t> out;
  put16(out, 0);
  put16(out, 1);                          // an icon
  put16(out, 1);                          // one image
  out.insert(out.end(), {32, 32, 0, 0});  // 0 colours in the entry means 256
  put16(out, 1);
  put16(out, 8);
  put32(out, resource);
  put32(out, 6 + 16);
  infoHeader(out, 32, 64, 8, pixels + mask);  // the height counts the colour image and the mask
  // The palette: black, white and red first, the rest the web-safe cube and greys.
  std::vector<std::array<std::uint8_t, 3>> colours{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}};
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        colours.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                           static_cast<std::uint8_t>(b * 51)});
  while (colours.size() < 256) {
    auto g = static_cast<std::uint8_t>((colours.size() - 219) * 7);
    colours.push_back({g, g, g});
  }
  for (const auto& rgb : colours)
    out.insert(out.end(), {rgb[2], rgb[1], rgb[0], 0});
  auto px = iconPixels();
  for (int y = 31; y >= 0; --y)
    for (int x = 0; x < 32; ++x)
      out.push_back(px[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
  out.insert(out.end(), mask, 0);  // every pixel opaque
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  Canvas picture(druckfeder::layout::pictureWidth, druckfeder::layout::pictureHeight);
  drawPicture(picture);
  if (!writeFile(folder + "/hintergrund.bmp", bitmap(picture)) ||
      !writeFile(folder + "/druckfeder.ico", icon())) {
    std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
