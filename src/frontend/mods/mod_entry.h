#pragma once

// One mod on the mods page: its picture, name, author, game version and state, and what can be done with it.

#include <limits>
#include <memory>

#include "core/prelude.h"
#include "engine/ui/pointer.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ModListBehaviour;
struct ModMetaData;

/// An entry of the mod list. Choosing it shows the mod's readme; a second press within a moment switches the
/// mod on or off.
class ModEntryBehaviour : public Component {
 public:
  /// Real seconds between two presses that switch the mod.
  static constexpr float DoublePressTime = 0.3f;

  Ref<game::ModListBehaviour> ModListBehaviour;
  Ref<engine::Button> MainButton;

  // The marks of its state. One shows at a time.
  Ref<GameObject> ActiveCheck;
  Ref<GameObject> InactiveCheck;
  Ref<GameObject> ErrorCheck;
  /// Only while it is being compiled again.
  Ref<GameObject> CompilingCheck;
  Ref<GameObject> SuspiciousCheck;

  Ref<GameObject> RecompileButton;
  Ref<GameObject> ToggleModButton;
  Ref<GameObject> UploadButton;
  Ref<GameObject> TrustButton;
  Ref<GameObject> OpenInWorkshopButton;

  Ref<engine::Text> Title;
  Ref<engine::Text> Subtitle;
  Ref<engine::Text> Description;
  /// Keeps the template's picture for a mod without one.
  Ref<engine::Image> Thumbnail;

  std::shared_ptr<ModMetaData> ModMeta;
  float lastClickTime = -std::numeric_limits<float>::infinity();  // real seconds
  /// A recompile is under way, and the entry takes no orders meanwhile.
  bool isBusy = false;

  void UpdateUi();
  void ShowDescription();
  void ToggleMod();
  /// Asks first, then compiles the mod again.
  void TrustMod();
  void ForceReload();
  void OpenInWorkshop();
  /// Asks first, then checks the mod for an upload.
  void UploadMod();

  void PointerDown(const PointerEvent& event);

 private:
  Routine Recompile();
  void HideMarksWhileCompiling();
};

}  // namespace game
