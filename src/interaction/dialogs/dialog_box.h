#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/input/key.h"

namespace engine {
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// `{"Cancel", true}` only closes the dialog; `{"Yes", true, [] { ... }}` does something first.
struct DialogButton {
  using Action = std::function<void()>;

  DialogButton(std::string label, bool closesDialogBox = true, Action action = nullptr)
      : Label(std::move(label)), ClosesDialogBox(closesDialogBox) {
    if (action) Actions.push_back(std::move(action));
  }

  std::string Label;
  bool ClosesDialogBox;
  /// They run frames later: capture a `Ref`, not `this`, for whatever may be gone by then.
  std::vector<Action> Actions;
};

/// A modal question. It is built on its first frame, so whoever made it can still change it. The title,
/// placeholder and labels are translated where the table has them.
class DialogBox : public Component {
 public:
  /// Dialogs past their first frame, and the colour picker.
  static inline int OpenDialogboxCount = 0;
  /// While it is true the world takes no input.
  static bool IsAnyDialogboxOpen() { return OpenDialogboxCount > 0; }

  std::string Title;
  std::vector<DialogButton> Buttons;
  bool ShowTextBox = false;
  bool ShowKeyBox = false;

  Ref<RectTransform> Panel;
  Ref<Text> TextMesh;
  Ref<engine::InputField> InputField;
  Ref<GameObject> KeyField;
  Ref<GameObject> DialogButtonHolder;
  Asset<Prefab> ButtonPrefab;
  /// For the first button that has an action, which Enter in the text field also presses.
  Asset<Prefab> MainButtonPrefab;

  void OnFirstFrame() override;
  void OnDestroy() override;

  void Close() { Destroy(object); }
  /// Closes it, if one of its buttons would do only that.
  void Dismiss();
  void SetTitle(std::string title);
  /// In canvas units. It grows higher than that when its content needs it.
  void SetHeight(float height);
  void SetWidth(float width);

  /// Empty without a text box, and then setting it throws.
  std::string EnteredText() const;
  void SetEnteredText(std::string_view text);
  /// None without a key box.
  Key InputKey() const;

 private:
  friend class DialogBoxManager;

  void AddButton(const DialogButton& definition, bool isMain);

  bool counted = false;
};

/// Makes the dialogs of its scene, as its children.
class DialogBoxManager : public Component {
 public:
  static inline Ref<DialogBoxManager> Main;

  Asset<Prefab> DialogPrefab;

  void OnCreate() override { Main = this; }

  static Ref<DialogBox> Dialog(std::string title, std::vector<DialogButton> buttons);
  /// With the one button "OK".
  static Ref<DialogBox> Notification(std::string message);
  static Ref<DialogBox> TextEntry(std::string title, std::string_view placeholder,
                                  std::vector<DialogButton> buttons);
  static Ref<DialogBox> KeyEntry(std::string title, Key initialKey, std::vector<DialogButton> buttons);
};

/// Raises its event when Escape is pressed, unless that is to become a binding.
class InvokeOnEscape : public Component {
 public:
  Event<> OnEscapePress;

  void OnFrame() override;
};

}  // namespace game
