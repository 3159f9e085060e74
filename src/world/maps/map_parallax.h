#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

class ParallaxBehaviour;

/// Hangs a map's distant scenery from the view's camera, each layer as far behind the world as its `Depth`
/// says, for as long as the map lasts.
class MapParallaxLayers : public Component {
 public:
  struct Layer {
    Ref<GameObject> Container;
    float Depth = 0;
    Vec2 Offset;
    Vec2 Scale{1, 1};
  };

  std::vector<Layer> Layers;

  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  std::vector<Ref<ParallaxBehaviour>> parallaxes;
};

}  // namespace game
