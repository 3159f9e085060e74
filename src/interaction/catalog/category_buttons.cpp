/*
 * Runs the buttons that choose a catalog page and the dropdown that shows the rows of further
 * ones. A click goes to CatalogBehaviour::SetCategory, which calls Mark on the old and new
 * buttons.
 */
#include "interaction/catalog/category_buttons.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/catalog_text.h"
#include "interaction/dialogs/tooltip.h"

namespace game {

COMPONENT(CategoryButtonBehaviour) {
  type.Authored(FIELDS(Icon, Highlight));
  type.Runtime(FIELDS(Category));
  type.Operations(METHODS(Navigate));
}

void CategoryButtonBehaviour::SetUp(Asset<game::Category> category) {
  // Has to be set first, as Mark and Relabel both read it.
  Category = std::move(category);
  object->SetName(Category->name + " page");
  Mark(false);
  Relabel();
  OnLanguageChanged(this, [this] { Relabel(); });
}

void CategoryButtonBehaviour::Relabel() {
  object->GetComponent<HasTooltipBehaviour>()->Text = TooltipOf(Category->name, Category->Description);
}

void CategoryButtonBehaviour::Mark(bool chosen) {
  // A category without a selected icon keeps its normal one, and only the highlight shows the
  // choice.
  Icon->sprite = chosen && Category->SelectedIcon ? Category->SelectedIcon : Category->Icon;
  Highlight->SetActive(chosen);
}

void CategoryButtonBehaviour::Navigate() { CatalogBehaviour::Main->SetCategory(Category, this); }

COMPONENT(CatalogDropdownBehaviour) {
  type.Runtime(FIELDS(CategoryContainers));
  type.Operations(METHODS(Drop));
}

void CatalogDropdownBehaviour::Drop() {
  // The rows are created hidden and clicked starts false, so the first click shows them.
  clicked = !clicked;
  for (Ref<GameObject> row : CategoryContainers) row->SetActive(clicked);
}

}  // namespace game
