#pragma once

namespace game {

/// Starts or stops a sound or a particle system, but never starts it over.
void SetPlaying(auto& player, bool on) {
  if (on == player.IsPlaying()) return;
  if (on)
    player.Play();
  else
    player.Stop();
}

}  // namespace game
