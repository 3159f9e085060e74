#pragma once

#include <vector>

#include "engine/reflect/asset.h"
#include "engine/scene/component.h"

namespace engine {

class Sprite;
class SpriteRenderer;

/// A short film: pictures shown in turn at a steady rate.
class VideoClip : public Resource {
 public:
  std::vector<Asset<Sprite>> frames;
  float frameRate = 12;  // pictures a second

  /// In seconds; 0 without frames.
  double Length() const;
  /// The picture at that moment, the last after the end; none without frames.
  Asset<Sprite> FrameAt(double seconds) const;
};

/// Shows a clip on a sprite renderer. Its clock runs on real time times `playbackSpeed`, so that a
/// caller who follows the game's time scale slows it with the game.
class VideoPlayer : public Component {
 public:
  Asset<VideoClip> clip;
  /// Its own object's renderer when empty.
  Ref<SpriteRenderer> targetRenderer;
  float playbackSpeed = 1;  // 0 holds the picture
  bool isLooping = true;

  void Play();
  /// Also goes back to the start.
  void Stop();
  bool IsPlaying() const { return playing; }
  /// Seconds into the clip. Set while stopped, it is where the next `Play` begins.
  double Time() const { return seconds; }
  void SetTime(double value);
  double Length() const;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Show();

  double seconds = 0;
  bool playing = false;
};

}  // namespace engine
