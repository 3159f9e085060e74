/*
 * Carries out a request to load a scene, stage by stage. `LoadScene` and `LoadSceneGradually` only
 * store the request, a later one replacing an earlier; `ContinueLoading` advances it by one stage
 * per call, and `ReplaceScene` finally swaps the roots. A failure in a stage drops the request.
 */
#include "engine/base/service.h"
#include "engine/platform/host.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

// These also mark the stages: a gradual load goes 0, 0.1, 0.9 and then replaces the scene; a plain
// one replaces it at once.
constexpr float kProgressBegun = 0.1f;
constexpr float kProgressRead = 0.9f;

Ref<GameObject> SceneTemplate(const std::string& name) {
  const Asset<Prefab> prefab = Load<Prefab>("Scenes/" + name);
  if (!prefab) throw ContentError("There is no scene \"" + name + "\"");
  return prefab->Root();
}

}  // namespace

void LoadScene(std::string_view name) { Service<Scene>().loading = {std::string(name), 0, false}; }
void LoadSceneGradually(std::string_view name) { Service<Scene>().loading = {std::string(name), 0, true}; }

std::optional<float> SceneLoadProgress() {
  const auto& loading = Service<Scene>().loading;
  return loading ? std::optional(loading->progress) : std::nullopt;
}

const std::string& CurrentSceneName() { return Service<Scene>().name; }
Event<>& SceneLoaded() { return Service<Scene>().loaded; }
void KeepAcrossScenes(Ref<GameObject> object) { Scene::Spare(*object); }

void Scene::ContinueLoading() {
  if (!loading) return;
  // Each stage gets a frame of its own, so that the one before it is on screen while it works.
  const bool sound = Guarded(nullptr, "loading a scene", [&] {
    if (loading->gradual && loading->progress < kProgressBegun) {
      loading->progress = kProgressBegun;
    } else if (loading->gradual && loading->progress < kProgressRead) {
      SceneTemplate(loading->name);
      loading->progress = kProgressRead;
    } else {
      // Emptied before the change, so that a request made by a callback during it is not
      // overwritten.
      ReplaceScene(std::exchange(loading, std::nullopt)->name);
    }
  });
  if (!sound) loading.reset();
}

void Scene::ReplaceScene(const std::string& sceneName) {
  // Looked up before anything is destroyed: an unknown name throws and leaves the old scene
  // standing.
  const Ref<GameObject> original = SceneTemplate(sceneName);
  DestroyRoots(false);
  host::ReturnFreedMemory();
  name = sceneName;
  Time::state.sceneStart = Time::PreciseNow();

  // Copied as one tree, so that references between the roots are kept.
  GameObject& holder = CopyTree(*original, nullptr, false);
  // A copy, because `Unlink` takes each from the holder's own list.
  const auto tops = holder.children;
  for (GameObject* top : tops) {
    Unlink(*top);
    Link(*top, nullptr);
  }
  DestroyNow(holder);
  Refresh({tops.data(), tops.size()});
  loaded();
}

}  // namespace engine
