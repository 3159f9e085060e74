#pragma once

#include "core/prelude.h"
#include "engine/math/bounds.h"

namespace engine {
class LineRenderer;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// The base of every placed connection, which can be pointed at and deleted.
class Hover : public Component {
 public:
  /// What the context menu would delete. Only set while the player prefers to delete connections that way.
  static inline Ref<Hover> CurrentlyHovering;

  /// As of the last `CheckMouseInput`.
  bool IsMouseInsideBounds = false;
  bool IsMouseOverlapping = false;

  /// Overrides must call this. It also comes before destruction.
  void OnDisable() override;
  /// Just before the player deletes it.
  virtual void OnUserDelete() {}

 protected:
  /// Call once a frame. Destroys the component if the delete action is held over it.
  void CheckMouseInput();

  /// Where `IsMouseInsideCollider` is worth asking.
  virtual Bounds GetVisualBounds() const = 0;
  virtual bool IsMouseInsideCollider() const = 0;
  /// When `IsMouseOverlapping` changes.
  virtual void OnMouseOverlapEvent(bool /*overlap*/) {}

  /// `tolerance` is measured from the middle of the line, in the space of its positions.
  static bool IsMouseNear(const LineRenderer& line, float tolerance);
  /// These show or take away the mark of what is about to be deleted.
  static void Highlight(LineRenderer& line, bool overlap, const Asset<Material>& usual);
  static void Highlight(SpriteRenderer& sprite, bool overlap);
};

/// Lets a sprite that stands for one end of a connection be deleted by itself.
class VisualDeletableDetachedToolBehaviour final : public Hover {
 public:
  void OnCreate() override;
  void OnFrame() override { CheckMouseInput(); }
  void OnUserDelete() override { Destroy(object); }

 private:
  Bounds GetVisualBounds() const override;
  bool IsMouseInsideCollider() const override;
  void OnMouseOverlapEvent(bool overlap) override;

  Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace game
