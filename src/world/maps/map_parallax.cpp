/*
 * Moves the scenery containers of a map under the main camera and gives that camera one
 * ParallaxBehaviour for each, filled from the layer's values. OnDestroy undoes both by hand.
 */
#include "world/maps/map_parallax.h"

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "world/view/view_helpers.h"

namespace game {

STRUCT(MapParallaxLayers::Layer) { type.Authored(FIELDS(Container, Depth, Offset, Scale)); }

COMPONENT(MapParallaxLayers) { type.Authored(FIELDS(Layers)); }

void MapParallaxLayers::OnFirstFrame() {
  const Ref<Camera> camera = Camera::Main();
  // Without a camera the containers stay where they are and no behaviour is made; OnDestroy copes
  // with the empty list.
  if (!camera) return;
  for (const Layer& layer : Layers) {
    if (!layer.Container) continue;
    layer.Container->SetParent(camera->object, Keep::LocalPose);
    const Ref<ParallaxBehaviour> parallax = camera->object->AddComponent<ParallaxBehaviour>();
    parallax->Depth = layer.Depth;
    parallax->Offset = layer.Offset;
    parallax->Scale = layer.Scale;
    parallax->Container = layer.Container;
    parallaxes.push_back(parallax);
  }
}

void MapParallaxLayers::OnDestroy() {
  // They hang from the camera now, so they do not go with the map by themselves.
  for (const Layer& layer : Layers)
    if (layer.Container) Destroy(layer.Container);
  // These sit on the camera's object, which can be gone before the map is, hence the test.
  for (const Ref<ParallaxBehaviour> parallax : parallaxes)
    if (parallax) Destroy(parallax);
}

}  // namespace game
