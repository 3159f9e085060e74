#include "mods/background_item_loader.h"

#include "engine/reflect/describe.h"
#include "world/maps/map.h"

namespace game {
namespace {

struct LoaderProgress {
  bool alreadyStarted = false;
};

}  // namespace

COMPONENT(BackgroundItemLoader) { type.Authored(FIELDS(BuiltInMaps)); }

void BackgroundItemLoader::OnCreate() {
  if (Instance) return Destroy(this);
  Instance = this;
  KeepAcrossScenes(object);
}

void BackgroundItemLoader::OnFirstFrame() {
  if (std::exchange(Service<LoaderProgress>().alreadyStarted, true)) return;
  RegisterMaps();
}

void BackgroundItemLoader::RegisterMaps() {
  MapRegistry::Clear();
  for (const Asset<Map>& map : BuiltInMaps) {
    try {
      MapRegistry::Register(map);
    } catch (const std::exception& failure) {
      LogWarning("{}", failure.what());
    }
  }
}

}  // namespace game
