#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/ui/geometry.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// The gizmo with which the player stretches bodies. To use it, set `Targets`, activate its object and call
/// `ResetHandles`. It deactivates itself once no target is left.
class ResizeHandles final : public Component {
 public:
  static inline Ref<ResizeHandles> main;
  static constexpr float HandleDiameter = 0.2f;

  std::vector<Ref<PhysicalBehaviour>> Targets;
  /// How far each handle is from the centre at scale 1. With several targets it is overwritten.
  Vec2 HandleDistanceMultiplier{1, 1};
  /// The pointer is on a handle, or drags one. The hub counts that as being over the interface.
  bool IsHovering = false;

  Ref<LineRenderer> HorizontalLine;
  Ref<LineRenderer> VerticalLine;
  Ref<SpriteRenderer> HorizontalHandle;
  Ref<SpriteRenderer> VerticalHandle;
  Color HorizontalColour{1, 0, 0};
  Color VerticalColour{0, 1, 0};
  Color UniformColour{1, 0.92156863f, 0.015686275f};

  void OnCreate() override { main = this; }
  void OnFrame() override;

  /// Whether any target is alive, whole and resizable.
  bool HasTargets() const;
  /// Starts afresh with the present targets.
  void ResetHandles();
  /// As if the handle had been pressed.
  void StartResizeDrag(Axis axis);

 private:
  using Bodies = Found<PhysicalBehaviour>;

  Bodies ValidTargets() const;
  void Display(const Bodies& bodies);
  void FindPressedHandle();
  float PointerReach() const;
  void StretchOne(PhysicalBehaviour& body) const;
  void ScaleTogether(const Bodies& bodies) const;

  bool isDragging = false;
  Axis currentDragAxis = Axis::Horizontal;
};

}  // namespace game
