// What the harness sees: the camera, the widgets and pictures of both.

#include <fmt/format.h>

#include <stdexcept>

#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/interface.h"
#include "playtest/playtest.h"
#include "world/view/camera_control.h"

namespace playtest {

using namespace engine;

void Playtest::LookAt(Vec2 world, float size) {
  // Written as a negation so that NaN, which fails every comparison, is refused along with zero
  // and negative sizes.
  if (!(size > 0)) throw std::invalid_argument("The view's size must be above 0");
  const Ref<Camera> camera = Camera::Main() ? Camera::Main() : CreateObject("Camera")->AddComponent<Camera>();
  if (const auto control = camera->object->GetComponent<game::CameraControlBehaviour>()) {
    // Whatever the camera was following is dropped before the jump, or it could draw the view away
    // from `world` again.
    control->CurrentlyFollowing.clear();
    return control->JumpTo(world, size);
  }
  camera->object->SetPosition(world);
  camera->orthographicSize = size;
}

Vec2 Playtest::ToScreen(Vec2 world) const {
  if (!Camera::Main()) throw std::runtime_error("The scene has no camera");
  return Camera::Main()->WorldToScreen(world);
}

// Text takes precedence over name: an uncovered widget that reads "Save" is chosen even if one
// named "Save" is drawn above it. A covered match doesn't end the search, but only changes the
// error if nothing better turns up.
Vec2 Playtest::WidgetCentre(std::string_view textOrName) const {
  const std::vector<ui::VisibleWidget> widgets = ui::VisibleWidgets();
  bool covered = false;
  for (const auto label : {&ui::VisibleWidget::text, &ui::VisibleWidget::name}) {
    // The last drawn is on top.
    for (size_t i = widgets.size(); i-- > 0;) {
      const ui::VisibleWidget& widget = widgets[i];
      if (widget.*label != textOrName) continue;
      if (!widget.covered) return widget.bounds.Centre();
      covered = true;
    }
  }
  throw std::runtime_error(
      fmt::format("\"{}\" is {}", textOrName, covered ? "behind something else" : "not on screen"));
}

// A frame runs before the picture is taken, so each shot also moves the game on by one.
Pixmap Playtest::Shot() {
  Frames(1, true);
  return render::Screenshot();
}

void Playtest::Shot(const std::filesystem::path& file) { WriteFile(file, Shot().EncodePng(false)); }

}  // namespace playtest
