/*
 * Checks how a clip turns seconds into pictures, and how a player on the same object as a sprite
 * renderer puts the current picture into that renderer. Both tests drive the player by running
 * time and then read back its Time() and the renderer's sprite.
 */
#include "engine/render/render_test.h"
#include "engine/render/video_player.h"

namespace engine {
namespace {

using Films = RenderTest;

TEST_F(Films, ShowTheirPicturesInTurnOnRealTimeTimesTheirSpeed) {
  const auto clip = MakeAsset<VideoClip>();
  clip->frames = {MakeSprite(1, {kRed}), MakeSprite(1, {kGreen}), MakeSprite(1, {kBlue})};
  clip->frameRate = 2;
  EXPECT_DOUBLE_EQ(clip->Length(), 1.5);
  // At 2 pictures a second, 0.49 s is still picture 0 and 0.5 s is exactly picture 1; times
  // outside the clip are held to its first or last picture.
  for (const auto& [seconds, frame] : {std::pair{-1., 0}, {0., 0}, {0.49, 0}, {0.5, 1}, {1.2, 2}, {9., 2}})
    EXPECT_EQ(clip->FrameAt(seconds), clip->frames[frame]) << seconds;

  const auto screen = Show(clip->frames[0]);
  const auto player = screen->object->AddComponent<VideoPlayer>();
  player->clip = clip;
  player->Play();
  RunFor(0.6f);
  EXPECT_EQ(screen->sprite, clip->frames[1]);
  RunFor(1.2f);  // round once, and on into the first picture again
  // 0.6 + 1.2 = 1.8 s, less one length of 1.5 s, leaves 0.3 s.
  EXPECT_NEAR(player->Time(), 0.3, 0.02);
  EXPECT_EQ(screen->sprite, clip->frames[0]);

  player->playbackSpeed = 0;
  RunFor(1);
  EXPECT_NEAR(player->Time(), 0.3, 0.02);
  player->playbackSpeed = 0.5f;
  RunFor(1);
  EXPECT_NEAR(player->Time(), 0.8, 0.02);

  player->isLooping = false;
  // From 0.8 s, two seconds at half speed would reach 1.8 s, past the end at 1.5 s, so without
  // looping the player stops on the last picture.
  RunFor(2);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(screen->sprite, clip->frames[2]);
  player->Stop();
  EXPECT_EQ(player->Time(), 0);
  // A time that is not a number must not stick, or every later sum with it would be one too.
  player->SetTime(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(player->Time(), 0);
}

TEST_F(Films, AnEmptyClipShowsNothingAndEndsAtOnce) {
  const auto screen = Show(white);
  const auto player = screen->object->AddComponent<VideoPlayer>();
  player->clip = MakeAsset<VideoClip>();
  EXPECT_FALSE(player->clip->FrameAt(1));
  player->Play();
  RunFor(0.2f);
  EXPECT_EQ(screen->sprite, white);
  EXPECT_EQ(player->Time(), 0);
}

}  // namespace
}  // namespace engine
