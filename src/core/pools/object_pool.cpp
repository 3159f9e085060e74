/*
 * Keeps spent effect instances inactive and hands them out again instead of building new ones.
 * SpawnEffect sends templates with the poolable tag to PoolGenerator, which makes one
 * ObjectPoolBehaviour per template on first need. That pool lists everything it created and,
 * separately, what is free; an instance is free only after Return, and the pool empties itself
 * when nothing has been requested for long enough.
 */
#include "core/pools/object_pool.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ObjectPoolBehaviour) {
  type.Authored(FIELDS(Prefab));
  type.Saved(FIELDS(MaxPoolSize, InactivityThresholdInSeconds));
  type.Runtime(GETTERS(GetPoolSize, GetActivePoolSize, GetInactivePoolSize));
}

void ObjectPoolBehaviour::OnFrame() {
  if (createdObjects.empty()) return;
  inactivityTimer += Time::Delta();
  // Equal sizes mean that nothing is in use. The timer runs from the last Request, and Return does
  // not reset it, so a pool whose last instance comes back after the threshold is emptied on its
  // next frame.
  if (inactivityTimer > InactivityThresholdInSeconds && availableObjects.size() == createdObjects.size()) {
    Clear();
    inactivityTimer = 0;
  }
}

Ref<GameObject> ObjectPoolBehaviour::Request(Vec2 position) {
  inactivityTimer = 0;
  // Free instances come before the size check, so MaxPoolSize limits creation only: a full pool
  // still serves whatever has been returned.
  if (!availableObjects.empty()) return Reuse(position);
  if (createdObjects.size() >= MaxPoolSize) return nullptr;

  const Ref<GameObject> instance = Instantiate(Prefab, position);
  createdObjects.push_back(instance);
  instance->SetActive(true);
  instance->Broadcast<msg::OnPoolableInitialised>(this);
  return instance;
}

Ref<GameObject> ObjectPoolBehaviour::Reuse(Vec2 position) {
  const Ref<GameObject> instance = availableObjects.back();
  if (!instance) {
    LogError(
        "A poolable object has been destroyed! This is not allowed to happen. They should be returned to the "
        "pool "
        "in an inactive state.");
    std::erase(availableObjects, nullptr);
    return nullptr;
  }
  availableObjects.pop_back();
  instance->SetPosition(position);
  instance->SetActive(true);
  // Position and active state are set before the broadcasts, so receivers see the instance in
  // place. A fresh instance gets only the first message; a reused one gets both, in this order,
  // which lets helpers undo the last user's changes.
  instance->Broadcast<msg::OnPoolableInitialised>(this);
  instance->Broadcast<msg::OnPoolableReinitialised>(this);
  return instance;
}

void ObjectPoolBehaviour::Return(Ref<GameObject> instance) {
  // One that `Clear` has just let go of may still finish within that frame.
  if (instance && instance->IsBeingDestroyed()) return;
  if (!instance || !Contains(createdObjects, instance))
    return LogError("Invalid object being returned to the pool");
  instance->SetActive(false);
  // A second Return of the same instance must not list it twice, or two requests could get the
  // same object and the size comparison in OnFrame would no longer hold.
  AddUnique(availableObjects, instance);
}

void ObjectPoolBehaviour::Clear() {
  for (Ref<GameObject> instance : createdObjects) Destroy(instance);
  createdObjects.clear();
  availableObjects.clear();
}

int ObjectPoolBehaviour::GetActivePoolSize() const {
  return static_cast<int>(
      std::count_if(createdObjects.begin(), createdObjects.end(),
                    [](Ref<GameObject> instance) { return instance && instance->IsActive(); }));
}

COMPONENT(PoolGenerator) { type.Saved(FIELDS(PoolSize, PoolInactivityThreshold)); }

Ref<ObjectPoolBehaviour> PoolGenerator::GetFor(const Asset<Prefab>& prefab) const {
  const auto found = pools.find(prefab);
  return found != pools.end() ? found->second : nullptr;
}

Ref<ObjectPoolBehaviour> PoolGenerator::Ensure(const Asset<Prefab>& prefab) {
  // A reference into the map, so the assignment below also stores the new pool. The size and
  // threshold are copied once; changing them on the generator later leaves existing pools as they
  // are.
  Ref<ObjectPoolBehaviour>& pool = pools[prefab];
  if (!pool) {
    pool = CreateObject(prefab->name + " pool")->AddComponent<ObjectPoolBehaviour>();
    pool->Prefab = prefab;
    pool->MaxPoolSize = PoolSize;
    pool->InactivityThresholdInSeconds = PoolInactivityThreshold;
  }
  return pool;
}

Ref<GameObject> SpawnEffect(const Asset<Prefab>& effect, Vec2 position) {
  if (effect->Root()->Tag() != ObjectPoolBehaviour::PoolableTag) return Instantiate(effect, position);
  return PoolGenerator::Instance->RequestPrefab(effect, position);
}

}  // namespace game
