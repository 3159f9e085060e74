/*
 * Holds the map editor's shared state: each frame it turns the pointer into a world position,
 * opens the pause menu and toggles the catalog. Other editor components reach it through Instance,
 * set in OnCreate; they read WorldMousePos, and the selection asks UiLock before it acts on a
 * press. Map bounds are kept in whole metres and converted to world units on request, and the
 * panel applies them to its object every frame.
 */
#include "world/mapeditor/map_editor_global.h"

#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/input/input_system.h"
#include "interaction/widgets/screen_ui_event_emitter.h"
#include "world/mapeditor/map_editor_context_menu.h"

namespace game {
namespace {

constexpr float kMetresPerUnit = 0.82397f;

// Casts to float before dividing, so nothing is truncated: the default 100 by 50 metres comes to
// about 121.36 by 60.68 units.
Vec2 ToUnits(Vec2i metres) { return Vec2(float(metres.x), float(metres.y)) / kMetresPerUnit; }

}  // namespace

STRUCT(MapBounds) { type.Saved(FIELDS(BoundsCenterInMeters, BoundsSizeInMeters)); }
STRUCT(MapProperties) { type.Saved(FIELDS(Name, Description, MapBounds, AmbientTemperature)); }

Vec2 MapBounds::GetSizeInUnits() const { return ToUnits(BoundsSizeInMeters); }
Vec2 MapBounds::GetCenterInUnits() const { return ToUnits(BoundsCenterInMeters); }

COMPONENT(MapEditorGlobal) {
  type.Authored(FIELDS(PauseMenu, Catalog, ContextMenu, MapProperties));
  type.Runtime(FIELDS(uiLockingRegistrations, WorldMousePos, Camera));
  type.Operations(METHODS(RegisterUILock, DeregisterUILock, ClosePauseMenu, ToggleCatalog));
  type.Order(-2);  // the pointer's world position is current for everything else in the frame
}

void MapEditorGlobal::OnCreate() {
  Instance = this;
  InputSystem::BeginScene(ActionUniverse::MapEditor);
}

void MapEditorGlobal::OnFirstFrame() { Camera = Camera::Main(); }

bool MapEditorGlobal::UiLock() const {
  return IsInterfaceInTheWay() || ScreenUIEventEmitter::IsMouseOverAny();
}

bool MapEditorGlobal::IsInterfaceInTheWay() const {
  return uiLockingRegistrations != 0 || ui::IsPointerOver() || DialogBox::IsAnyDialogboxOpen();
}

void MapEditorGlobal::DeregisterUILock() {
  // Refusing at zero keeps the count from going negative, which the `!= 0` test would read as
  // locked.
  if (uiLockingRegistrations <= 0) {
    LogError("Somehow deregistered an unregistered UI lock");
    return;
  }
  --uiLockingRegistrations;
}

bool MapEditorGlobal::IsPauseMenuOpen() const { return PauseMenu && PauseMenu->IsActive(); }
bool MapEditorGlobal::IsCatalogOpen() const { return Catalog && Catalog->IsActive(); }

void MapEditorGlobal::ClosePauseMenu() {
  if (PauseMenu) PauseMenu->SetActive(false);
}

void MapEditorGlobal::ToggleCatalog() {
  if (Catalog) Catalog->SetActive(!Catalog->IsActiveSelf());
}

void MapEditorGlobal::OnFrame() {
  // While the pause menu is open the world position stays frozen and neither action is read, so
  // this component closes the menu only through ClosePauseMenu.
  if (IsPauseMenuOpen()) return;
  if (Camera) WorldMousePos = Camera->ScreenToWorld(input::PointerPosition());
  if (InputSystem::Down("pause") && PauseMenu) PauseMenu->SetActive(true);
  if (InputSystem::Down("toybox")) ToggleCatalog();
}

COMPONENT(MapEditorPanelBehaviour) {}

void MapEditorPanelBehaviour::OnFrame() {
  if (!MapEditorGlobal::Instance) return;
  const MapBounds& bounds = MapEditorGlobal::Instance->MapProperties.MapBounds;
  object->SetLocalScale(bounds.GetSizeInUnits());
  object->SetPosition(bounds.GetCenterInUnits());
}

}  // namespace game
