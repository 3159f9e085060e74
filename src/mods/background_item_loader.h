#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

class Map;

/// Registers the built-in maps, once in a run. The first one outlasts its scene, and later ones remove
/// themselves.
class BackgroundItemLoader : public Component {
 public:
  static inline Ref<BackgroundItemLoader> Instance;

  std::vector<Asset<Map>> BuiltInMaps;

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void RegisterMaps();
};

}  // namespace game
