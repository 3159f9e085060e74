#pragma once

// The scene's own bookkeeping. Only the scene's sources and the frame loop include this.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/block_pool.h"
#include "engine/scene/scene.h"

namespace engine {

class Scene {
 public:
  // Making things (scene_tree.cpp). They start inactive; `Refresh` brings them to life.
  GameObject& NewObject(std::string_view name, GameObject* parent, bool dormant);
  Component& NewComponent(GameObject& object, const TypeInfo& type);
  static GameObject* ObjectUnderConstruction();
  void Link(GameObject& object, GameObject* parent);
  void Unlink(GameObject& object);
  static void TellOfNewChild(GameObject& child);

  // Copying (instantiate.cpp).
  GameObject& CopyTree(const GameObject& original, GameObject* parent, bool dormant);

  // Activity and callbacks (scene_callbacks.cpp).
  /// Brings the activity of these trees in line with their switches, and tells the components.
  void Refresh(std::span<GameObject* const> tops);
  void Refresh(GameObject& top);
  /// Gives a component whichever of `OnCreate`, `OnEnable` and `OnDisable` is due.
  void Refresh(Component& component);
  void UpdateTickLists(Component& component);
  void RunFirstFrames();
  void Tick(Phase phase);
  void Rehearse(std::span<const Ref<GameObject>> tops);

  // Destruction (scene_destruction.cpp).
  void Doom(Entity& entity);
  void DoomLater(Entity& entity, float seconds);
  void DestroyDoomed();
  /// Ends these at once. Their memory stays until `DestroyDoomed`, since a caller may be using it.
  void DestroyTogether(std::span<const Ref<Entity>> targets);
  /// Marks an object's root as one that a new scene does not replace.
  static void Spare(GameObject& object);
  void Shutdown();

  // Loading (scene_loading.cpp).
  struct Loading {
    std::string name;
    float progress = 0;
    bool gradual = false;
  };
  void ContinueLoading();

  std::vector<GameObject*> roots;
  std::vector<GameObject*> templateRoots;
  std::optional<Loading> loading;
  std::string name;
  Event<> loaded;

 private:
  using ComponentList = SmallVector<Component*, 64>;

  /// The running components of one class that want one phase. A removal leaves a hole until the next walk.
  struct TickList {
    const TypeInfo* type = nullptr;
    std::vector<Component*> components;
    bool hasHoles = false;
  };
  struct ClassState {
    explicit ClassState(size_t size) : pool(size) {}

    BlockPool pool;
    std::array<TickList, kPhaseCount> lists;
    bool scheduled = false;
  };
  struct Delayed {
    Ref<Entity> target;
    double due;
  };
  struct Twin {
    Handle original;
    Handle copy;
  };

  ClassState& StateOf(const TypeInfo& type);
  void Start(Component& component);
  void Schedule(const TypeInfo& type);
  static void UpdateActive(GameObject& object, ComponentList& changed);

  GameObject& CopyShape(const GameObject& original, GameObject* parent, bool dormant,
                        std::vector<Twin>& made);
  void CopyMembers(const Component& original, Component& copy);
  void Relink(const TypeInfo& type, void* value) const;

  static void Condemn(GameObject& object, ComponentList& condemned);
  void Dismiss(const ComponentList& condemned);
  void Bury(GameObject& object);
  void Detach(Component& component);
  void DestroyRoots(bool includeSpared);
  void ReplaceScene(const std::string& sceneName);

  BlockPool objectPool{sizeof(GameObject)};
  std::vector<std::unique_ptr<ClassState>> classes;  // by `TypeInfo::index`
  std::array<std::vector<TickList*>, kPhaseCount> schedule;
  std::vector<const TypeInfo*> unscheduled;  // kept apart, since the schedule may be being walked
  std::vector<Ref<Component>> awaitingFirstFrame;

  std::vector<Twin> twins;  // by the original's handle index, while a tree is being copied

  std::vector<Ref<Entity>> doomed;
  std::vector<Ref<Entity>> doomedBatch;
  std::vector<Delayed> delayed;
  std::vector<GameObject*> deadObjects;
  std::vector<Component*> deadComponents;
};

}  // namespace engine
