#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {

class Scrollbar;

/// Moves content that is larger than its view along one axis, by wheel, drag and flick. It runs on real time.
class ScrollView : public Widget {
 public:
  /// Its parent is the view, and usually has a `Clip`.
  Ref<RectTransform> content;
  Axis axis = Axis::Vertical;
  /// Optional. Its object is active only while there is something to scroll.
  Ref<Scrollbar> scrollbar;
  /// Canvas units for each notch.
  float wheelStep = 120;

  /// From 0 at the left or bottom to 1 at the right or top.
  float Position() const;
  /// Goes there at once, in the layout as it is now, and stops.
  void SetPosition(float position);

  void OnCreate() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnBeforeDraw() override;

  // Public also for a child that takes the drags, and passes some of them on.
  void BeginDrag(const PointerEvent& event);
  void Drag(const PointerEvent& event);
  void EndDrag(const PointerEvent& event);
  void Scroll(const PointerEvent& event);

 private:
  bool IsReady() const { return content && content->ParentRect(); }
  RectTransform& View() const { return *content->ParentRect(); }
  /// 1 if moving the content up the axis shows more of its end, else -1.
  float Forward() const { return axis == Axis::Vertical ? 1 : -1; }
  /// How much longer the content is than the view.
  float Travel() const;
  /// How far the start of the content (its top or left) lies outside the view.
  float Scrolled() const;
  /// False if it ran into an end.
  bool ScrollTo(float distance);
  float PointerDistance(Vec2 position) const;
  void Stop();

  bool dragging = false;
  int dragPointer = 0;
  float grip = 0;          // the scrolled distance, less the pointer's
  float lastScrolled = 0;  // a frame ago, during a drag
  float velocity = 0;      // canvas units per second
  float wheelLeft = 0;     // what the wheel asked for and has not got yet
};

}  // namespace engine
