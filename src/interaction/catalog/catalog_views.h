#pragma once

#include "core/prelude.h"

namespace engine {
class Canvas;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace game {

/// The keys that fold the catalog away and hide the whole interface.
class CatalogToggleBehaviour : public Component {
 public:
  Ref<engine::Canvas> Canvas;
  Ref<GameObject> ToToggle;
  bool ToggledOn = true;
  float speed = 0.7f;  // the share of the way that it folds in each frame

  void OnFirstFrame() override;
  void OnFrame() override;
  void UpdateUiVisibility();
};

/// Shows what the spawn keys would spawn.
class ToyStatusView : public Component {
 public:
  Ref<engine::Image> Image;
  Ref<Text> Name;
  Ref<Text> Description;

  void OnFirstFrame() override;

 private:
  void Show();
};

/// Names what the catalog is listing, and says so when that is nothing.
class CatalogHeading : public Component {
 public:
  Ref<Text> Title;
  Ref<GameObject> EmptyNote;

  void OnFirstFrame() override;

 private:
  void Show(bool forSearch);

  bool searching = false;
};

/// On the search field: keeps the keys from the world while the player types, and empties the field when a
/// page is chosen.
class CatalogSearchField : public Component {
 public:
  void OnFirstFrame() override;
  void OnDestroy() override { SetBlocking(false); }

 private:
  void SetBlocking(bool on);
  Routine ReleaseKeys();

  Ref<InputField> field;
  bool blocking = false;
};

}  // namespace game
