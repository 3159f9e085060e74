/*
 * Keeps no scroll position of its own: Scrolled reads it from where the content lies, and ScrollTo
 * changes it by moving the content's offset. A drag moves the content at once and measures its
 * speed, which OnFrame then lets run out as a glide, together with what the wheel still asks for.
 * OnBeforeDraw clamps the result and passes it to the scrollbar, whose own changes come back
 * through SetPosition.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/scrollbar.h"

namespace engine {
namespace {

// Rates of exponential approach, per second.
constexpr float kFriction = 3;
constexpr float kWheelResponse = 22;
constexpr float kFlickResponse = 25;

constexpr float kSlowestGlide = 20;   // canvas units per second
constexpr float kNegligible = 0.01f;  // canvas units

// Leaves the same remainder however time is cut into frames: at rate 3, one frame of 0.1 s takes
// 26%, and two of 0.05 s take 14% each of what is left.
float ShareOfFrame(float rate) { return 1 - std::exp(-rate * Time::RealDelta()); }

}  // namespace

COMPONENT(ScrollView) {
  type.Authored(FIELDS(content, axis, scrollbar, wheelStep));
  type.Runtime(ACCESSORS(Position));
  type.Receives<msg::PointerBeginDrag>(&ScrollView::BeginDrag);
  type.Receives<msg::PointerDrag>(&ScrollView::Drag);
  type.Receives<msg::PointerEndDrag>(&ScrollView::EndDrag);
  type.Receives<msg::PointerScroll>(&ScrollView::Scroll);
}

void ScrollView::OnCreate() {
  if (scrollbar) scrollbar->onValueChanged.Add(this, &ScrollView::SetPosition);
}

void ScrollView::OnDisable() {
  Widget::OnDisable();
  dragging = false;
  Stop();
}

float ScrollView::Travel() const {
  const float excess = Along(content->Area().Size() - View().Area().Size(), axis);
  return excess > kNegligible ? excess : 0;
}

float ScrollView::Scrolled() const {
  const Vec2 place = content->object->LocalPosition();
  return axis == Axis::Vertical ? place.y + content->Area().max.y - View().Area().max.y
                                : View().Area().min.x - place.x - content->Area().min.x;
}

bool ScrollView::ScrollTo(float distance) {
  const float allowed = Clamp(distance, 0, Travel());
  if (const float step = allowed - Scrolled(); std::abs(step) > kNegligible) {
    Vec2 offset = content->Offset();
    Along(offset, axis) += step * Forward();
    content->SetOffset(offset);
  }
  return allowed == distance;
}

float ScrollView::Position() const {
  const float share = IsReady() ? InverseLerp(0, Travel(), Scrolled()) : 0;
  return axis == Axis::Vertical ? 1 - share : share;
}

void ScrollView::SetPosition(float position) {
  Stop();
  if (!IsReady()) return;
  content->RebuildLayout();
  ScrollTo((axis == Axis::Vertical ? 1 - position : position) * Travel());
}

void ScrollView::Stop() { velocity = wheelLeft = 0; }

float ScrollView::PointerDistance(Vec2 position) const {
  // Measured in the view, which stays put while the content moves under the pointer.
  return Along(View().object->InverseTransformPoint(position), axis) * Forward();
}

void ScrollView::BeginDrag(const PointerEvent& event) {
  if (!IsActiveAndEnabled() || !IsReady()) return;
  Stop();
  dragging = true;
  dragPointer = event.pointer;
  lastScrolled = Scrolled();
  // With 100 scrolled and the pointer at 30 the grip is 70, so a pointer at 50 asks for 120.
  grip = lastScrolled - PointerDistance(event.position);
}

void ScrollView::Drag(const PointerEvent& event) {
  if (!dragging || event.pointer != dragPointer || !IsReady()) return;
  const float pointer = PointerDistance(event.position);
  // The grip slips at an end, so that turning back takes effect at once.
  if (!ScrollTo(grip + pointer)) grip = Scrolled() - pointer;
}

void ScrollView::EndDrag(const PointerEvent& event) {
  if (event.pointer == dragPointer) dragging = false;
}

void ScrollView::Scroll(const PointerEvent& event) {
  if (!IsActiveAndEnabled() || dragging) return;
  velocity = 0;
  // The vertical wheel also moves a horizontal view; a y of -1 adds one wheelStep.
  wheelLeft += ((axis == Axis::Horizontal ? event.wheel.x : 0) - event.wheel.y) * wheelStep;
}

void ScrollView::OnFrame() {
  const float seconds = Time::RealDelta();
  if (!IsReady() || seconds <= 0) return;
  if (dragging) {
    const float moved = Scrolled() - lastScrolled;
    lastScrolled += moved;
    // Smoothed over several frames, so that resting before letting go lets the speed fade and no
    // flick follows.
    velocity = Lerp(velocity, moved / seconds, ShareOfFrame(kFlickResponse));
    // A child that passes drags on may be gone before it could pass on the end.
    dragging = !input::Touches().empty();
    return;
  }

  const bool caught =
      input::Pressed(Key::MouseLeft) && View().ScreenBounds().Contains(input::PointerPosition());
  velocity *= 1 - ShareOfFrame(kFriction);
  if (caught || std::abs(velocity) < kSlowestGlide) velocity = 0;
  // The last unit is paid out at once, since taking a share of the rest would only creep towards
  // zero.
  const float wheeled = std::abs(wheelLeft) < 1 ? wheelLeft : wheelLeft * ShareOfFrame(kWheelResponse);
  wheelLeft -= wheeled;
  if (!ScrollTo(Scrolled() + velocity * seconds + wheeled)) Stop();
}

void ScrollView::OnBeforeDraw() {
  if (!IsReady()) return;
  // Content or view may have changed size, which can leave the old distance past an end.
  ScrollTo(Scrolled());
  if (!scrollbar) return;
  const float inSight = Along(View().Area().Size(), axis);
  scrollbar->object->SetActive(Travel() > 0);
  // Follow raises no event, so this does not come back as SetPosition and stop a glide. A view of
  // 300 on content of 1200 gives a handle share of 0.25.
  scrollbar->Follow(Position(), inSight / Max(inSight + Travel(), 1));
}

}  // namespace engine
