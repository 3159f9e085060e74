#include "engine/scene/ref.h"

#include <stdexcept>
#include <vector>

#include "engine/base/page_arena.h"
#include "engine/reflect/type.h"

namespace engine {
namespace {

// Slot 0 stays empty for the null handle. The table outlives the engine, so that a reference left
// over from one run never matches anything in the next. Every use of a reference reads it, all over a
// crowd's range of it, so it lies in large pages.
struct EntityTable {
  std::vector<detail::EntitySlot, pages::Allocator<detail::EntitySlot>> slots{{nullptr, 0}};
  std::vector<uint32_t> vacant;
  int lastInstanceId = 0;
};

EntityTable& Table() {
  static EntityTable& table = *new EntityTable;
  return table;
}

constinit detail::EntitySlot nullSlot{nullptr, 0};

}  // namespace

constinit detail::EntitySlot* detail::entitySlots = &nullSlot;

void detail::ThrowBadReference(const std::type_info& type, bool destroyed) {
  throw std::runtime_error((destroyed ? "Use of a destroyed " : "Use of a missing ") + ReadableName(type));
}

Entity::Entity() : instanceId(++Table().lastInstanceId) {
  EntityTable& table = Table();
  if (table.vacant.empty()) {
    table.vacant.push_back(static_cast<uint32_t>(table.slots.size()));
    table.slots.push_back({nullptr, 1});
    // Every slot may come free, so that retiring an entity, as a destructor does, never allocates.
    table.vacant.reserve(table.slots.capacity());
    detail::entitySlots = table.slots.data();
  }
  ownHandle = {table.vacant.back(), table.slots[table.vacant.back()].generation};
  table.vacant.pop_back();
  table.slots[ownHandle.index].entity = this;
}

Entity::~Entity() { Retire(); }

void Entity::Retire() {
  if (!ownHandle.Resolve()) return;
  Table().slots[ownHandle.index] = {nullptr, ownHandle.generation + 1};
  Table().vacant.push_back(ownHandle.index);
}

void Entity::RestartInstanceIds() { Table().lastInstanceId = 0; }

Entity* Entity::FindByInstanceId(int id) {
  for (const detail::EntitySlot& slot : Table().slots)
    if (slot.entity && slot.entity->instanceId == id) return slot.entity;
  return nullptr;
}

}  // namespace engine
