/*
 * Keeps one register of the living things, looked up by the object they sit on. Derived classes
 * enter and remove themselves through the protected methods, and others read it.
 */
#include "bodies/alive_behaviour.h"

#include <unordered_map>

#include "engine/reflect/describe.h"

namespace game {
namespace {

struct Living : std::unordered_map<Ref<GameObject>, Ref<AliveBehaviour>> {};

}  // namespace

ENUM(Species, Human, Sedge, Android);

COMPONENT(AliveBehaviour) { type.Runtime(GETTERS(IsAlive)); }

Ref<AliveBehaviour> AliveBehaviour::AliveByTransform(Ref<GameObject> root) {
  const Living& living = Service<Living>();
  const auto entry = living.find(root);
  return entry == living.end() ? nullptr : entry->second;
}

const std::unordered_map<Ref<GameObject>, Ref<AliveBehaviour>>& AliveBehaviour::AllLiving() {
  return Service<Living>();
}

void AliveBehaviour::AddToDictionary() {
  if (!Service<Living>().emplace(object, this).second)
    throw std::logic_error(object->Name() + " is a living thing already");
}

void AliveBehaviour::RemoveFromDictionary() {
  // A component that AddToDictionary refused must not remove the entry of the one that holds the
  // object.
  if (AliveByTransform(object) == this) Service<Living>().erase(object);
}

}  // namespace game
