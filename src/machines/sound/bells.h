#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

enum class PianoKey { C, CSharpDFlat, D, DSharpEFlat, E, F, FSharpGFlat, G, GSharpAFlat, A, ASharpBFlat, B };

/// One note of the bells' catalogue.
struct BellClip {
  /// Unique in the catalogue. Black keys have "Sharp" in it.
  std::string Name;
  PianoKey Key = PianoKey::C;
  int Octave = 1;
  Asset<AudioClip> Clip;

  bool IsBlackKey() const { return Name.find("Sharp") != std::string::npos; }
  /// "C", or for a black key its sharp over its flat; shortened, only its sharp. The octave is left out.
  std::string GetDisplayName(bool shorten) const;
};

/// The notes that tuned bells can play, lowest first, on the hub: `Global::main->BellClips`.
class BellClipContainer : public Component {
 public:
  std::vector<BellClip> BellClips;

  /// The index of the note of that name, or -1.
  int IndexOf(std::string_view name) const;
};

/// A bell of one note of the catalogue. Its clapper swings under gravity and with the bell's own motion.
class UniversalBellBehaviour : public Component {
 public:
  /// Into the catalogue. A saved one that no longer fits in it is brought within it.
  int BellClipIndex = 0;
  Ref<AudioSource> ClipSource;
  /// By the note's place in the catalogue.
  Gradient ColourGradient;
  Ref<WorldText> DetailViewLabel;
  /// How far the bell's acceleration swings the clapper.
  float ClapperVelocityInfluence = 100;
  /// Degrees a second that a strike gives the clapper.
  float ClapperIntensity = 0;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void Use(const ActivationPropagation& signal);

  void Play();
  void SetBellIndex(int index);
  /// The catalogue's entry of its note.
  const BellClip& GetBellClip() const;
  float ClapperAngle() const { return clapperRot; }

 private:
  void AddContextMenuButtons();
  void OpenPiano();
  void Step(int by);
  void SwingClapper(float dt);

  Ref<SpriteRenderer> spriteRenderer;
  Ref<SpriteRenderer> clapperSpriteRenderer;
  /// The child "Clapper", which swings about its own origin.
  Ref<GameObject> clapperTransform;
  Ref<game::PhysicalBehaviour> phys;
  float clapperRot = 0;     // degrees, local
  float clapperRotVel = 0;  // degrees a second
  Vec2 previousVelocity;
};

/// A bell that rings with its body's impact sounds, and rocks to and fro with each strike.
class BellBehaviour : public Component {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Strikes so far.
  int Counter = 0;
  float Intensity = 1;
  /// How far below its centre it is pushed.
  float Offset = 0.1f;

  void Use(const ActivationPropagation& signal);
};

/// A stand on the piano panel's template. It does nothing.
class PianoGenerator : public Component {};

}  // namespace game
