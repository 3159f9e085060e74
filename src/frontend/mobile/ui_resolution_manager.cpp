/*
 * Sets the catalog's width once, at creation, from the device's model name.
 */
#include "frontend/mobile/ui_resolution_manager.h"

#include "engine/platform/host.h"
#include "engine/reflect/describe.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

constexpr float kPhoneCatalogWidth = 655;
constexpr float kTabletCatalogWidth = 855;

}  // namespace

COMPONENT(UIResolutionManager) { type.Authored(FIELDS(catalogRectTransform, catalogGridLayout)); }
ASSET(MouseBehaviour) { type.Authored(FIELDS(MouseSprite, NameMouse)); }

void UIResolutionManager::OnCreate() {
  // Only the prefix counts: "iPhone14,2" gives 655 and "iPad8,1" gives 855. Any other model keeps
  // the authored width and never touches the rectangle.
  const std::string model = host::DeviceModel();
  if (model.starts_with("iPhone"))
    catalogRectTransform->SetWidth(kPhoneCatalogWidth);
  else if (model.starts_with("iPad"))
    catalogRectTransform->SetWidth(kTabletCatalogWidth);
}

}  // namespace game
