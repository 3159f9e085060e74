#pragma once

#include <span>
#include <vector>

#include "state/object_state.h"

/// The one road between live items and snapshots: copying, pasting, flipping and saving all take it.
namespace game::ObjectStateConverter {

/// One snapshot for each distinct root of `objects`, in order, placed relative to `origin`.
/// A root without `SerialiseInstructions` is left out. Throws if two children of a root have the same path.
std::vector<ObjectState> Convert(std::span<const Ref<GameObject>> objects, Vec2 origin);

/// Rebuilds the snapshots about `origin` and restores the references among them. One that cannot be
/// rebuilt is reported to the player and left out.
std::vector<Ref<GameObject>> Convert(std::span<const ObjectState> states, Vec2 origin, bool flipped = false);

/// The roots of `objects`, each once, in order. Destroyed objects are skipped.
std::vector<Ref<GameObject>> DistinctRoots(std::span<const Ref<GameObject>> objects);

/// Broadcasts a message once from each distinct root.
template <class Message>
void SendMessageToEntireSpawnable(std::span<const Ref<GameObject>> objects,
                                  const typename Message::Payload& payload = NoPayload{}) {
  for (Ref<GameObject> root : DistinctRoots(objects)) root->Broadcast<Message>(payload);
}

}  // namespace game::ObjectStateConverter
