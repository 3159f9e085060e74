#pragma once

#include <vector>

#include "interaction/catalog/spawnable_asset.h"

namespace game {

/// The pages and groups of the catalog.
class CatalogData : public Resource {
 public:
  /// The first nine have a button on the bar; the others are in its drop-down.
  std::vector<Asset<Category>> Categories;
  std::vector<Asset<Group>> Groups;
  /// The game's own items, page by page. The catalog fills it in.
  std::vector<Asset<SpawnableAsset>> Items;
};

}  // namespace game
