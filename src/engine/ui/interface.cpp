/*
 * Turns the canvases into a draw list for the screen, or into a list of widgets that can be
 * pressed or read. Both bring the layout up to date first and then walk the canvas stack, skipping
 * what is clipped away or fully transparent.
 */
#include "engine/ui/interface.h"

#include <algorithm>

#include "engine/base/service.h"
#include "engine/ui/canvas_stack.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/painter.h"

namespace engine::ui {
namespace {

// Kept as a service, so that the list outlives the call to Paint that returns it.
struct Drawing {
  Painter painter;
  DrawList list;
};

/// Whether a press on the middle of the widget lands on it, or on something that it lies on.
bool IsReachable(const VisibleWidget& widget) {
  // The bounds are already clipped, so this is the middle of the part that shows. No hit means
  // that nothing there takes the pointer, which counts as reachable.
  const Ref<GameObject> hit = HitTest(widget.bounds.Centre());
  return !hit || hit->IsWithin(widget.object) || widget.object->IsWithin(hit);
}

}  // namespace

void UpdateLayout() {
  for (Ref<Canvas> canvas : Stack().Sorted()) {
    if (canvas) canvas->UpdateLayout();
  }
}

const DrawList& Paint() {
  UpdateLayout();
  Drawing& drawing = Service<Drawing>();
  Stack().Walk([&](RectTransform& rect, const Surroundings& around) {
    Graphic* graphic = rect.GetParts().graphic;
    if (!graphic || !rect.ScreenBounds().Intersects(around.clip)) return;
    // A graphic with a tint alpha of 0.5 in surroundings of 0.5 is drawn at 0.25.
    const Color tint = graphic->tint.WithAlpha(graphic->tint.a * around.alpha);
    if (tint.a <= 0) return;
    drawing.painter.BeginGraphic(rect.object->Matrix(), around.clip, tint);
    Guarded(graphic, "Paint", [&] { graphic->Paint(drawing.painter); });
  });
  drawing.list.Clear();
  drawing.painter.Flush(drawing.list);
  return drawing.list;
}

std::vector<VisibleWidget> VisibleWidgets() {
  UpdateLayout();
  std::vector<VisibleWidget> widgets;
  Stack().Walk([&](RectTransform& rect, const Surroundings& around) {
    const Bounds shown = Overlap(rect.ScreenBounds(), around.clip);
    if (!HasArea(shown) || around.alpha <= 0) return;

    Graphic* graphic = rect.GetParts().graphic;
    const std::string text = graphic ? graphic->PlainText() : "";
    const Ref<GameObject> control = PressTarget(rect.object);
    if (control != rect.object) {
      if (text.empty()) return;
      const auto owner = std::find_if(widgets.rbegin(), widgets.rend(),
                                      [&](const VisibleWidget& widget) { return widget.object == control; });
      // The first text on a control becomes the control's own; a second one gets an entry to
      // itself, as does text that belongs to no control. This relies on the walk reaching a
      // control before the texts on it.
      if (owner != widgets.rend() && owner->text.empty()) {
        owner->text = text;
        return;
      }
    }
    widgets.push_back({rect.object, rect.object->Name(), text, shown});
  });
  for (VisibleWidget& widget : widgets) widget.covered = !IsReachable(widget);
  return widgets;
}

}  // namespace engine::ui
