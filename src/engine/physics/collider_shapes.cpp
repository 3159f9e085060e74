/*
 * Gives the concrete colliders their dimensions and solver pieces, and fits a new one without a
 * size to the sprite on its object. A setter stores the value and asks for a rebuild, and
 * `AddPieces()` later hands the stored shape to the builder. For polygons, the solid pixels of a
 * sprite are traced into outlines and split into convex pieces. The result is cached by sprite, so
 * that many colliders can share it.
 */
#include <unordered_map>

#include "engine/base/service.h"
#include "engine/physics/collider.h"
#include "engine/physics/geometry/outline.h"
#include "engine/physics/solver/piece.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// Paths together with their convex split. The split is made once, on construction, and reused by
// each rebuild. Holders see it as const, because other colliders may share it.
struct PolygonCollider::Outline {
  std::vector<Path> paths;
  std::vector<Polygon> convexPieces;

  explicit Outline(std::vector<Path> outlines) : paths(std::move(outlines)) {
    for (const Path& path : paths) {
      // The limit keeps each piece within the number of corners that a Box2D polygon can hold.
      for (Polygon& piece : ConvexPieces(path, b2_maxPolygonVertices))
        convexPieces.push_back(std::move(piece));
    }
  }
};

namespace {

using SharedOutline = std::shared_ptr<const PolygonCollider::Outline>;

/// Glass is solid; the faint rim of a glow is not.
constexpr uint8_t kSolidAlpha = 32;

struct TracedSprites {
  std::unordered_map<Asset<Sprite>, SharedOutline> outlines;
};

Bounds SpriteBounds(const GameObject& object) {
  const Ref<SpriteRenderer> renderer = object.GetComponent<SpriteRenderer>();
  return renderer && renderer->sprite ? renderer->LocalBounds() : Bounds::FromCentre({}, {1, 1});
}

SharedOutline Trace(const Sprite& sprite, Vec2 flip) {
  std::vector<Polygon> paths = TraceOutlines(
      sprite.Width(), sprite.Height(), [&](int x, int y) { return sprite.Pixel(x, y).a >= kSolidAlpha; });
  // Null for a sprite without solid pixels, which sends `OnCreate()` to its rectangle.
  if (paths.empty()) return nullptr;
  const Vec2 origin = sprite.LocalBounds().min;
  for (Polygon& path : paths) {
    // Converts pixels to local units, then mirrors about the object's origin. With an origin of
    // -0.5 and 32 pixels per unit, corner 24 lands at -0.5 + 0.75 = 0.25, or at -0.25 when
    // flipped. One flip also reverses the winding, which may be either.
    for (Vec2& corner : path) corner = (origin + corner / sprite.pixelsPerUnit) * flip;
  }
  return std::make_shared<PolygonCollider::Outline>(std::move(paths));
}

/// Null when there is nothing to trace.
SharedOutline SpriteOutline(const GameObject& object) {
  const Ref<SpriteRenderer> renderer = object.GetComponent<SpriteRenderer>();
  if (!renderer || !renderer->sprite || renderer->drawMode != SpriteDrawMode::Simple) return nullptr;
  const Sprite& sprite = *renderer->sprite;
  // Remembering a sprite that was made at run time would keep it alive for good.
  if (sprite.resourcePath.empty() || renderer->flipX || renderer->flipY) {
    // The cache is keyed by sprite alone and holds the unflipped outline, so a flipped one is
    // traced for its collider only.
    return Trace(sprite, {renderer->flipX ? -1 : 1, renderer->flipY ? -1 : 1});
  }
  // The first use adds a null entry, and assigning through the reference fills it for later
  // colliders.
  SharedOutline& known = Service<TracedSprites>().outlines[renderer->sprite];
  if (!known) known = Trace(sprite, {1, 1});
  return known;
}

/// Centres the collider on its object's sprite, and gives the sprite's size.
Vec2 FitToSprite(Collider& collider) {
  const Bounds bounds = SpriteBounds(*collider.object);
  // Adds to the offset instead of replacing it, so one that was set earlier counts from the
  // sprite's centre.
  collider.SetOffset(collider.Offset() + bounds.Centre());
  return bounds.Size();
}

}  // namespace

COMPONENT(BoxCollider) { type.Authored(ACCESSORS(Size)); }

void BoxCollider::OnCreate() {
  // A zero size means that none was given; any other is kept, and the offset with it.
  if (size == Vec2()) SetSize(FitToSprite(*this));
}

void BoxCollider::SetSize(Vec2 newSize) {
  if (IsFinite(newSize) && std::exchange(size, newSize) != newSize) Reshape();
}

void BoxCollider::AddPieces(solver::PieceBuilder& builder) const { builder.AddBox(size); }

COMPONENT(CircleCollider) { type.Authored(ACCESSORS(Radius)); }

void CircleCollider::OnCreate() {
  if (radius != 0) return;
  const Vec2 size = FitToSprite(*this);
  // The greater side decides: a sprite of 2 by 1 gets radius 1.
  SetRadius(Max(size.x, size.y) / 2);
}

void CircleCollider::SetRadius(float newRadius) {
  if (std::isfinite(newRadius) && std::exchange(radius, newRadius) != newRadius) Reshape();
}

void CircleCollider::AddPieces(solver::PieceBuilder& builder) const { builder.AddCircle(radius); }

COMPONENT(CapsuleCollider) { type.Authored(ACCESSORS(Size)); }

void CapsuleCollider::OnCreate() {
  if (size == Vec2()) SetSize(FitToSprite(*this));
}

void CapsuleCollider::SetSize(Vec2 newSize) {
  if (IsFinite(newSize) && std::exchange(size, newSize) != newSize) Reshape();
}

void CapsuleCollider::AddPieces(solver::PieceBuilder& builder) const { builder.AddCapsule(size); }

COMPONENT(EdgeCollider) { type.Authored(ACCESSORS(Points)); }

void EdgeCollider::SetPoints(std::span<const Vec2> newPoints) {
  if (std::ranges::equal(points, newPoints)) return;
  points.assign(newPoints.begin(), newPoints.end());
  Reshape();
}

void EdgeCollider::AddPieces(solver::PieceBuilder& builder) const {
  // Joins neighbours, so four points give three segments. Starting at 1 means that an empty list
  // or a lone point adds nothing.
  for (size_t i = 1; i < points.size(); ++i) builder.AddSegment(points[i - 1], points[i]);
}

COMPONENT(PolygonCollider) { type.Authored(ACCESSORS(Paths)); }

void PolygonCollider::OnCreate() {
  if (!Paths().empty()) return;
  outline = SpriteOutline(*object);
  // Stored directly, since `SetPaths()` would build a new outline and lose the sharing.
  if (outline) return Reshape();
  const auto [min, max] = SpriteBounds(*object);
  // With nothing traced, the bounds serve as a rectangle, anticlockwise from the lower left.
  SetPath({min, {max.x, min.y}, max, {min.x, max.y}});
}

const std::vector<PolygonCollider::Path>& PolygonCollider::Paths() const {
  static const std::vector<Path> kNone;
  return outline ? outline->paths : kNone;
}

void PolygonCollider::SetPaths(std::vector<Path> paths) {
  // Makes a new outline and leaves the old one untouched for the colliders that still share it.
  outline = paths.empty() ? nullptr : std::make_shared<Outline>(std::move(paths));
  Reshape();
}

void PolygonCollider::AddPieces(solver::PieceBuilder& builder) const {
  if (!outline) return;
  for (const Polygon& piece : outline->convexPieces) builder.AddPolygon(piece);
}

}  // namespace engine
