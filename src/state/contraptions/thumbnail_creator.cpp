/*
 * Takes a square picture of saved objects by building copies around Center, putting them through a
 * rehearsal and framing them with an orthographic camera. The working flag is raised before the
 * first copy is made and lowered once the copies are gone. In between, Adopt adds further roots to
 * the same list, so they are pictured and destroyed with the rest.
 */
#include "state/contraptions/thumbnail_creator.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/rehearsal.h"
#include "state/object_state_converter.h"

namespace game {

COMPONENT(ThumbnailCreator) { type.Authored(FIELDS(ThumbnailPadding, Camera, Center, Background)); }

Pixmap ThumbnailCreator::CreateThumbnail(std::span<const ObjectState> states, int resolution) {
  isWorking = true;
  try {
    PrepareCopies(states);
    Pixmap picture = TakePicture(resolution);
    ClearStudio();
    return picture;
  } catch (...) {
    ClearStudio();
    throw;
  }
}

bool ThumbnailCreator::Adopt(Ref<GameObject> root) {
  if (!Main || !Main->isWorking) return false;
  Main->gameObjects.push_back(root);
  return true;
}

void ThumbnailCreator::PrepareCopies(std::span<const ObjectState> states) {
  for (Ref<GameObject> root : ObjectStateConverter::Convert(states, Center->Position())) {
    gameObjects.push_back(root);
    if (root->IsBeingDestroyed()) root->SetActive(false);
  }
  if (gameObjects.empty()) throw std::runtime_error("There is nothing to save");

  // The picture is of the items, not of the puff with which they arrive.
  for (Ref<GameObject> root : gameObjects)
    for (Ref<PhysicalBehaviour> body :
         root->GetComponentsInChildren<PhysicalBehaviour>(Search::IncludeInactive))
      body->SpawnSpawnParticles = false;
  // Adopt may append to the member list meanwhile and move its storage, so a copy is passed. The
  // layers are set afterwards to include what was added.
  Rehearse(std::vector(gameObjects));
  for (Ref<GameObject> root : gameObjects) {
    for (Ref<GameObject> part : root->Subtree(Search::IncludeInactive))
      if (part->GetLayer() != Layer::Lights) part->SetLayer(Camera->object->GetLayer());
  }
}

Pixmap ThumbnailCreator::TakePicture(int resolution) {
  // Starts at a root and not at the world's origin, which would widen the frame. PrepareCopies has
  // made sure that there is one.
  Bounds roots{gameObjects[0]->Position(), gameObjects[0]->Position()};
  for (Ref<GameObject> root : gameObjects) roots.Encapsulate(root->Position());
  const Vec2 extents = roots.Grown(ThumbnailPadding).Extents();

  Camera->object->SetActive(true);
  Camera->orthographicSize = Max(extents.x, extents.y);
  Background->SetLocalScale(Vec2(Camera->orthographicSize));
  return Camera->TakePicture(resolution, resolution);
}

void ThumbnailCreator::ClearStudio() {
  // Emptying the member first leaves the loop a list that nothing else can change.
  for (Ref<GameObject> root : std::exchange(gameObjects, {})) DestroyNow(root);
  Camera->object->SetActive(false);
  isWorking = false;
}

}  // namespace game
