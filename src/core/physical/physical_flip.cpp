#include "core/physical/physical_behaviour.h"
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

}  // namespace

void PhysicalBehaviour::Flip() {
  if (SelectionController::Main->SelectedObjects().empty()) return;
  const Found<PhysicalBehaviour> bodies = object->Root()->GetComponentsInChildren<PhysicalBehaviour>();
  const Vec2 centre = GetAveragePosition(bodies);
  std::vector<Ref<GameObject>> objects;
  for (Ref<PhysicalBehaviour> body : bodies)
    if (body->Deletable) objects.push_back(body->object);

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
