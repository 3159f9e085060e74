/*
 * Turns mouse or touch input into messages to interface objects, once for each call of
 * DispatchPointerEvents. That call brings the layout up to date and then has the pointers aim,
 * which runs the hit test, before they hover, drag, release or press. A Pointer remembers per
 * button what was pressed and what is dragged until the release; press, drag and scroll messages
 * go to the nearest object upwards that answers them. The selection is shared by all pointers.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>

#include "engine/base/service.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_stack.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/selectable.h"

namespace engine {

ENUM(PointerButton, Primary, Secondary, Middle);
STRUCT(PointerEvent) {
  type.Authored(FIELDS(pointer, button, position, delta, pressPosition, wheel, clickCount, hit));
}

namespace ui {
namespace {

constexpr float kDragThreshold = 14;  // canvas units
constexpr double kDoubleClickSeconds = 0.35;
// The positions match PointerButton, to which FollowMouse casts the index.
constexpr std::array kMouseButtons{Key::MouseLeft, Key::MouseRight, Key::MouseMiddle};

/// The first object from `object` upwards that answers any of the messages.
template <class... Messages>
Ref<GameObject> Nearest(Ref<GameObject> object) {
  while (object && !(object->Receives<Messages>() || ...)) object = object->Parent();
  return object;
}

template <class Message>
void SendIfAlive(Ref<GameObject> object, const typename Message::Payload& payload = NoPayload{}) {
  // A handler may destroy the object that the next message is meant for.
  if (object) object->Send<Message>(payload);
}

/// In pixels.
float DragThreshold(const GameObject& object) {
  const Ref<Canvas> canvas = object.GetComponentInParent<Canvas>();
  return kDragThreshold * (canvas ? canvas->ScaleFactor() : 1);
}

/// Counts presses that follow each other quickly in one place.
class ClickCounter {
 public:
  int Count(const PointerEvent& event) {
    // Compared with the previous press, not the first: presses at 0, 0.3 and 0.6 s count 1, 2, 3,
    // and one at 1 s starts again at 1.
    const bool repeats = event.hit && event.hit == last.hit && event.button == last.button &&
                         Time::PreciseRealNow() - time < kDoubleClickSeconds &&
                         Distance(event.position, last.position) < DragThreshold(*event.hit);
    count = repeats ? count + 1 : 1;
    last = event;
    time = Time::PreciseRealNow();
    return count;
  }

 private:
  PointerEvent last;
  double time = 0;
  int count = 0;
};

/// The mouse, or one finger.
class Pointer {
 public:
  Pointer(int id, Vec2 position) : state{.pointer = id, .position = position} {}

  int Id() const { return state.pointer; }
  bool IsOverInterface() const { return state.hit.WasSet(); }

  void Aim(Vec2 position) {
    state.delta = position - state.position;
    state.position = position;
    state.hit = HitTest(position);
  }

  void Hover() { HoverOver(state.hit); }

  void Press(PointerButton button, ClickCounter& clicks) {
    Hold& hold = HoldOf(button);
    hold = {.target = PressTarget(state.hit), .position = state.position};
    // EventOf takes the press position from the hold, which therefore has to be filled first.
    hold.clickCount = clicks.Count(EventOf(button));
    if (button == PointerButton::Primary) hold.dragTarget = Nearest<msg::PointerDrag>(state.hit);
    // A press where nothing upwards can be selected passes null and so clears the selection.
    Select(Nearest<msg::WidgetSelected, msg::WidgetDeselected>(state.hit));
    SendIfAlive<msg::PointerDown>(hold.target, EventOf(button));
  }

  void Drag() {
    Hold& hold = HoldOf(PointerButton::Primary);
    if (!hold.dragTarget || state.delta == Vec2(0) || (!hold.dragging && !StartsDrag(hold))) return;
    const PointerEvent event = EventOf(PointerButton::Primary);
    if (!std::exchange(hold.dragging, true)) {
      // When the drag belongs to another object, such as a scroll view around a button, the
      // pressed one is let go now. Clearing the target keeps Release from sending it a second
      // PointerUp or a click.
      if (hold.target != hold.dragTarget) SendIfAlive<msg::PointerUp>(std::exchange(hold.target, {}), event);
      SendIfAlive<msg::PointerBeginDrag>(hold.dragTarget, event);
    }
    SendIfAlive<msg::PointerDrag>(hold.dragTarget, event);
  }

  void Release(PointerButton button, bool mayClick) {
    // Built before the hold is emptied, as it carries the press position and click count.
    const PointerEvent event = EventOf(button);
    const Hold hold = std::exchange(HoldOf(button), {});
    // A click needs the release over the same target as the press, and no drag in between.
    const bool clicked = mayClick && !hold.dragging && PressTarget(state.hit) == hold.target;
    SendIfAlive<msg::PointerUp>(hold.target, event);
    if (clicked) SendIfAlive<msg::PointerClick>(hold.target, event);
    if (hold.dragging) SendIfAlive<msg::PointerEndDrag>(hold.dragTarget, event);
  }

  void Scroll(Vec2 notches) {
    PointerEvent event = state;
    event.wheel = notches;
    SendIfAlive<msg::PointerScroll>(Nearest<msg::PointerScroll>(state.hit), event);
  }

  /// Lets go of everything without a click.
  void Leave() {
    // Buttons that are not held have an empty hold, for which nothing is sent.
    for (size_t i = 0; i < holds.size(); ++i) Release(static_cast<PointerButton>(i), false);
    HoverOver(nullptr);
  }

 private:
  struct Hold {
    Ref<GameObject> target;
    Ref<GameObject> dragTarget;
    Vec2 position{0};
    int clickCount = 0;
    bool dragging = false;
  };

  Hold& HoldOf(PointerButton button) { return holds[static_cast<size_t>(button)]; }

  PointerEvent EventOf(PointerButton button) {
    PointerEvent event = state;
    event.button = button;
    event.pressPosition = HoldOf(button).position;
    event.clickCount = HoldOf(button).clickCount;
    return event;
  }

  bool StartsDrag(const Hold& hold) const {
    const Ref<Selectable> control = hold.dragTarget->GetComponent<Selectable>();
    // Controls that drag at once start on the first movement; for others 14 units on a canvas
    // scaled by 1.5 make 21 pixels.
    const float threshold = control && control->DragsAtOnce() ? 0 : DragThreshold(*hold.dragTarget);
    return Distance(state.position, hold.position) > threshold;
  }

  // Hovering covers the object and all its parents. Moving from one child to its sibling sends an
  // exit and an enter to those two, and nothing to the parent they share.
  void HoverOver(Ref<GameObject> object) {
    const Found<GameObject> before = hovered;
    hovered.clear();
    for (; object; object = object->Parent()) hovered.push_back(object);
    SendToThoseNotIn<msg::PointerExit>(before, hovered);
    SendToThoseNotIn<msg::PointerEnter>(hovered, before);
  }

  template <class Message>
  void SendToThoseNotIn(const Found<GameObject>& objects, const Found<GameObject>& others) const {
    for (Ref<GameObject> object : objects) {
      if (std::find(others.begin(), others.end(), object) == others.end())
        SendIfAlive<Message>(object, state);
    }
  }

  PointerEvent state;
  Found<GameObject> hovered;
  std::array<Hold, kMouseButtons.size()> holds;
};

struct EventSystem {
  Pointer mouse{PointerEvent::kMouse, {0, 0}};
  std::vector<Pointer> fingers;
  ClickCounter clicks;
  bool pointerOver = false;

  Ref<GameObject> selected;
  bool selecting = false;

  void FollowMouse() {
    for (Pointer& finger : fingers) finger.Leave();
    fingers.clear();

    mouse.Aim(input::PointerPosition());
    pointerOver = mouse.IsOverInterface();
    mouse.Hover();
    mouse.Drag();
    for (size_t i = 0; i < kMouseButtons.size(); ++i) {
      const auto button = static_cast<PointerButton>(i);
      // The release goes first, because Press overwrites the hold and its target would miss the
      // PointerUp.
      if (input::Released(kMouseButtons[i])) mouse.Release(button, true);
      if (input::Pressed(kMouseButtons[i])) mouse.Press(button, clicks);
    }
    if (input::Wheel() != Vec2(0)) mouse.Scroll(input::Wheel());
  }

  void FollowTouches() {
    // Lets go of what the mouse held when touch took over; later calls find nothing left.
    mouse.Leave();
    pointerOver = false;
    for (const Touch& touch : input::Touches()) {
      auto finger = std::find_if(fingers.begin(), fingers.end(),
                                 [&](const Pointer& pointer) { return pointer.Id() == touch.finger; });
      if (finger == fingers.end()) finger = fingers.emplace(finger, touch.finger, touch.position);

      finger->Aim(touch.position);
      if (&touch == &input::Touches().front()) pointerOver = finger->IsOverInterface();
      finger->Hover();
      finger->Drag();
      if (touch.phase == TouchPhase::Began) finger->Press(PointerButton::Primary, clicks);
      if (touch.phase == TouchPhase::Ended) finger->Release(PointerButton::Primary, true);
      if (touch.IsOver()) {
        // After a release just the hover is left to end; a touch that is over in another way lets
        // go here without a click.
        finger->Leave();
        fingers.erase(finger);
      }
    }
  }
};

}  // namespace

Ref<GameObject> HitTest(Vec2 position) {
  const GameObject* hit = nullptr;
  Stack().Walk([&](RectTransform& rect, const Surroundings& around) {
    const Graphic* graphic = rect.GetParts().graphic;
    if (!graphic || !graphic->raycastTarget || !around.blocksPointer || !around.clip.Contains(position))
      return;
    const Affine& matrix = rect.object->Matrix();
    const bool scaledFlat = Cross(matrix.x, matrix.y) == 0;
    // The walk goes from back to front, so the last match is the frontmost. Flat matrices are
    // ruled out first, as they have no inverse.
    if (!scaledFlat && rect.Area().Contains(matrix.Inverse().Point(position))) hit = rect.object;
  });
  return hit;
}

Ref<GameObject> PressTarget(Ref<GameObject> hit) {
  return Nearest<msg::PointerDown, msg::PointerUp, msg::PointerClick>(hit);
}

bool IsPointerOver() { return Service<EventSystem>().pointerOver; }

Ref<GameObject> Selected() { return Service<EventSystem>().selected; }

void Select(Ref<GameObject> object) {
  EventSystem& system = Service<EventSystem>();
  // A call from within a handler of these messages is ignored, which keeps the pairs in order.
  if (system.selecting || system.selected == object) return;
  system.selecting = true;
  // Selected() gives the new object already while the old one is told.
  SendIfAlive<msg::WidgetDeselected>(std::exchange(system.selected, object));
  SendIfAlive<msg::WidgetSelected>(object);
  system.selecting = false;
}

void DispatchPointerEvents() {
  EventSystem& system = Service<EventSystem>();
  // An object that was deactivated must not stay selected.
  if (system.selected && !system.selected->IsActive()) Select(nullptr);
  // Hit tests need the rectangles as they are now.
  UpdateLayout();
  if (input::IsTouchMode())
    system.FollowTouches();
  else
    system.FollowMouse();
}

}  // namespace ui
}  // namespace engine
