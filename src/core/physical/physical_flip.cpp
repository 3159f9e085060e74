#include <optional>

#include "bodies/grip/grip_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/selection/selection_controller.h"
#include "state/object_state_converter.h"
#include "state/serialise_instructions.h"
#include "state/undo.h"

namespace game {
namespace {

void ReplaceUndoEntryWith(Ref<Entity> old, Ref<Entity> replacement) {
  if (auto* entry = dynamic_cast<CreationAction*>(UndoControllerBehaviour::FindRelevantAction(old)))
    std::replace(entry->RelevantObjects.begin(), entry->RelevantObjects.end(), old, replacement);
}

/// The point to mirror about so that the item keeps its place: the middle of what is seen of it. The mean
/// of the bodies would move an item whose small parts sit to one side, such as a chest's clasp.
Vec2 MirrorCentre(std::span<const Ref<PhysicalBehaviour>> bodies) {
  std::optional<Bounds> seen;
  for (Ref<PhysicalBehaviour> body : bodies) {
    if (!body->spriteRenderer) continue;
    const Bounds bounds = body->spriteRenderer->WorldBounds();
    if (seen)
      seen->Encapsulate(bounds);
    else
      seen = bounds;
  }
  return seen ? seen->Centre() : PhysicalBehaviour::GetAveragePosition(bodies);
}

}  // namespace

void PhysicalBehaviour::Flip() {
  if (SelectionController::Main->SelectedObjects().empty()) return;
  const Found<PhysicalBehaviour> bodies = object->Root()->GetComponentsInChildren<PhysicalBehaviour>();
  const Vec2 centre = MirrorCentre(bodies);
  std::vector<Ref<GameObject>> objects;
  for (Ref<PhysicalBehaviour> body : bodies)
    if (body->Deletable) objects.push_back(body->object);
  // What a hand holds turns over with it, and is taken up again by the mirrored hand.
  if (const auto hand = object->Root()->GetComponentInChildren<GripBehaviour>();
      hand && hand->isHolding && hand->CurrentlyHolding)
    objects.push_back(hand->CurrentlyHolding->object);

  // What cannot be captured, such as debris, stays as it is.
  std::vector<Ref<GameObject>> roots = ObjectStateConverter::DistinctRoots(objects);
  std::erase_if(roots, [](Ref<GameObject> root) { return !root->GetComponent<SerialiseInstructions>(); });
  const auto rebuilt =
      ObjectStateConverter::Convert(ObjectStateConverter::Convert(roots, centre), centre, true);
  if (rebuilt.size() != roots.size()) {
    for (Ref<GameObject> copy : rebuilt) Destroy(copy);
    return;
  }

  for (size_t i = 0; i < roots.size(); ++i) {
    ReplaceUndoEntryWith(roots[i], rebuilt[i]);
    Destroy(roots[i]);
  }
  if (rebuilt.size() == objects.size()) SelectionController::Main->ClearSelection();
}

}  // namespace game
