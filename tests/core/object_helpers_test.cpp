/*
 * Exercises helpers that act on one object or file at a time: passing a layer down a hierarchy,
 * replacing a body's colliders, and loading or checking pictures. The picture tests write their
 * own files to the data folder, so good and bad input differ in one known way.
 */
#include "core/physical/body_test.h"
#include "core/utils/images.h"
#include "core/utils/layers.h"
#include "engine/physics/collider.h"
#include "engine/platform/files.h"

namespace game {
namespace {

using ObjectHelpers = BodyTest;

TEST_F(ObjectHelpers, ALayerPassesOnlyThroughTaggedChildren) {
  const Ref<GameObject> root = CreateObject("Root");
  const Ref<GameObject> tagged = CreateObject("Tagged", root), plain = CreateObject("Plain", root);
  const Ref<GameObject> below = CreateObject("Below", plain);
  // Below is tagged as well, but its parent Plain is not, so the walk stops at Plain and does not
  // reach it.
  for (Ref<GameObject> child : {tagged, below}) child->SetTag("RecursiveLayerChild");
  Utils::SetLayer(root, Layer::Debris);
  EXPECT_EQ(tagged->GetLayer(), Layer::Debris);
  EXPECT_EQ(plain->GetLayer(), Layer::Default);
  EXPECT_EQ(below->GetLayer(), Layer::Default);
}

TEST_F(ObjectHelpers, ABodyWithFixedCollidersHasOnlyTheTracedOne) {
  const Body body = Make("Block", {0, 2});
  Utils::FixColliders(body->object);
  // Gives the block time to fall from height 2 and land. Without a working collider it would drop
  // through the ground and end below 0.
  RunFor(2);
  ASSERT_EQ(body->colliders.size(), 1u);
  EXPECT_TRUE(body->colliders[0].As<PolygonCollider>());
  EXPECT_GT(body->object->Position().y, 0);
}

TEST_F(ObjectHelpers, PicturesFromFilesAreChecked) {
  const auto write = [&](const char* name, const std::string& bytes) {
    WriteFile(DataFolder() / name, bytes);
    return DataFolder() / name;
  };
  // 70 by 35 pixels become 2 by 1 units, so 35 pixels make one unit.
  EXPECT_EQ(Utils::LoadSprite(write("good.png", Pixmap(70, 35).EncodePng()))->Size(), Vec2(2, 1));
  EXPECT_THROW(Utils::LoadSprite(write("bad.png", "no picture")), std::exception);
  // A missing file gives an empty result and a logged error, whereas unreadable content throws.
  EXPECT_FALSE(Utils::LoadSprite(DataFolder() / "missing.png"));
  ExpectLoggedError("missing.png");

  // Exactly 1,000,000 bytes are still allowed, and the extension may be in capitals. The bytes are
  // no picture, so this check does not decode them.
  EXPECT_NO_THROW(Utils::AssertValidThumbnail(write("thumb.PNG", std::string(1'000'000, 'x'))));
  for (const auto& path : {write("large.jpg", std::string(1'000'001, 'x')), write("thumb.gif", "x"),
                           DataFolder() / "missing.png"})
    EXPECT_THROW(Utils::AssertValidThumbnail(path), std::exception) << path;
}

}  // namespace
}  // namespace game
