/*
 * Turns a running time into a picture and puts it on a sprite renderer. `OnFrame` moves the clock
 * while playing, and `Show` asks the clip for the picture at that time. `Stop` resets the clock
 * without calling `Show`, so the last picture stays.
 */
#include "engine/render/video_player.h"

#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {

ASSET(VideoClip) { type.Authored(FIELDS(frames, frameRate)); }

double VideoClip::Length() const {
  return frameRate > 0 ? static_cast<double>(frames.size()) / frameRate : 0;
}

Asset<Sprite> VideoClip::FrameAt(double seconds) const {
  if (frames.empty()) return {};
  const double frame = frameRate > 0 ? std::floor(Max(seconds, 0) * frameRate) : 0;
  const std::size_t last = frames.size() - 1;
  // Compared as a double, because converting a number too large for `size_t` would be undefined.
  return frames[frame < static_cast<double>(last) ? static_cast<std::size_t>(frame) : last];
}

COMPONENT(VideoPlayer) {
  type.Authored(FIELDS(clip, targetRenderer, playbackSpeed, isLooping));
  type.Operations(METHODS(Play, Stop));
}

void VideoPlayer::OnCreate() {
  if (!targetRenderer) targetRenderer = object->GetComponent<SpriteRenderer>();
}

void VideoPlayer::Play() {
  playing = true;
  Show();
}

void VideoPlayer::Stop() {
  playing = false;
  seconds = 0;
}

double VideoPlayer::Length() const { return clip ? clip->Length() : 0; }

void VideoPlayer::SetTime(double value) {
  // An infinite time would become NaN in the `fmod` of `OnFrame`.
  seconds = std::isfinite(value) ? Max(value, 0) : 0;
  Show();
}

void VideoPlayer::OnFrame() {
  if (!playing || !clip) return;
  seconds += static_cast<double>(Time::RealDelta()) * Max(playbackSpeed, 0);
  const double length = clip->Length();
  if (seconds >= length) {
    if (isLooping && length > 0) {
      // Keeps the overshoot, so that loops do not drift: with 24 frames at 12 a second, 2.25
      // becomes 0.25, which is frame 3.
      seconds = std::fmod(seconds, length);
    } else {
      seconds = length;
      playing = false;
    }
  }
  Show();
}

void VideoPlayer::Show() {
  if (!clip || !targetRenderer) return;
  if (const Asset<Sprite> frame = clip->FrameAt(seconds)) targetRenderer->sprite = frame;
}

}  // namespace engine
