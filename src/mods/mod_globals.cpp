/*
 * Copies the authored lists of the first component created into one shared State, keyed by asset
 * name and skipping empty slots.
 */
#include "mods/mod_globals.h"

#include <stdexcept>

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "interaction/catalog/catalog_data.h"

namespace game {
namespace {

template <class Table, class Asset>
void Publish(Table& table, const Asset& asset) {
  if (!asset) return;
  if (!table.try_emplace(asset->name, asset).second)
    throw std::runtime_error(fmt::format("Mods would find two things named \"{}\"", asset->name));
}

}  // namespace

COMPONENT(ModGlobals) { type.Authored(FIELDS(Materials, ParticleEffects, Catalog)); }

void ModGlobals::OnCreate() {
  State& state = Service<State>();
  // The flag is set before the tables are filled, so a filling cut short by a duplicate name is
  // not tried again.
  if (std::exchange(state.alreadyRan, true)) return;
  state.catalog = Catalog;
  for (const auto& material : Materials) Publish(state.materials, material);
  for (const auto& effect : ParticleEffects) Publish(state.particleEffects, effect);
}

}  // namespace game
