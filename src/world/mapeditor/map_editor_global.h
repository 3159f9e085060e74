#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Camera;
}

namespace game {

class MapEditorContextMenuBehaviour;

/// A map's extent, in whole metres.
struct MapBounds {
  Vec2i BoundsCenterInMeters;
  Vec2i BoundsSizeInMeters{100, 50};

  Vec2 GetSizeInUnits() const;
  Vec2 GetCenterInUnits() const;
  Vec2 GetMinInUnits() const { return GetCenterInUnits() - GetSizeInUnits() * 0.5f; }
  Vec2 GetMaxInUnits() const { return GetCenterInUnits() + GetSizeInUnits() * 0.5f; }
};

/// The map being edited. Only the bounds mean anything to the editor.
struct MapProperties {
  std::string Name;
  std::string Description;
  game::MapBounds MapBounds;
  float AmbientTemperature = 20;  // °C
};

/// The map editor's hub: its input, the pointer in the world, and whether the interface has the pointer.
class MapEditorGlobal : public Component {
 public:
  static inline Ref<MapEditorGlobal> Instance;

  Ref<GameObject> PauseMenu;
  Ref<GameObject> Catalog;
  Ref<MapEditorContextMenuBehaviour> ContextMenu;
  game::MapProperties MapProperties;
  int uiLockingRegistrations = 0;
  Vec2 WorldMousePos;
  Ref<engine::Camera> Camera;

  /// Whether clicks in the world are the interface's.
  bool UiLock() const;
  /// The lock less the manipulator's handles: the panels, the dialogs and the interface under the pointer.
  bool IsInterfaceInTheWay() const;
  void RegisterUILock() { ++uiLockingRegistrations; }
  void DeregisterUILock();
  bool IsPauseMenuOpen() const;
  bool IsCatalogOpen() const;
  void ClosePauseMenu();
  void ToggleCatalog();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};

/// Stretches its object over the map's bounds.
class MapEditorPanelBehaviour : public Component {
 public:
  void OnFrame() override;
};

}  // namespace game
