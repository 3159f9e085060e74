#include "interaction/catalog/catalog_behaviour.h"

#include "engine/reflect/describe.h"
#include "interaction/catalog/spawnable_outline.h"
#include "world/secrets/item_persistence.h"

namespace game {

ASSET(CatalogData) {
  type.Authored(FIELDS(Categories, Groups));
  type.Runtime(FIELDS(Items));
}

COMPONENT(CatalogBehaviour) {
  type.Authored(FIELDS(Catalog, LocalCategory, AutomaticallyPopulateCatalog, SpawnableOutline));
  type.Runtime(FIELDS(ModdedCatalog, SelectedItem, SelectedContraption, SelectedContraptionMetaData,
                      SelectionChanged));
}

void CatalogBehaviour::OnCreate() { Main = this; }

void CatalogBehaviour::OnFirstFrame() {
  ItemPersistence::Deserialise();
  if (AutomaticallyPopulateCatalog) Populate();
}

void CatalogBehaviour::OnFrame() {
  if (HasSelection() && WorldTakesInput()) HandleSpawnKeys();
}

void CatalogBehaviour::SetItem(const Asset<SpawnableAsset>& item) {
  if (!Contains(spawnableSet, item)) return;
  SelectedItem = item;
  SelectedContraption = nullptr;
  SelectionChanged();
}

void CatalogBehaviour::SetContraption(std::shared_ptr<const Contraption> contraption) {
  SelectedItem = nullptr;
  SelectedContraption = std::move(contraption);
  SelectionChanged();
}

}  // namespace game
