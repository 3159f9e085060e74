#pragma once

// Inside the toolkit: the enabled canvases, and the one walk that drawing, hit tests and listing share.

#include "engine/ui/canvas.h"

namespace engine::ui {

/// What a rectangle inherits from those around it.
struct Surroundings {
  Bounds clip;  // pixels
  float alpha = 1;
  bool blocksPointer = true;

  void Enter(const CanvasGroup& group) {
    alpha *= group.alpha;
    blocksPointer &= group.blocksPointer;
  }
};

inline Bounds Overlap(const Bounds& a, const Bounds& b) { return {Max(a.min, b.min), Min(a.max, b.max)}; }
inline bool HasArea(const Bounds& box) { return box.max.x > box.min.x && box.max.y > box.min.y; }

class CanvasStack {
 public:
  void Add(Canvas& canvas) { canvases.push_back(canvas); }
  void Remove(Canvas& canvas) { std::erase(canvases, Ref(&canvas)); }

  /// From back to front.
  Found<Canvas> Sorted() const;

  /// Calls `visit(rect, surroundings)` for every rectangle that is not hidden, from back to front.
  /// It must leave the tree as it is.
  template <class Visit>
  void Walk(Visit&& visit) const {
    for (Ref<Canvas> canvas : Sorted()) {
      if (const std::optional<Surroundings> around = Around(*canvas)) Walk(canvas->Rect(), *around, visit);
    }
  }

 private:
  /// Nothing while a canvas above it is disabled.
  static std::optional<Surroundings> Around(const Canvas& canvas);

  template <class Visit>
  static void Walk(RectTransform& rect, Surroundings around, Visit& visit) {
    const RectTransform::Parts& parts = rect.GetParts();
    if (parts.group) around.Enter(*parts.group);
    if (parts.clip) around.clip = Overlap(around.clip, rect.ScreenBounds());
    if (!HasArea(around.clip)) return;
    visit(rect, std::as_const(around));
    for (RectTransform* child : rect.ChildRects()) {
      if (!child->GetParts().hasCanvas) Walk(*child, around, visit);
    }
  }

  std::vector<Ref<Canvas>> canvases;
};

CanvasStack& Stack();

}  // namespace engine::ui
