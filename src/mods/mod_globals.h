#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Material;
}

namespace game {

class CatalogData;

/// Publishes, from the menu scene, the materials, effects and catalog pages that mods look up by name
/// (`ModAPI::FindMaterial`, `CreateParticleEffect`, `FindCategory`). The first one in a run fills the tables;
/// later ones do nothing.
class ModGlobals : public Component {
 public:
  std::vector<Asset<engine::Material>> Materials;
  std::vector<Asset<Prefab>> ParticleEffects;
  Asset<CatalogData> Catalog;

  /// By their resource names, which must differ.
  static const std::unordered_map<std::string, Asset<engine::Material>>& LoadedMaterials() {
    return Service<State>().materials;
  }
  static const std::unordered_map<std::string, Asset<Prefab>>& LoadedParticleEffects() {
    return Service<State>().particleEffects;
  }
  static const Asset<CatalogData>& MainCatalog() { return Service<State>().catalog; }
  static bool AlreadyRan() { return Service<State>().alreadyRan; }

  /// A name that comes twice is an error, and ends the filling there.
  void OnCreate() override;

 private:
  struct State {
    bool alreadyRan = false;
    std::unordered_map<std::string, Asset<engine::Material>> materials;
    std::unordered_map<std::string, Asset<Prefab>> particleEffects;
    Asset<CatalogData> catalog;
  };
};

}  // namespace game
