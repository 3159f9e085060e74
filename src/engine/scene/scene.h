#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/asset.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"

namespace engine {

/// An empty, active object at its parent's origin.
Ref<GameObject> CreateObject(std::string_view name, Ref<GameObject> parent = nullptr);

/// What can be instantiated: a template, or any object with all below it.
struct Original {
  Original(const Asset<Prefab>& prefab) : root(*prefab->Root()) {}
  Original(Ref<GameObject> object) : root(*object) {}
  Original(const GameObject* object) : root(*Ref(object)) {}

  const GameObject& root;
};

/// Copies the objects and the saved and authored members of their components. References within
/// the original lead to the same place within the copy. Creation callbacks have run on return.
/// The copy has the original's local pose.
Ref<GameObject> Instantiate(Original original, Ref<GameObject> parent = nullptr);
/// The same, at a position and rotation in the world.
Ref<GameObject> Instantiate(Original original, Vec2 position, float degrees = 0,
                            Ref<GameObject> parent = nullptr);

/// Destroys an object with all below it, or one component, after this frame's callbacks.
/// Asking twice, or for something that is gone, is harmless.
void Destroy(Ref<Entity> target);
void Destroy(Ref<Entity> target, float afterSeconds);
/// Only for short-lived copies that nothing else has seen.
void DestroyNow(Ref<GameObject> object);

/// The objects without a parent, oldest first.
Found<GameObject> RootObjects();

/// These walk the whole scene: call them once and keep the answer.
Found<Component> FindComponents(const TypeInfo& type, Search search = Search::ActiveOnly);
template <class T>
Found<T> FindComponents(Search search = Search::ActiveOnly) {
  return GameObject::Narrow<T>(FindComponents(TypeOfClass<T>(), search));
}
template <class T>
Ref<T> FindComponent(Search search = Search::ActiveOnly) {
  const Found<T> found = FindComponents<T>(search);
  return found.empty() ? nullptr : found[0];
}
/// The first active object of that name.
Ref<GameObject> FindObject(std::string_view name);

// A scene is the template "Scenes/<name>", whose children become the root objects.

/// Replaces the scene at the start of the next frame.
void LoadScene(std::string_view name);
/// The same, over a few frames in which the old scene can show the progress.
void LoadSceneGradually(std::string_view name);
/// 0..1 while a load is under way.
std::optional<float> SceneLoadProgress();
const std::string& CurrentSceneName();
/// Raised after a new scene's creation callbacks, before its first frame.
Event<>& SceneLoaded();
/// Spares the object's root when the scene is replaced.
void KeepAcrossScenes(Ref<GameObject> object);

}  // namespace engine
