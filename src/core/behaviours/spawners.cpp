/*
 * Creates objects in three ways: a single prefab on call or on the first frame, a row of copies of
 * the object itself, and random prefabs at a steady beat. The first two do their work in one go,
 * while the spawner adds up frame time and rolls once per period. Positions handed to Instantiate
 * are in world space, so each component works out its offset beforehand.
 */
#include "core/behaviours/spawners.h"

#include "core/utils/random.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(InstantiateObjectBehaviour) {
  type.Authored(FIELDS(Prefab, Offset, InstantiateOnStart, WorldSpace, CopyRotation, CopyScale, DestroySelf,
                       DestroySelfDelay));
  type.Operations(METHODS(Instantiate));
}

void InstantiateObjectBehaviour::OnFirstFrame() {
  if (InstantiateOnStart) Instantiate();
}

void InstantiateObjectBehaviour::Instantiate() {
  const Vec2 position = WorldSpace ? Offset : object->Position() + Offset;
  const Ref<GameObject> copy = engine::Instantiate(Prefab, position, CopyRotation ? object->Rotation() : 0);
  if (CopyScale) copy->SetLocalScale(object->LocalScale());
  if (DestroySelf) Destroy(object, DestroySelfDelay);
}

COMPONENT(ArrayCloner) { type.Authored(FIELDS(Amount, Delta)); }

void ArrayCloner::OnFirstFrame() {
  // Starts at 1 because the original is number 0: an Amount of 4 with a Delta of (2, 0) puts
  // copies at +2, +4 and +6. An Amount of 1 or less makes none.
  for (int i = 1; i < Amount; ++i) {
    const Ref<GameObject> copy =
        Instantiate(object, object->Position() + Delta * float(i), object->Rotation());
    copy->SetLocalScale(object->WorldScale());
    // Destruction is deferred, and until then the copy would get to clone itself.
    const Ref<ArrayCloner> cloner = copy->GetComponent<ArrayCloner>();
    cloner->enabled = false;
    Destroy(cloner);
    copy->SetParent(object->Parent());
  }
}

ENUM(RandomPrefabSpawnerBehaviour::Shape, Point, Line);

COMPONENT(RandomPrefabSpawnerBehaviour) {
  type.Authored(
      FIELDS(Prefabs, SpawnChancePerPeriod, PeriodInSeconds, SpawnShape, Offset, LocalFrom, LocalTo));
}

void RandomPrefabSpawnerBehaviour::OnFrame() {
  sincePeriod += Time::Delta();
  if (sincePeriod <= PeriodInSeconds) return;
  sincePeriod = 0;
  if (Random::Value() > SpawnChancePerPeriod) return;
  // An empty pick creates nothing, and the period is spent all the same.
  if (const Asset<Prefab> prefab = Utils::PickRandom(Prefabs)) Instantiate(prefab, PickPosition());
}

Vec2 RandomPrefabSpawnerBehaviour::PickPosition() const {
  switch (SpawnShape) {
    case Shape::Point: return object->TransformPoint(Offset);
    // Offset shifts the whole line: with Offset (1, 0), ends (0, 0) and (0, 4) and a roll of 0.5,
    // the local point is (1, 2).
    case Shape::Line: return object->TransformPoint(Offset + Lerp(LocalFrom, LocalTo, Random::Value()));
  }
  return {};
}

}  // namespace game
