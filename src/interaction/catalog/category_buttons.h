#pragma once

#include <vector>

#include "interaction/catalog/spawnable_asset.h"

namespace engine {
class Image;
}

namespace game {

/// Opens one page of the catalog.
class CategoryButtonBehaviour : public Component {
 public:
  Asset<game::Category> Category;
  Ref<Image> Icon;
  /// Shown while its page is the chosen one.
  Ref<GameObject> Highlight;

  void SetUp(Asset<game::Category> category);
  void Mark(bool chosen);
  void Navigate();

 private:
  void Relabel();
};

/// Unfolds the rows of the categories that have no room on the bar. The layout moves the items down.
class CatalogDropdownBehaviour : public Component {
 public:
  std::vector<Ref<GameObject>> CategoryContainers;

  void Drop();

 private:
  bool clicked = false;
};

}  // namespace game
