#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// Finds the body of an object without hashing: a table indexed by the object's handle.
class BodyTable {
 public:
  /// None for an object that has no body here, and for none at all.
  Ref<PhysicalBehaviour> Find(Ref<GameObject> object) const {
    const Handle key = object.GetHandle();
    if (key.index >= entries.size() || entries[key.index].generation != key.generation) return nullptr;
    return entries[key.index].body;
  }
  bool contains(Ref<GameObject> object) const { return Find(object).WasSet(); }

  /// The first body added for an object keeps its place.
  void Add(Ref<GameObject> object, Ref<PhysicalBehaviour> body) {
    if (contains(object)) return;
    const Handle key = object.GetHandle();
    if (key.index >= entries.size()) entries.resize(key.index + 1);
    entries[key.index] = {key.generation, body};
  }
  void Remove(Ref<GameObject> object) {
    if (contains(object)) entries[object.GetHandle().index] = {};
  }

 private:
  struct Entry {
    uint32_t generation = 0;
    Ref<PhysicalBehaviour> body;
  };

  std::vector<Entry> entries;
};

}  // namespace game
