/*
 * Lets content write insets and anchors in short, as a number, a name or a list of numbers instead
 * of an object with named fields. Both readers return true once they have filled the value and
 * false for an object, which leaves the value untouched; a list of the wrong length throws
 * ContentError. The registrations at the end tie each reader to its type.
 */
#include "engine/ui/geometry.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"

namespace engine {
namespace {

template <class T>
T Parse(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

bool ReadInsets(const Json& json, Insets& insets) {
  // This comes before the size checks, which an object with two or four members would pass.
  if (json.is_object()) return false;
  if (json.is_number()) {
    const float all = Parse<float>(json);
    insets = {all, all, all, all};
  } else if (json.size() == 2) {
    const Vec2 sides = Parse<Vec2>(json);
    // `[8, 4]` leaves 8 at the left and right, 4 at the top and bottom.
    insets = {sides.x, sides.y, sides.x, sides.y};
  } else if (json.size() == 4) {
    const Vec4 sides = Parse<Vec4>(json);
    insets = {sides.x, sides.y, sides.z, sides.w};
  } else {
    throw ContentError("expected one, two or four numbers");
  }
  return true;
}

Anchor NamedAnchor(const Json& name) {
  if (name == "Fill") return Anchor::Fill();
  if (name == "TopEdge") return Anchor::Between({0, 1}, {1, 1});
  if (name == "BottomEdge") return Anchor::Between({0, 0}, {1, 0});
  if (name == "LeftEdge") return Anchor::Between({0, 0}, {0, 1});
  if (name == "RightEdge") return Anchor::Between({1, 0}, {1, 1});
  // "TopRight" has index 2, so PointOf gives (1, 1), and the pivot goes there too.
  return Anchor::At(PointOf(Parse<Alignment>(name)));
}

bool ReadAnchor(const Json& json, Anchor& anchor) {
  if (json.is_object()) return false;
  if (json.is_string()) {
    anchor = NamedAnchor(json);
  } else if (json.size() == 2) {
    anchor = Anchor::At(Parse<Vec2>(json));
  } else if (json.size() == 4) {
    const Vec4 corners = Parse<Vec4>(json);
    // `[0, 0, 0.5, 1]` is the left half of the parent, with the pivot at (0.25, 0.5).
    anchor = Anchor::Between({corners.x, corners.y}, {corners.z, corners.w});
  } else {
    throw ContentError("expected the name of an anchor, or two or four numbers");
  }
  return true;
}

}  // namespace

ENUM(Axis, Horizontal, Vertical);
ENUM(Alignment, TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight);

STRUCT(Insets) {
  type.Authored(FIELDS(left, top, right, bottom));
  type.ReadsWith<ReadInsets>();
}

STRUCT(Anchor) {
  type.Authored(FIELDS(min, max, pivot));
  type.ReadsWith<ReadAnchor>();
}

}  // namespace engine
