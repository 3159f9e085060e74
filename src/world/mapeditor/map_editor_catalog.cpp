/*
 * Fills a catalog entry's picture and tooltip from its asset on the first frame, and hands the
 * tooltip's labelling on to be repeated for a change of language.
 */
#include "world/mapeditor/map_editor_catalog.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/prefab.h"
#include "engine/ui/image.h"
#include "interaction/catalog/catalog_text.h"
#include "interaction/dialogs/tooltip.h"

namespace game {

ASSET(MapEditorAsset) { type.Authored(FIELDS(Description, ViewSprite, Prefab)); }

COMPONENT(MapItemBehaviour) { type.Authored(FIELDS(MapEditorAsset, Image, TooltipBehaviour)); }

void MapItemBehaviour::OnFirstFrame() {
  if (!MapEditorAsset) return;
  if (Image) Image->sprite = MapEditorAsset->ViewSprite;
  if (!TooltipBehaviour) return;
  // Tests both references again because it can also run later, when either may be gone.
  const auto relabel = [this] {
    if (MapEditorAsset && TooltipBehaviour)
      TooltipBehaviour->Text = TooltipOf(MapEditorAsset->name, MapEditorAsset->Description);
  };
  relabel();
  OnLanguageChanged(this, relabel);
}

COMPONENT(MapEditorCatalog) {}

}  // namespace game
