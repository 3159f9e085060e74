/*
 * Turns one drawing statement into a Shape: a bounding box and a function giving the signed
 * distance to the edge. ReadShape handles the plain boxes itself and passes other commands to
 * ReadOutline, then applies "round" and "stroke" by wrapping the distance function. The builders
 * capture their data by value, since the functions outlive the calls that make them. Unions take
 * the smallest distance, and growing a shape means subtracting from its distance.
 */
#include "bake/sprite/shape.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "bake/sprite/options.h"
#include "bake/sprite/pixel_font.h"

namespace bake {
namespace {

using glm::vec2;
using Points = std::vector<vec2>;

// Stands for no distance found yet, so the first candidate replaces it.
constexpr float kFar = 1e9f;

// The box starts inside out, so the first point sets both ends. `margin` must cover however far
// the shape reaches beyond its points.
Shape Bounding(const Points& points, float margin, std::function<float(vec2)> distance) {
  Shape shape{vec2(kFar), vec2(-kFar), std::move(distance)};
  for (const vec2& point : points) {
    shape.min = glm::min(shape.min, point - margin);
    shape.max = glm::max(shape.max, point + margin);
  }
  return shape;
}

// Outside, this is the length of the parts beyond the box; inside, it is minus the way to the
// nearest side. With half sizes (4, 2), the offset (7, 6) gives (3, 4) and so 5, and the centre
// gives -2.
float BoxDistance(vec2 fromCentre, vec2 half) {
  const vec2 beyond = glm::abs(fromCentre) - half;
  return glm::length(glm::max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f);
}

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 along = b - a;
  // Clamping to 0..1 makes the ends the nearest points past either end. The tiny minimum avoids
  // dividing by zero when both ends coincide, and the result is then the distance to `a`.
  const float t = std::clamp(glm::dot(p - a, along) / std::max(glm::dot(along, along), 1e-9f), 0.f, 1.f);
  return glm::length(p - a - along * t);
}

// Rounding stays within the given size: the box is shrunk by the radius and its distance lowered
// by the same amount. A 10 by 4 box asked for a radius of 5 gets 2.
Shape Box(vec2 corner, vec2 size, float radius) {
  radius = std::min(radius, std::min(size.x, size.y) / 2);
  return {corner, corner + size,
          [=](vec2 p) { return BoxDistance(p - corner - size / 2.f, size / 2.f - radius) - radius; }};
}

Shape Squares(const Points& corners, float side) {
  return Bounding(corners, side, [=](vec2 p) {
    float nearest = kFar;
    for (const vec2& corner : corners)
      nearest = std::min(nearest, BoxDistance(p - corner - side / 2, vec2(side / 2)));
    return nearest;
  });
}

Shape Ellipse(const Line& line, vec2 centre, vec2 radii) {
  if (radii.x <= 0 || radii.y <= 0) line.Fail("a radius must be above zero");
  return {centre - radii, centre + radii, [=](vec2 p) {
            // Exact for a circle, and close enough near the edge of an ellipse.
            const float level = glm::length((p - centre) / radii);
            // This is the steepness of `level`, which turns it into pixels. For a circle of radius
            // 4 and a point 6 away, the level is 1.5 and the slope 0.375, giving 1.5 * 0.5 / 0.375
            // = 2. At the centre the slope is 0, so the shorter radius is used instead.
            const float slope = glm::length((p - centre) / (radii * radii));
            return slope > 0 ? level * (level - 1) / slope : -std::min(radii.x, radii.y);
          }};
}

// `radius` is the outer one: a radius of 8 and a width of 2 cover 6 to 8 from the centre. Past the
// arc's ends the distance runs to the end points on the middle line, which gives round caps.
Shape Ring(vec2 centre, float radius, float width, const std::vector<float>& arc) {
  const float middle = radius - width / 2;
  const float from = arc.empty() ? 0 : arc[0];
  const float to = arc.empty() ? 360 : arc[1];
  const auto end = [&](float degrees) {
    return centre + middle * vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  };
  return {centre - radius, centre + radius, [=, first = end(from), last = end(to)](vec2 p) {
            const vec2 offset = p - centre;
            // The angle is measured onwards from `from` and wrapped to 0..360. An arc across zero
            // therefore needs an end above 360: from 300 to 420, a point at 30 degrees measures
            // 90, within the 120 of the arc.
            const bool onArc =
                glm::mod(glm::degrees(std::atan2(offset.y, offset.x)) - from, 360.f) <= to - from;
            return (onArc ? std::abs(glm::length(offset) - middle)
                          : std::min(glm::distance(p, first), glm::distance(p, last))) -
                   width / 2;
          }};
}

// The even-odd rule decides what is inside, so a part that the outline encloses twice is a hole.
// Starting from the last point closes the outline.
Shape Polygon(const Points& points) {
  return Bounding(points, 0, [=](vec2 p) {
    float nearest = kFar;
    bool inside = false;
    vec2 a = points.back();
    for (const vec2& b : points) {
      nearest = std::min(nearest, SegmentDistance(p, a, b));
      // Counts the edges that cross the level of `p` to its right. A horizontal edge fails the
      // first test, so the division by its height of zero is not reached.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
      a = b;
    }
    return inside ? -nearest : nearest;
  });
}

Shape Polyline(Points points, float width, bool smooth) {
  // Without smoothing, whole coordinates name pixels, so (3, 5) moves to that pixel's centre at
  // (3.5, 5.5).
  if (!smooth) {
    for (vec2& point : points) point += 0.5f;
  }
  const bool hairline = !smooth && width == 1;
  return Bounding(points, width / 2, [=](vec2 p) {
    float nearest = kFar;
    for (size_t i = 1; i < points.size(); ++i) {
      // A slanted hairline is narrowed until it holds one pixel for each step along its longer axis.
      const vec2 run = glm::abs(points[i] - points[i - 1]);
      // A run of (4, 4) narrows by 4 / 5.66, about 0.71, and a level or upright one by 1, so not
      // at all. A run of zero length would divide by zero.
      const float narrowing = hairline && run != vec2(0) ? std::max(run.x, run.y) / glm::length(run) : 1;
      nearest = std::min(nearest, SegmentDistance(p, points[i - 1], points[i]) - width * narrowing / 2);
    }
    return nearest;
  });
}

/// With "curve=1", a Catmull-Rom spline through the points.
Points Bent(const Line& line, const Points& points, bool closed) {
  if (line.Option("curve", 0) == 0) return points;
  constexpr int kSteps = 6;
  const int count = static_cast<int>(points.size());
  // The spline needs a neighbour on both sides of every segment. A closed curve takes them from
  // round the corner, and an open one repeats its end points.
  const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
  Points curve;
  for (int i = 0; i < (closed ? count : count - 1); ++i) {
    const vec2 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    for (int step = 0; step < kSteps; ++step) {
      const float t = static_cast<float>(step) / kSteps;
      // At t = 0 this is exactly `b`, so the curve passes through the given points. The segment's
      // end `c` is left to the next segment, which is why an open curve adds its last point
      // afterwards: 3 points become 13 when open and 18 when closed.
      curve.push_back(b +
                      t / 2 * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
    }
  }
  if (!closed) curve.push_back(points.back());
  return curve;
}

// Each station is a position along the axis and a radius. With the axis at 8, a radius of 3 gives
// edges at 11 and 5.
Shape Lathe(const Line& line, bool alongX) {
  const float axis = line.Number(2);
  Points profile = Bent(line, ReadPoints(line, 3, 2), false);
  Points outline;
  for (const float side : {1.f, -1.f}) {
    for (const vec2& station : profile) {
      const float across = axis + side * station.y;
      outline.push_back(alongX ? vec2(station.x, across) : vec2(across, station.x));
    }
    // The second side is walked backwards, so that the outline goes up one side and down the other
    // without crossing itself.
    std::reverse(profile.begin(), profile.end());
  }
  return Polygon(outline);
}

Shape Glow(const Line& line) {
  line.ExpectArguments(4, 5);
  const vec2 centre = ReadPair(line, 2);
  // With a single radius, the last argument is that same number, which makes the glow round.
  const vec2 radii(line.Number(4), line.Number(line.Size() - 1));
  Shape shape = Ellipse(line, centre, radii);
  // Opacity falls from 1 at the centre to 0 at the edge; with a power of 2, halfway out it is
  // 0.25.
  shape.density = [=, power = ReadPositive(line, "power", 2)](vec2 p) {
    return std::pow(std::max(1 - glm::length((p - centre) / radii), 0.f), power);
  };
  return shape;
}

Shape Text(const Line& line) {
  line.ExpectArguments(4, 4);
  const float size = ReadPositive(line, "size", 1);
  Points corners;
  for (const glm::ivec2& pixel : SetText(line.Word(4)).pixels)
    corners.push_back(ReadPair(line, 2) + vec2(pixel) * size);
  // Without this, text of blanks alone would leave the bounds inside out.
  if (corners.empty()) line.Fail("the font has none of these characters");
  return Squares(corners, size);
}

Shape ReadOutline(const Line& line, vec2 size, bool smooth) {
  const std::string& command = line.Word(0);
  if (command == "poly") return Polygon(Bent(line, ReadPoints(line, 2, 3), true));
  if (command == "line")
    return Polyline(Bent(line, ReadPoints(line, 2, 2), false), line.Option("width", 1), smooth);
  if (command == "dots") return Squares(ReadPoints(line, 2, 1), 1);
  if (command == "lathex" || command == "lathey") return Lathe(line, command == "lathex");
  if (command == "glow") return Glow(line);
  if (command == "text") return Text(line);
  if (command == "disc") {
    line.ExpectArguments(4, 4);
    return Ellipse(line, ReadPair(line, 2), vec2(line.Number(4)));
  }
  if (command == "ellipse") {
    line.ExpectArguments(5, 5);
    return Ellipse(line, ReadPair(line, 2), ReadPair(line, 4));
  }
  if (command == "ring") {
    line.ExpectArguments(5, 5);
    return Ring(ReadPair(line, 2), line.Number(4), line.Number(5), ReadNumbers(line, "arc", 2, 2));
  }
  if (command == "fill") {
    line.ExpectArguments(1, 1);
    return Box(vec2(0), size, 0);
  }
  // The sign is flipped, so the shape is everything outside the polygon, and its bounds must be
  // the whole sprite.
  if (command == "keep") {
    const Shape kept = Polygon(Bent(line, ReadPoints(line, 1, 3), true));
    return {vec2(0), size, [kept](vec2 p) { return -kept.distance(p); }};
  }
  line.Fail(fmt::format("unknown command \"{}\"", command));
}

// The bounds must grow with the distance, or the added rim would lie outside them. Outer corners
// become round.
void Swell(Shape& shape, float radius) {
  shape.min -= radius;
  shape.max += radius;
  shape.distance = [inner = std::move(shape.distance), radius](vec2 p) { return inner(p) - radius; };
}

}  // namespace

Shape ReadShape(const Line& line, vec2 size, bool smooth) {
  const std::string& command = line.Word(0);
  // For the boxes below, "round" trims the corners within the given size; any other shape grows
  // outwards by it.
  const float round = line.Option("round", 0);
  Shape shape;
  if (command == "box" || command == "ink" || command == "tubex" || command == "tubey" || command == "cut") {
    // The coordinates of "cut" start one word earlier than those of the other boxes.
    const size_t first = command == "cut" ? 1 : 2;
    line.ExpectArguments(first + 3, first + 3);
    shape = Box(ReadPair(line, first), ReadPair(line, first + 2), round);
  } else {
    shape = ReadOutline(line, size, smooth);
    if (round != 0) Swell(shape, round);
  }
  // Keeps a band just inside the edge, so the bounds still hold. For a stroke of 2, the old
  // distances 0 and -2 become 0, the new edges, and -1 becomes -1, the middle. It comes after the
  // swelling and so follows the grown edge.
  if (const float half = line.Option("stroke", 0) / 2; half > 0) {
    shape.distance = [solid = std::move(shape.distance), half](vec2 p) {
      return std::abs(solid(p) + half) - half;
    };
  }
  return shape;
}

}  // namespace bake
