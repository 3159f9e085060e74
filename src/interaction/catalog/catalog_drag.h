#pragma once

#include "core/prelude.h"

namespace engine {
class ScrollView;
struct PointerEvent;
}  // namespace engine

namespace game {

class ItemButtonBehaviour;

/// A sideways drag pulls a tile's item out of the catalog and drops it in the world. An upright one scrolls.
class CatalogDragBehaviour : public Component {
 public:
  Ref<ScrollView> itemsScroll;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Begin(const Ref<ItemButtonBehaviour>& button, const PointerEvent& event);
  void End(const Ref<ItemButtonBehaviour>& button, const PointerEvent& event);

  Ref<ItemButtonBehaviour> currentItem;
  bool scrolling = false;
};

}  // namespace game
