/*
 * Checks how sprites are drawn, sorted, masked, batched and reported as visible. Most tests place
 * sprites through the fixture, call Draw and compare single pixels; others read the draw queue
 * directly, count draw calls or sum the light of the whole picture. Several tests change a
 * renderer, its object or its sprite between two draws, so the later expectations depend on the
 * steps before them.
 */
#include <algorithm>
#include <tuple>

#include "engine/base/service.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/draw_queue.h"
#include "engine/render/render_test.h"

namespace engine {
namespace {

// Writes down visibility messages in the order they arrive, '+' for appearing and '-' for
// vanishing, so that one string comparison checks their number as well as their order.
class VisibilityLog : public Component {
 public:
  void Appeared() { events += '+'; }
  void Vanished() { events += '-'; }
  const std::string& Events() const { return events; }

 private:
  std::string events;
};

}  // namespace

COMPONENT(VisibilityLog) {
  // Ties each message to its method; the log is filled through these two lines, as nothing here
  // calls the methods directly.
  type.Receives<msg::BecameVisible>(&VisibilityLog::Appeared);
  type.Receives<msg::BecameInvisible>(&VisibilityLog::Vanished);
}

namespace {

using SpriteDrawing = RenderTest;

TEST_F(SpriteDrawing, ShowsTexelsAsPaintedAndTheRightWayRound) {
  constexpr Color32 kBrown{143, 97, 44, 255};
  // Rows run from the bottom: red and green below, brown and half-clear white above. With the
  // pivot in the middle the picture covers -1 to 1 both ways.
  const auto renderer = Show(MakeSprite(2, {kRed, kGreen, kBrown, {255, 255, 255, 128}}));
  Draw();
  // Right up to the borders between texels.
  EXPECT_EQ(At(-0.05f, -0.05f), kRed);
  EXPECT_EQ(At(0.05f, -0.95f), kGreen);
  EXPECT_EQ(At(-0.95f, 0.05f), kBrown);
  // White at alpha 128 over the black background comes out at about 128.
  EXPECT_THAT(At(0.5f, 0.5f), LooksLike(Color32{128, 128, 128, 255}));
  EXPECT_EQ(At(-1.05f, 0.05f), kBlack);

  renderer->flipX = true;
  renderer->sprite->pivot = {0, 0};
  renderer->object->SetRotation(90);
  Draw();
  // The flip about the corner pivot moves red's middle from (0.5, 0.5) to (-0.5, 0.5), and the
  // quarter turn takes that to (-0.5, -0.5). Green goes from (1.5, 0.5) by way of (-1.5, 0.5) to
  // (-0.5, -1.5).
  EXPECT_EQ(At(-0.5f, -0.5f), kRed);
  EXPECT_EQ(At(-0.5f, -1.5f), kGreen);
  EXPECT_NEAR(renderer->WorldBounds().min.y, -2, 1e-4);
}

TEST_F(SpriteDrawing, AnUnmirroredPictureReadsTheRightWayOnAMirroredObject) {
  const auto renderer = Show(MakeSprite(2, {kRed, kGreen, kRed, kGreen}));
  // The pivot on the left edge makes the two cases easy to tell apart: mirrored, the picture
  // covers -1.5 to 0.5, and unmirrored 0.5 to 2.5.
  renderer->sprite->pivot = {0, 0.5f};
  renderer->object->SetPosition({0.5f, 0});
  renderer->object->SetLocalScale({-1, 1});
  Draw();
  EXPECT_EQ(At(0.45f, 0.5f), kRed) << "mirrored, it reaches leftwards from its pivot";
  EXPECT_EQ(At(-0.55f, 0.5f), kGreen);

  renderer->unmirrored = true;
  Draw();
  EXPECT_EQ(At(0.55f, 0.5f), kRed) << "unmirrored, it reads left to right from its pivot";
  EXPECT_EQ(At(1.55f, 0.5f), kGreen);
  EXPECT_NEAR(renderer->WorldBounds().min.x, 0.5f, 1e-4);
  EXPECT_NEAR(renderer->WorldBounds().max.x, 2.5f, 1e-4);

  renderer->object->SetLocalScale({1, 1});
  Draw();
  EXPECT_EQ(At(0.55f, 0.5f), kRed) << "and as usual on an object that is not mirrored";
  EXPECT_EQ(At(1.55f, 0.5f), kGreen);
}

// Lettering painted on an item heats, chars and breaks with it, and goes where it goes.
TEST_F(SpriteDrawing, UnmirroredLetteringTakesOnTheLookOfWhatItIsPaintedOn) {
  // Red where the point lies beyond one unit to the right of the body's middle, and yellow while it is hot.
  const auto look = MakeMaterial(
      "property float _Heat = 0.0;\n"
      "vec4 Shade() { return vec4(LocalPosition().x > 1.0 ? 1.0 : 0.0, _Heat, 0.0, 1.0); }");
  look->coversLettering = true;
  const auto body = Show(MakeSprite(4, {kWhite, kWhite, kWhite, kWhite}));
  body->material = look;
  // The lettering covers 1 to 2 in the body's space but -0.5 to 0.5 in its own. The shader paints
  // it red only if LocalPosition is measured from the body.
  const auto lettering = Show(white, {1.5f, 0}, body->object);
  lettering->unmirrored = true;

  Draw();
  EXPECT_EQ(At(1.5f, 0), kRed) << "the body's pattern runs on across it";
  // The value is set on the body's renderer alone, so the lettering can turn yellow only by taking
  // the body's values along with its material.
  body->values.SetFloat(Symbol("_Heat"), 1);
  Draw();
  EXPECT_EQ(At(1.5f, 0), (Color32{255, 255, 0, 255})) << "it heats with the body";
  body->object->SetLocalScale({-1, 1});
  Draw();
  EXPECT_EQ(At(-1.5f, 0), (Color32{255, 255, 0, 255})) << "also on a mirrored body";

  body->enabled = false;
  Draw();
  EXPECT_EQ(At(-1.5f, 0), kBlack) << "it is not drawn without its body";
  body->enabled = true;

  look->coversLettering = false;
  Draw();
  EXPECT_EQ(At(-1.5f, 0), kWhite) << "a look of the body's own, such as a meter, keeps off it";
  look->coversLettering = true;
  lettering->unmirrored = false;
  Draw();
  EXPECT_EQ(At(-1.5f, 0), kWhite) << "and any other sprite on a child keeps its own look";
}

// Lettering that takes on its body's look is drawn beside the other draws of that look, rather than among
// the plain sprites that it is sorted with by its own material: a row of lettered items costs two draw calls,
// not two for every item.
TEST_F(SpriteDrawing, LetteringThatTakesOnItsBodysLookSharesItsDrawCall) {
  // From a file, as the game's shaders are, so that it is ranked apart from the plain shader.
  const TemporaryFolder folder;
  WriteFile(folder.Path() / "glow.glsl", "vec4 Shade() { return vec4(0.0, 1.0, 0.0, 1.0); }");
  const auto look = MakeAsset<Material>();
  look->shader = MakeAsset<Shader>();
  look->shader->file.path = (folder.Path() / "glow.glsl").string();
  look->shader->OnLoaded();
  look->coversLettering = true;
  // This makes 18 sprites: twelve with the look, a body and its lettering for each item, and six
  // plain ones. The items are 1.6 units apart and one unit wide, and the plain row is two units
  // higher, so different items do not overlap.
  for (int i = 0; i < 6; ++i) {
    const float x = -4 + 1.6f * i;
    const auto body = Show(white, {x, 0});
    body->material = look;
    Show(white, {x, 0}, body->object)->unmirrored = true;
    Show(white, {x, 2});  // plain, in the same sorting order
  }
  Draw();
  EXPECT_EQ(At(-4, 0), kGreen);
  EXPECT_EQ(At(-4, 2), kWhite);
  EXPECT_EQ(render::DrawCalls(), 2);
}

TEST_F(SpriteDrawing, TakesItsRectangleFromTheTopAndNothingFromItsNeighbours) {
  const auto sprite =
      MakeSprite(3, {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kGreen, kRed, kRed, kRed, kRed});
  // The rectangle counts rows from the top while MakeSprite lists them from the bottom. Row 1 from
  // the top of four is row 2 from the bottom, so the texel at column 1 is entry 2 * 3 + 1 = 7, the
  // green one. Counted from the bottom it would be entry 4, which is red.
  sprite->rect = {1, 1, 1, 1};
  EXPECT_EQ(sprite->Pixel(0, 0), kGreen);
  EXPECT_EQ(sprite->Pixel(1, 0), kClear);

  Show(sprite)->object->SetRotation(20);
  // The two sizes show the texel greatly enlarged and then smaller than a pixel, at 100 / 160 =
  // 0.625 pixels. Green and black both have no red, so any red in the picture comes from a
  // neighbouring texel.
  for (const float size : {1.0f, 80.0f}) {
    camera->orthographicSize = size;
    Draw();
    EXPECT_THAT(picture.pixels, testing::Each(testing::Field(&Color32::r, 0))) << size;
  }
}

// A picture that shimmers changes its total light as it slides across the pixels.
TEST_F(SpriteDrawing, KeepsItsBrightnessWhileMovingAtAnyZoom) {
  Pixmap stripes(32, 32, kBlack);
  // The width is a multiple of 4, so each row starts the pattern afresh and the white texels form
  // upright stripes, 8 in a row and 256 in all.
  for (int i = 0; i < 32 * 32; i += 4) stripes.pixels[i] = kWhite;
  const auto texture = MakeAsset<Texture>(stripes);
  texture->filter = FilterMode::Point;
  const auto renderer = Show(MakeAsset<Sprite>(texture, Vec2(0.5f), 10.0f));

  for (const float scale : {0.4f, 0.7f, 1.3f, 2.1f}) {
    for (int step = 0; step < 4; ++step) {
      renderer->object->SetLocalScale(Vec2(scale));
      // The steps turn the picture by 0.5, 3.5, 12.5 and 27.5 degrees. Even at scale 2.1 it
      // reaches about 4.6 units from the middle, inside the 5 that the view shows; a cut-off
      // corner would lose light.
      renderer->object->SetRotation(0.5f + step * step * 3);
      renderer->object->SetPosition(Vec2(step * 0.027f));
      Draw();
      float light = 0;
      for (const Color32 pixel : picture.pixels) light += pixel.r / 255.0f;
      // Ten texels and ten pixels both make a unit, so at scale 1 a texel covers one pixel. The
      // light to expect is then the 8 * 32 white texels times the square of the scale.
      EXPECT_NEAR(light / (8 * 32 * scale * scale), 1, scale < 1 ? 0.1 : 0.02) << scale << ' ' << step;
    }
  }
}

TEST_F(SpriteDrawing, KeepsBordersWhenSlicedOrTiled) {
  const auto renderer = Show(MakeSprite(4, {kRed, kGreen, kBlue, kWhite}));
  renderer->sprite->border = {1, 0, 1, 0};
  renderer->size = {7, 1};
  const auto row = [this] {
    Draw();
    std::vector<Color32> colors;
    // The sprite covers -3.5 to 3.5, and the samples lie 0.7 into each unit. Without the shift of
    // 0.2 the middle one would fall exactly on the border between green and blue when sliced.
    for (int x = -3; x <= 3; ++x) colors.push_back(At(x + 0.2f, 0));
    return colors;
  };
  renderer->drawMode = SpriteDrawMode::Sliced;
  // The borders keep one unit each, and the two middle texels stretch to 2.5 units each. The five
  // samples between the borders lie at 0.7 to 4.7, so two are green and three are blue.
  EXPECT_EQ(row(), (std::vector{kRed, kGreen, kGreen, kBlue, kBlue, kBlue, kWhite}));
  renderer->drawMode = SpriteDrawMode::Tiled;
  // The middle pair keeps its size and repeats every two units, so five units hold two and a half
  // pairs and end on green.
  EXPECT_EQ(row(), (std::vector{kRed, kGreen, kBlue, kGreen, kBlue, kGreen, kWhite}));
}

TEST_F(SpriteDrawing, ShareAPictureWithOtherFiltersInOneDrawCall) {
  const auto crisp = MakeSprite(2, {kRed, kGreen});
  const auto smooth = MakeAsset<Texture>();
  // The second texture takes its pixels from the first and keeps its own filter.
  smooth->picture = crisp->texture;
  smooth->OnLoaded();
  Show(crisp, {-2.5f, 0})->object->SetLocalScale(Vec2(2));
  Show(MakeAsset<Sprite>(smooth, Vec2(0.5f), 1.0f), {2.5f, 0})->object->SetLocalScale(Vec2(2));

  Draw();
  EXPECT_EQ(render::DrawCalls(), 1);
  EXPECT_EQ(At(-2.7f, 0), kRed);
  // This point is a tenth of a texel left of the border between the colours, so smooth filtering
  // mixes a good share of both, while the crisp sprite is pure red at the matching place.
  const Color32 blended = At(2.3f, 0);
  EXPECT_GT(blended.r, 40);
  EXPECT_GT(blended.g, 40);
  EXPECT_EQ(smooth->Pixel(1, 0), kGreen);
}

TEST_F(SpriteDrawing, APictureThatNothingReadsLetsGoOfItsPixelsButStillAnswers) {
  const TemporaryFolder folder;
  Pixmap painted(2, 1, kRed);
  painted.At(1, 0) = kGreen;
  WriteFile(folder.Path() / "picture.png", painted.EncodePng());
  const auto texture = MakeAsset<Texture>();
  texture->file.path = (folder.Path() / "picture.png").string();
  texture->filter = FilterMode::Point;
  texture->readable = false;
  texture->OnLoaded();
  Show(MakeAsset<Sprite>(texture, Vec2(0.5f), 1.0f))->object->SetLocalScale(Vec2(2));
  Draw();
  EXPECT_EQ(At(-0.5f, 0), kRed);
  // Asked after the picture has been drawn, so the answer must still come once the texture has let
  // go of its pixels.
  EXPECT_EQ(texture->Pixel(1, 0), kGreen);

  // What was written is not in the file, and so stays.
  texture->Write(0, 0, 1, 1, std::as_bytes(std::span(&kBlue, 1)));
  Draw();
  EXPECT_EQ(At(-0.5f, 0), kBlue);
  EXPECT_EQ(texture->Pixel(0, 0), kBlue);
}

TEST_F(SpriteDrawing, SortsByLayerThenOrderThenAge) {
  const auto red = Square(colors::kRed), green = Square(colors::kGreen);
  EXPECT_EQ(DrawCentre(), kGreen);
  green->sortingOrder = -1;
  EXPECT_EQ(DrawCentre(), kRed);
  red->sortingLayer = SortingLayer::Background;
  // The highest possible order does not lift red out of its lower layer, because layers are
  // compared first.
  red->sortingOrder = std::numeric_limits<int>::max();
  EXPECT_EQ(DrawCentre(), kGreen);
}

// A scene's worth of renderers is sorted otherwise than a few, to the same order.
TEST_F(SpriteDrawing, SortsACrowdAsItSortsAFew) {
  // One entry of the outer sorting. A lone renderer has one number in drawn; the group is a single
  // entry that carries the numbers of all its members.
  struct Expected {
    int layer, order, age;
    std::vector<float> drawn;  // where its quads start, in order
  };
  std::vector<Expected> expected, members;
  // Lays the squares out in rows of 40, so that a position can be turned back into its number: 47
  // goes to column 7 of row 1, at (-13, -4).
  const auto place = [](int i) {
    const int row = i / 40;
    return Vec2(static_cast<float>(i % 40) - 20, static_cast<float>(row) - 5);
  };
  const auto group = CreateObject("Group")->AddComponent<SortingGroup>();
  group->sortingOrder = 1;
  expected.push_back({0, 1, group->InstanceId(), {}});
  for (int i = 0; i < 400; ++i) {
    // Picks 7, 57, 107 and so on, eight members in all. They are sorted among themselves by their
    // own keys and take their place outside by the group's key.
    const bool inGroup = i % 50 == 7;
    const auto renderer = Square(colors::kWhite, place(i), inGroup ? group->object : nullptr);
    renderer->sortingLayer = static_cast<SortingLayer>(i % 5 - 2);
    // The first part spreads the orders over -5 to 5, with many ties left for age to settle. Every
    // third renderer gets a hugely negative order on top, so the sorting must hold over a wide
    // range of values.
    renderer->sortingOrder = (i * 7919) % 11 - 5 + (i % 3 == 0 ? std::numeric_limits<int>::min() / 2 : 0);
    (inGroup ? members : expected)
        .push_back({i % 5 - 2, renderer->sortingOrder, renderer->InstanceId(), {static_cast<float>(i)}});
  }
  const auto key = [](const Expected& e) { return std::tie(e.layer, e.order, e.age); };
  std::ranges::sort(members, {}, key);
  // The group is still the first entry here. Its members have to be added before expected is
  // sorted, which may move it elsewhere.
  for (const Expected& member : members) expected.front().drawn.push_back(member.drawn.front());
  std::ranges::sort(expected, {}, key);
  camera->orthographicSize = 30;

  std::vector<float> order;
  for (const Expected& entry : expected) order.insert(order.end(), entry.drawn.begin(), entry.drawn.end());
  // Reads the sorted list straight from the queue, since overlapping pixels could not reveal the
  // order of 400 separate squares.
  const DrawList& list = Service<DrawQueue>().Fill(camera->CurrentView(), LayerMask::All());
  std::vector<float> drawn;
  for (const DrawList::PackedQuad& quad : list.Quads()) {
    // Half a unit leads from the quad's corner to its middle, and the next line undoes place:
    // (-13, -4) gives 1 * 40 + 7 = 47.
    const Vec2 at = quad.corner.vertex.position + Vec2(0.5f);
    drawn.push_back(std::round((at.y + 5) * 40 + at.x + 20));
  }
  EXPECT_EQ(drawn, order);
}

TEST_F(SpriteDrawing, FollowsGroupsAsTheyComeAndGo) {
  const auto outer = CreateObject("Outer");
  const auto inner = CreateObject("Inner", outer);
  const auto red = Square(colors::kRed, {}, inner);
  red->sortingOrder = 9;
  Square(colors::kBlue, {}, outer)->sortingOrder = 1;
  Square(colors::kGreen)->sortingOrder = 5;
  EXPECT_EQ(DrawCentre(), kRed);

  const auto outerGroup = outer->AddComponent<SortingGroup>();
  // The group now competes as a whole with its own order of 0, below green's 5, and red's 9 counts
  // only inside it.
  EXPECT_EQ(DrawCentre(), kGreen);
  outerGroup->sortingOrder = 6;
  EXPECT_EQ(DrawCentre(), kRed);
  inner->AddComponent<SortingGroup>();
  // Inside the outer group, the inner one stands at 0 and blue at 1, so red sinks below blue
  // together with its group.
  EXPECT_EQ(DrawCentre(), kBlue);
  red->object->SetParent(nullptr);
  EXPECT_EQ(DrawCentre(), kRed);

  Destroy(red);
  // Without the group, blue is back to its own order of 1, below green's 5. With the group still
  // at 6, blue would be on top.
  Destroy(outerGroup);
  EXPECT_EQ(DrawCentre(), kGreen);
}

TEST_F(SpriteDrawing, MasksServeTheirOwnGroupOrLayerInOneDrawCall) {
  // Only the left half is opaque, so a mask opens x from -1 to 0, or from 0 to 1 when turned by
  // 180 degrees.
  const auto halfOpen = MakeSprite(2, {kWhite, kClear});
  const auto maskAt = [&](Vec2 position) {
    const auto holder = CreateObject("Mask");
    holder->SetPosition(position);
    holder->AddComponent<SpriteMask>()->sprite = halfOpen;
    return holder;
  };
  const auto cover = [&](Color color, Ref<GameObject> parent) {
    const auto renderer = Square(color, {}, parent);
    renderer->object->SetLocalScale({9, 9});
    renderer->masked = true;
    return renderer;
  };
  const auto grouped = maskAt({0, 2});
  grouped->AddComponent<SortingGroup>();
  cover(colors::kRed, grouped);
  maskAt({0, 0});
  maskAt({0, -2})->SetRotation(180);
  cover(colors::kGreen, nullptr);
  // No mask lies in the top layer, so this square must stay hidden. If the masks of the default
  // layer served it, it would cover the green.
  cover(colors::kBlue, nullptr)->sortingLayer = SortingLayer::Top;
  Square(colors::kWhite, {3, 3});

  Draw();
  EXPECT_EQ(At(-0.5f, 2), kRed);
  EXPECT_EQ(At(0.5f, 2), kBlack);
  EXPECT_EQ(At(-0.5f, 0), kGreen);
  EXPECT_EQ(At(-1.5f, 0), kBlack);
  EXPECT_EQ(At(0.5f, -2), kGreen);
  EXPECT_EQ(At(3, 3), kWhite);
  EXPECT_EQ(render::DrawCalls(), 1);
}

TEST_F(SpriteDrawing, ReportsVisibilityWithoutAContext) {
  const auto renderer = Square(colors::kWhite, {20, 0});
  const auto log = renderer->object->AddComponent<VisibilityLog>();
  Frames(2);
  EXPECT_FALSE(renderer->IsVisible());
  // The view reaches 5 units to each side, so its right edge is now at 19.6. The square starts at
  // 19.5 and shows by a tenth of a unit.
  camera->object->SetPosition({14.6f, 0});
  Frames(2);
  EXPECT_TRUE(renderer->IsVisible());
  renderer->enabled = false;
  EXPECT_FALSE(renderer->IsVisible());
  Frames();
  renderer->enabled = true;
  Frames();
  camera->cullingMask = ~LayerMask(Layer::Default);
  Frames();
  // The layer that counts is the one its object has now, whether or not the renderer was on when it changed.
  renderer->object->SetLayer(Layer::Objects);
  Frames();
  renderer->enabled = false;
  renderer->object->SetLayer(Layer::Default);
  renderer->enabled = true;
  Frames();
  // The pairs stand for the camera's move and the switching off, the switching on and the narrowed
  // mask, and the change to another layer and the second switching off. The last switching on adds
  // nothing, since the object is back on the layer that the camera leaves out.
  EXPECT_EQ(log->Events(), "+-+-+-");
  EXPECT_FALSE(window::HasGraphics());
}

TEST_F(SpriteDrawing, AQuadFarWiderThanTheViewShadesEvenlyAcrossItsMiddle) {
  // A sky: a soft gradient a few texels wide, stretched over tens of thousands of units, so that one pixel
  // is a tiny share of the quad.
  Pixmap gradient(8, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 8; ++x)
      gradient.pixels[y * 8 + x] = {static_cast<uint8_t>(90 + y / 2), static_cast<uint8_t>(140 + y / 3),
                                    static_cast<uint8_t>(190 + y / 8), 255};
  const auto renderer = Show(MakeAsset<Sprite>(MakeAsset<Texture>(gradient), Vec2(0.5f), 1.6f));
  // The picture is 8 / 1.6 = 5 units wide before scaling and 120000 after it. At size 3 a pixel is
  // 0.06 units, about one two-millionth of the quad.
  renderer->object->SetLocalScale({24000, 3});
  for (const float size : {3.0f, 7.0f, 10.0f, 14.0f}) {
    camera->orthographicSize = size;
    camera->object->SetPosition({0, -130});
    Draw();
    for (int row = 10; row < kSide; row += 20) {
      for (int column = kSide / 2 - 10; column < kSide / 2 + 10; ++column) {
        const Color32 left = picture.At(column, row), right = picture.At(column + 1, row);
        // Colours change only from row to row, so neighbours in a row should match. One step in a
        // single channel is allowed for rounding.
        EXPECT_LE(std::abs(left.r - right.r) + std::abs(left.g - right.g) + std::abs(left.b - right.b), 1)
            << size << ' ' << row << ' ' << column;
      }
    }
  }
}

}  // namespace
}  // namespace engine
