#include "interaction/catalog/catalog_drag.h"

#include <cmath>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/scroll_view.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/item_button.h"
#include "interaction/catalog/spawnable_outline.h"
#include "interaction/tools/input_gates.h"
#include "interaction/widgets/hints.h"
#include "state/contraptions/contraption_outline.h"

namespace game {
namespace {

/// By how many pixels a drag must be more upright than sideways to scroll.
constexpr float kScrollBias = 4;

std::vector<RotatedRectangle> PreviewOf(const SpawnableAsset& item) {
  const auto bodies = item.Prefab->Root()->GetComponentsInChildren<PhysicalBehaviour>();
  return ContraptionOutlineSerialiser::GeneratePreview({bodies.data(), bodies.size()});
}

}  // namespace

COMPONENT(CatalogDragBehaviour) { type.Authored(FIELDS(itemsScroll)); }

void CatalogDragBehaviour::OnFirstFrame() {
  CatalogBehaviour& catalog = *CatalogBehaviour::Main;
  catalog.OnUiDragChanged.Add(this, &CatalogDragBehaviour::Begin);
  catalog.OnUiDrag.Add(this, [this](Ref<ItemButtonBehaviour>, const PointerEvent& event) {
    if (scrolling) itemsScroll->Drag(event);
  });
  catalog.OnUiDragEnd.Add(this, &CatalogDragBehaviour::End);
}

void CatalogDragBehaviour::Begin(const Ref<ItemButtonBehaviour>& button, const PointerEvent& event) {
  CatalogBehaviour& catalog = *CatalogBehaviour::Main;
  catalog.HideContraptionOutline();
  // A drag begins only once the pointer has come some way from the press.
  const Vec2 moved = Abs(event.position - event.pressPosition);
  scrolling = moved.y >= moved.x + kScrollBias;
  if (scrolling) return itemsScroll->BeginDrag(event);

  // The press may have failed to select a contraption, and the drop must not spawn something else.
  if (!button->IsSelected() || IsWorldInputBlocked()) return;
  currentItem = button;
  if (button->Item) catalog.SpawnableOutline->Show(PreviewOf(*button->Item));
}

void CatalogDragBehaviour::End(const Ref<ItemButtonBehaviour>& button, const PointerEvent& event) {
  if (std::exchange(scrolling, false)) itemsScroll->EndDrag(event);
  CatalogBehaviour::Main->HideContraptionOutline();
  if (std::exchange(currentItem, nullptr) != button || Global::main->UILock()) return;
  // The hub has not yet seen where the pointer went in this frame.
  Global::main->UpdateMousePosition();
  CatalogBehaviour::Main->SpawnSelection(false);
  DisableWhenControlTrigger::Performed("spawnRight");
}

void CatalogDragBehaviour::OnFrame() {
  if (!currentItem) return;
  if (currentItem->object->IsActive()) {
    if (!IsWorldInputBlocked()) CatalogBehaviour::Main->HoldSpawn(false);
    return;
  }
  // A tile that was hidden hears of no end to its drag.
  currentItem = nullptr;
  CatalogBehaviour::Main->HideContraptionOutline();
}

}  // namespace game
