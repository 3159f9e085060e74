#pragma once

// A keypad hidden in one of the maps takes a fourteen-digit code, which only a web server can judge; a right
// one brings down a picture. A second hidden object ends the puzzle with a file of its own. The three
// addresses are settings, empty unless set, so the game asks nothing of the network by itself.

#include <functional>
#include <string>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class OffsetGridBehaviour;

namespace puzzle {

/// The keys of the store that hold the addresses, each as Base64 of its text. The code to check is
/// appended to the first, which ends in "/check?code=".
inline constexpr std::string_view kCheckAddressKey = "puzzle_check_address";
inline constexpr std::string_view kPictureAddressKey = "puzzle_picture_address";
inline constexpr std::string_view kFinalFileAddressKey = "puzzle_final_address";

/// The address kept under the key, or empty when none is set or it is not Base64.
std::string Address(std::string_view key);

}  // namespace puzzle

/// One key of the keypad. A click on it adds its number to the display, and the fourteenth digit sends the
/// code off.
class EggBehaviour : public Component {
 public:
  static constexpr std::size_t CodeLength = 14;
  /// Shared by every key: typing stops while a code is being checked.
  static inline bool canEnter = true;
  static inline std::string enteredCode;

  int Number = 0;
  Ref<WorldText> TextMesh;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  Routine Check();
  /// Shows what the server said.
  void Handle(int result);
  Routine Flash(std::string text, bool enterAgain);

  Ref<AudioSource> audioSource;
  Ref<OffsetGridBehaviour> controller;
  Ref<SpriteRenderer> spriteRenderer;
};

/// The keypad itself: asks the server about a code, brings down the picture and blinks its light.
class OffsetGridBehaviour : public Component {
 public:
  enum class Result { E, I, V, C };
  using Callback = std::function<void(Result)>;

  static constexpr std::string_view fn = "keypad.jpg";

  Ref<GameObject> ToMove;  // nothing reads it
  Ref<GameObject> Blip;
  Asset<AudioClip> Success;
  Asset<AudioClip> Failure;
  Asset<AudioClip> Error;

  void OnCreate() override;
  void OnFrame() override;

  /// Reports `E` when there is no answer, `I` for a wrong code, and `V` for a right one, which goes on
  /// to bring down the picture.
  Routine CheckCode(std::string given, Callback callback);
  /// Reports `C` once the picture is in the working folder, or `E` when it could not be brought down.
  Routine Inform(Callback callback);

 private:
  void PlayClip(const Asset<AudioClip>& clip);

  Ref<AudioSource> audioSource;
  float timer = 0;
};

/// The puzzle's end: a sound, the lights go out, the last file comes down, and the game returns to the
/// menu. An event on the map starts it, once.
class OffsetAlternateBehaviour : public Component {
 public:
  Ref<AudioSource> Source;

  void Invalid();

 private:
  Routine Sequence();

  bool running = false;
};

}  // namespace game
