#include "world/mapeditor/map_editor_camera.h"

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "frontend/settings/preferences.h"
#include "interaction/input/input_system.h"
#include "world/mapeditor/map_editor_global.h"

namespace game {
namespace {

constexpr float kZoomPerNotch = 0.1f;
constexpr float kMarginPerExtent = 30;
constexpr float kZoomPerPinchPixel = 0.03f;  // notches of the wheel per pixel that the fingers spread
constexpr float kMapShareOfRoom = 0.9f;      // of the width beside the catalog, on a screen held upright

const std::pair<std::string_view, Vec2> kPanKeys[] = {
    {"panLeft", {-1, 0}}, {"panRight", {1, 0}}, {"panUp", {0, 1}}, {"panDown", {0, -1}}};

}  // namespace

COMPONENT(MapEditorCameraBehaviour) {
  type.Authored(FIELDS(ZoomSpeed, MinZoom, MaxZoom, BoundingBox, KeyboardPanSpeedMultiplier,
                       KeyboardZoomSpeedMultiplier));
  type.Runtime(FIELDS(Camera, oldWorldMousePos, targetPos, targetZoom));
}

// The editor's view is made for a screen lying down. Held upright, the same screen would show a narrow slice
// of the map, so it starts as wide as it shows lying down, as the sandbox's view does.
void MapEditorCameraBehaviour::OnCreate() {
  Camera = object->GetComponent<engine::Camera>();
  const Vec2 screen = window::Size();
  if (screen.y > screen.x && screen.x >= 1)
    Camera->orthographicSize =
        Clamp(Camera->orthographicSize * Square(screen.y / screen.x), MinZoom, MaxZoom);
}

Vec2 MapEditorCameraBehaviour::PointerInWorld() const {
  return Camera->ScreenToWorld(input::PointerPosition());
}

// The view starts set back so that the whole map shows beside the catalog. Upright, the catalog takes a third
// of the screen's width, which would hide the map's left side, so the map is centred in the room that the
// catalog leaves and the view widened until it fits there. That takes the catalog's laid-out width, hence the
// first frame that has one.
bool MapEditorCameraBehaviour::FitBesideCatalog() {
  const Vec2 screen = window::Size();
  const Ref<MapEditorGlobal> hub = MapEditorGlobal::Instance;
  if (screen.y <= screen.x || !hub || !hub->Catalog || !hub->IsCatalogOpen()) return true;
  const Bounds catalog = RectTransform::Of(*hub->Catalog).ScreenBounds();
  if (catalog.Size().x <= 0) return false;
  const float edge = Clamp(catalog.max.x, 0.f, screen.x);
  const float room = screen.x - edge;
  if (room < 1) return true;

  const MapBounds& map = hub->MapProperties.MapBounds;
  const float unitsPerPixel =
      Max(2 * Camera->orthographicSize / screen.y, map.GetSizeInUnits().x / (kMapShareOfRoom * room));
  Camera->orthographicSize = Clamp(unitsPerPixel * screen.y * 0.5f, MinZoom, MaxZoom);
  const float shift = (edge + room * 0.5f - screen.x * 0.5f) * 2 * Camera->orthographicSize / screen.y;
  object->SetPosition({map.GetCenterInUnits().x - shift, object->Position().y});
  return true;
}

void MapEditorCameraBehaviour::OnAfterFrame() {
  if (!fittedBesideCatalog) fittedBesideCatalog = FitBesideCatalog();
  targetPos = object->Position();
  targetZoom = Camera->orthographicSize;

  if (input::Wheel().y != 0) ZoomCamera(input::Wheel().y, true);
  if (InputSystem::Down("pan")) oldWorldMousePos = PointerInWorld();
  if (InputSystem::Held("pan")) targetPos += oldWorldMousePos - PointerInWorld();
  FollowFingers();

  const float panStep = Time::RealDelta() * KeyboardPanSpeedMultiplier * targetZoom;
  for (const auto& [action, direction] : kPanKeys)
    if (InputSystem::Held(action)) targetPos += direction * panStep;
  const float zoomStep = Time::RealDelta() * KeyboardZoomSpeedMultiplier;
  if (InputSystem::Held("zoomIn")) ZoomCamera(zoomStep, false);
  if (InputSystem::Held("zoomOut")) ZoomCamera(-zoomStep, false);

  if (MapEditorGlobal::Instance) {
    const MapBounds& map = MapEditorGlobal::Instance->MapProperties.MapBounds;
    const Vec2 reach = map.GetSizeInUnits() * 0.5f + BoundingBox.Extents() * kMarginPerExtent;
    targetPos = Bounds::FromCentre(map.GetCenterInUnits(), reach * 2).ClosestPoint(targetPos);
  }
  object->SetPosition(targetPos);
  Camera->orthographicSize = Clamp(targetZoom, MinZoom, MaxZoom);
}

void MapEditorCameraBehaviour::FollowFingers() {
  const std::span<const Touch> touches = input::Touches();
  if (!input::IsTouchMode() || touches.empty()) {
    fingerPans = false;
    return;
  }
  if (touches[0].phase == TouchPhase::Began) {
    const Ref<MapEditorGlobal> hub = MapEditorGlobal::Instance;
    fingerPans = hub && !hub->UiLock() && !hub->IsPauseMenuOpen();
    oldWorldMousePos = PointerInWorld();
  }
  if (!fingerPans) return;
  if (touches.size() == 2) {
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const float spread =
        Distance(a.position, b.position) - Distance(a.position - a.delta, b.position - b.delta);
    if (spread != 0) ZoomCamera(spread * kZoomPerPinchPixel, true);
  }
  // The grabbed point stays under the finger, also while the view zooms about it.
  targetPos += oldWorldMousePos - PointerInWorld();
  if (touches[0].IsOver()) fingerPans = false;
}

void MapEditorCameraBehaviour::ZoomCamera(float amount, bool cursorAsOrigin) {
  const float share = ZoomSpeed * amount * kZoomPerNotch * UserPreferenceManager::Current().ZoomSensitivity;
  targetZoom -= share * Camera->orthographicSize;
  if (cursorAsOrigin && targetZoom > MinZoom && targetZoom < MaxZoom)
    targetPos += (PointerInWorld() - object->Position()) * share;
}

}  // namespace game
