// What the harness sees: the camera and its pictures.

#include <stdexcept>

#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "playtest/playtest.h"

namespace playtest {

using namespace engine;

void Playtest::LookAt(Vec2 world, float size) {
  if (!(size > 0)) throw std::invalid_argument("The view's size must be above 0");
  const Ref<Camera> camera = Camera::Main() ? Camera::Main() : CreateObject("Camera")->AddComponent<Camera>();
  camera->object->SetPosition(world);
  camera->orthographicSize = size;
}

Vec2 Playtest::ToScreen(Vec2 world) const {
  if (!Camera::Main()) throw std::runtime_error("The scene has no camera");
  return Camera::Main()->WorldToScreen(world);
}

Pixmap Playtest::Shot() {
  Frames(1, true);
  return render::Screenshot();
}

void Playtest::Shot(const std::filesystem::path& file) { WriteFile(file, Shot().EncodePng(false)); }

}  // namespace playtest
