#pragma once

#include <functional>
#include <optional>

#include "core/prelude.h"
#include "engine/ui/selectable.h"
#include "machines/sound/bells.h"

namespace engine {
class AudioSource;
class Button;
class Text;
}  // namespace engine

namespace game {

/// The panel on which the player chooses a tuned bell's note, shared by all bells.
class PianoDialogBox : public Component {
 public:
  using Callback = std::function<void(const BellClip&)>;

  static inline Ref<PianoDialogBox> Instance;
  /// The key chosen now: the bell's note when the panel opens, then the last key clicked.
  static inline std::optional<BellClip> SelectedBellClip;

  void OnFirstFrame() override;
  void OnDestroy() override;

  static void Show(const BellClip& start, Callback apply);
  static void Hide();
  /// Gives the chosen note to what opened the panel, and closes it.
  void ApplyClicked();
  void CancelClicked() { Hide(); }

 private:
  static inline Callback currentCallback;
  static inline bool isOpen = false;
};

/// One key of the piano panel.
class UiPianoKeyBehaviour : public Component {
 public:
  Ref<AudioSource> Source;
  game::BellClip BellClip;

  void OnFirstFrame() override;
  void OnFrame() override;
  void Click();

 private:
  Ref<engine::Button> button;
  bool shownChosen = false;
  StateTints authored;
};

}  // namespace game
