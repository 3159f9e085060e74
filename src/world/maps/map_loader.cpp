#include "world/maps/map_loader.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(MapLoaderBehaviour) { type.Operations(METHODS(Load)); }

void MapLoaderBehaviour::Load() {
  const Found<GameObject> old = object->Children();
  for (const Ref<GameObject> child : old) Destroy(child);
  const Asset<Map> map = CurrentMap();
  if (!map) return;
  // They must not act alongside the new content for the rest of this frame.
  for (const Ref<GameObject> child : old) child->SetActive(false);
  InstantiateMap(*map);
}

void MapLoaderBehaviour::InstantiateMap(const Map& map) {
  if (map.InstantiateOverride) {
    map.InstantiateOverride(object);
  } else {
    Instantiate(map.Prefab, Vec2{}, 0, object);
  }
}

}  // namespace game
