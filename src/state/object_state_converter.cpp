/*
 * Turns live items into snapshots and back. Capturing reduces the given objects to their roots,
 * renews every identity below them, broadcasts OnBeforeSerialise and then asks each root's
 * SerialiseInstructions for its state. Rebuilding creates the items first, collects their
 * identities in one pool, links references against it and broadcasts OnAfterDeserialise last.
 */
#include "state/object_state_converter.h"

#include <unordered_set>

#include "core/messages.h"
#include "interaction/dialogs/notifications.h"
#include "state/serialise_instructions.h"

namespace game::ObjectStateConverter {
namespace {

Found<SerialisableIdentity> IdentitiesOf(Ref<GameObject> root) {
  // Inactive children count too, or references to them would find no entry in the pool.
  return root->GetComponentsInChildren<SerialisableIdentity>(Search::IncludeInactive);
}

/// None when it cannot be done.
Ref<GameObject> Rebuild(const ObjectState& state, Vec2 origin, bool flipped) {
  try {
    const Ref<GameObject> root = state.CreateNew(origin, flipped);
    // Negating x mirrors the whole item, children included; CreateNew has already placed the root
    // to suit.
    if (flipped) root->SetLocalScale(root->LocalScale() * Vec2(-1, 1));
    return root;
  } catch (const std::exception& error) {
    LogError("{}", error.what());
    NotificationControllerBehaviour::Show("Deserialisation error! This contraption is incompatible.");
    NotificationControllerBehaviour::Show("This may be a version mismatch or a missing mod.");
    return nullptr;
  }
}

}  // namespace

std::vector<Ref<GameObject>> DistinctRoots(std::span<const Ref<GameObject>> objects) {
  std::vector<Ref<GameObject>> roots;
  std::unordered_set<Ref<GameObject>> seen;
  // Two limbs of one body yield one root, at the place of the first limb.
  for (Ref<GameObject> object : objects)
    if (object && seen.insert(object->Root()).second) roots.push_back(object->Root());
  return roots;
}

std::vector<ObjectState> Convert(std::span<const Ref<GameObject>> objects, Vec2 origin) {
  // Pasted copies share their identities, so each capture gives whole items new ones.
  const std::vector<Ref<GameObject>> roots = DistinctRoots(objects);
  for (Ref<GameObject> root : roots)
    for (Ref<SerialisableIdentity> identity : IdentitiesOf(root)) identity->Regenerate();
  SendMessageToEntireSpawnable<msg::OnBeforeSerialise>(roots);

  // The roots are found anew, because a mounted item has now stepped off its carrier.
  std::vector<ObjectState> states;
  // If a gun and its carrier are both among the objects, they may share one root above but give
  // two states here.
  for (Ref<GameObject> root : DistinctRoots(objects))
    if (const auto instructions = root->GetComponent<SerialiseInstructions>())
      states.push_back(instructions->GetCurrentState(origin));
  return states;
}

std::vector<Ref<GameObject>> Convert(std::span<const ObjectState> states, Vec2 origin, bool flipped) {
  std::vector<Ref<GameObject>> roots;
  // Runs parallel to roots. If the second of three states fails, roots[1] belongs to states[2], so
  // the index into states cannot be used.
  std::vector<const ObjectState*> sources;
  ReferencePool pool;
  for (const ObjectState& state : states) {
    const Ref<GameObject> root = Rebuild(state, origin, flipped);
    if (!root) continue;
    roots.push_back(root);
    sources.push_back(&state);
    for (Ref<SerialisableIdentity> identity : IdentitiesOf(root))
      pool.emplace(identity->UniqueIdentity, identity->object);
  }
  // Linking waits for the full pool, since an item may refer to one that is rebuilt after it.
  for (size_t i = 0; i < roots.size(); ++i) sources[i]->LinkReferences(*roots[i], pool);
  // Receivers see linked references. One such as CannotShare destroys its own object here, so a
  // returned item need not last.
  SendMessageToEntireSpawnable<msg::OnAfterDeserialise>(roots, roots);
  return roots;
}

}  // namespace game::ObjectStateConverter
