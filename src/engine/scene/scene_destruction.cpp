/*
 * Destroys objects and components in two stages. Requests only mark and queue a target;
 * `DestroyDoomed` later hands the queue to `DestroyTogether`, which runs the callbacks, takes the
 * targets out of the tree and puts them on the dead lists. Only when the queue is empty does
 * `DestroyDoomed` run destructors and return memory to the pools. `DestroyNow` goes to
 * `DestroyTogether` directly, but its memory waits on the same lists.
 */
#include <algorithm>

#include "engine/base/service.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

GameObject* AsObject(Entity* entity) {
  return entity && entity->GetType().kind == TypeKind::Object ? static_cast<GameObject*>(entity) : nullptr;
}

Component* AsComponent(Entity* entity) {
  return entity && entity->GetType().kind == TypeKind::Component ? static_cast<Component*>(entity) : nullptr;
}

}  // namespace

void Destroy(Ref<Entity> target) {
  if (target) Service<Scene>().Doom(*target);
}

void Destroy(Ref<Entity> target, float afterSeconds) {
  // A delay of zero or less becomes an ordinary request.
  if (target && afterSeconds > 0)
    Service<Scene>().DoomLater(*target, afterSeconds);
  else
    Destroy(target);
}

void DestroyNow(Ref<GameObject> object) {
  const Ref<Entity> targets[] = {object};
  Service<Scene>().DestroyTogether(targets);
}

void Scene::Doom(Entity& entity) {
  if (GameObject* object = AsObject(&entity))
    object->doomed = true;
  else
    AsComponent(&entity)->life.doomed = true;
  doomed.push_back(entity);
}

void Scene::DoomLater(Entity& entity, float seconds) {
  // Counted in game time: the wait stretches with the time scale and stands still while that is 0.
  delayed.push_back({entity, Time::PreciseNow() + seconds});
}

void Scene::DestroyDoomed() {
  std::erase_if(delayed, [&](const Delayed& entry) {
    if (entry.due > Time::PreciseNow()) return false;
    // This only adds to `doomed`, so `delayed` does not change while it is being sifted.
    Destroy(entry.target);
    return true;
  });
  while (!doomed.empty()) {
    // Swapped out, since callbacks may add to `doomed` while the batch is walked; the loop then
    // takes those in turn.
    doomedBatch.swap(doomed);
    DestroyTogether(doomedBatch);
    doomedBatch.clear();
  }

  for (Component* component : deadComponents) {
    // Fetched first: the pool is needed after the component has been destructed.
    const TypeInfo& type = component->GetType();
    type.destruct(component);
    StateOf(type).pool.Free(component);
  }
  deadComponents.clear();
  for (GameObject* object : deadObjects) {
    object->~GameObject();
    objectPool.Free(object);
  }
  deadObjects.clear();
}

void Scene::DestroyTogether(std::span<const Ref<Entity>> targets) {
  // A destruction callback may add to a dying tree, so go on until nothing in it is left untold.
  while (true) {
    // Components already marked destroyed are left out, so a later round holds just what callbacks
    // added.
    ComponentList condemned;
    for (Ref<Entity> target : targets) {
      if (GameObject* object = AsObject(target.Get())) Condemn(*object, condemned);
      if (Component* component = AsComponent(target.Get()); component && !component->life.destroyed)
        condemned.push_back(component);
    }
    if (condemned.empty()) break;
    Dismiss(condemned);
  }

  Found<GameObject> bereaved;
  for (Ref<Entity> target : targets) {
    if (GameObject* object = AsObject(target.Get())) {
      // Merges neighbours only: targets below P, P and Q give two notices, below P, Q and P three.
      if (object->parent && (bereaved.empty() || bereaved.back() != object->parent))
        bereaved.push_back(object->parent);
      Unlink(*object);
      Bury(*object);
    } else if (Component* component = AsComponent(target.Get())) {
      Detach(*component);
    }
  }
  for (Ref<GameObject> parent : bereaved)
    if (parent) parent->NotifyChildrenChanged();
}

void Scene::Condemn(GameObject& object, ComponentList& condemned) {
  object.doomed = object.dying = true;
  for (const auto& attached : object.components)
    if (!attached.component->life.destroyed) condemned.push_back(attached.component);
  for (GameObject* child : object.children) Condemn(*child, condemned);
}

void Scene::Dismiss(const ComponentList& condemned) {
  // Marked all together, so that the first callback already sees the whole batch as doomed.
  for (Component* component : condemned) component->life.doomed = true;
  // The engine's components go last, so that the others can use them to the end.
  for (const bool builtIn : {false, true}) {
    for (Component* component : condemned) {
      // Tested again, as an earlier callback may have destroyed this one through `DestroyNow`.
      if (component->GetType().builtIn != builtIn || component->life.destroyed) continue;
      component->life.destroyed = true;
      // With `destroyed` set this can only disable, so a running component gets its `OnDisable`
      // before `OnDestroy`.
      Refresh(*component);
      component->StopAllRoutines();
      if (component->life.created) Guarded(component, "OnDestroy", [&] { component->OnDestroy(); });
    }
  }
}

void Scene::Bury(GameObject& object) {
  object.Retire();
  object.active = false;
  deadObjects.push_back(&object);
  for (const auto& attached : object.components) {
    attached.component->Retire();
    deadComponents.push_back(attached.component);
  }
  for (GameObject* child : object.children) Bury(*child);
}

void Scene::Detach(Component& component) {
  GameObject& object = *component.object;
  object.components.erase(
      std::find_if(object.components.begin(), object.components.end(),
                   [&](const auto& attached) { return attached.component == &component; }));
  object.ForgetReceivers();
  // Built anew, since a bit cannot just be cleared: of masks 0b011 and 0b010, removing the first
  // must leave 0b010.
  object.callbacks = 0;
  object.answers = {};
  for (const auto& attached : object.components) {
    object.callbacks |= attached.type->callbacks;
    object.answers.Add(attached.type->answers);
  }
  component.Retire();
  deadComponents.push_back(&component);
}

void Scene::Spare(GameObject& object) { object.Root()->outlivesScene = true; }

void Scene::DestroyRoots(bool includeSpared) {
  // What the last round's callbacks created belongs to the old scene too.
  const auto goes = [&](const GameObject* root) { return includeSpared || !root->outlivesScene; };
  do {
    for (GameObject* root : roots)
      if (goes(root)) Doom(*root);
    // `roots` shrinks only here, after the walk over it.
    DestroyDoomed();
  } while (std::any_of(roots.begin(), roots.end(), goes));
}

void Scene::Shutdown() {
  DestroyRoots(true);
  for (GameObject* root : templateRoots) Doom(*root);
  DestroyDoomed();
}

}  // namespace engine
