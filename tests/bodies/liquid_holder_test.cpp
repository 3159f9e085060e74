/*
 * Checks the accounting of a liquid holder: what fits, what is returned, how mixtures are shared
 * out, cleaned up, loaded, mixed and put under pressure. A small flask that refuses to overflow
 * stands in for real holders, and liquids that count their hook calls show when a kind enters,
 * leaves or ticks. The fixture registers two such kinds before it creates the flask, and tests add
 * more when they need them.
 */
#include "bodies/liquids/blood_container.h"
#include "bodies/liquids/liquid.h"
#include "bodies/liquids/liquid_recipes.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"
#include "support/engine_test.h"

namespace game {
namespace {

// Forbids overflow, so the capacity of 1 really limits it, and lets a test choose the pressure
// direction.
class TestFlask : public BloodContainer {
 public:
  PressureDirection pressure = PressureDirection::None;

  bool AllowsOverflow() const override { return false; }
  PressureDirection Pressure() const override { return pressure; }
};

// Holders work with liquids through pointers to const, so the hooks are const and the counters
// have to be mutable.
struct CountingLiquid : Liquid {
  using Liquid::Liquid;
  void OnEnterContainer(BloodContainer&) const override { ++entries; }
  void OnExitContainer(BloodContainer&) const override { ++exits; }
  void OnUpdate(BloodContainer&) const override { ++ticks; }

  mutable int entries = 0, exits = 0, ticks = 0;
};

class LiquidHolder : public EngineTest {
 protected:
  static const CountingLiquid* Kind(std::string_view id, Color colour) {
    const auto kind = std::make_shared<CountingLiquid>(colour);
    Liquid::Register(id, kind);
    return kind.get();
  }
  static TestFlask& Flask() { return *CreateObject("Flask")->AddComponent<TestFlask>(); }

  const CountingLiquid* red = Kind("RED", colors::kRed);
  const CountingLiquid* blue = Kind("BLUE", colors::kBlue);
  TestFlask& flask = Flask();
};

}  // namespace

COMPONENT(TestFlask) { type.Runtime(FIELDS(pressure)); }

// A second registration under the same identifier is refused with a logged error and leaves the
// first liquid in place.
TEST_F(LiquidHolder, TheRegistryKeepsTheFirstOfAnIdentifier) {
  Liquid::Register("RED", std::make_shared<Liquid>());
  ExpectLoggedError("A liquid that matches \"RED\" is already registered.");
  EXPECT_EQ(Liquid::GetLiquid("RED"), red);
  EXPECT_EQ(red->GetDisplayName(), "RED");
  Liquid::ClearLiquidRegistry();
  EXPECT_EQ(red->GetDisplayName(), "CountingLiquid");
}

TEST_F(LiquidHolder, TakesOnlyWhatFits) {
  flask.AddLiquid(red, 0.5f);
  // Zero, negative and NaN amounts are all turned away without changing the contents.
  for (float nothing : {0.f, -1.f, NAN}) EXPECT_EQ(flask.AddLiquid(blue, nothing), 0);
  // The result is the amount really taken: 0.5 is already inside, so only 0.5 of the 0.7 fits.
  EXPECT_FLOAT_EQ(flask.AddLiquid(red, 0.7f), 0.5f);
  EXPECT_EQ(flask.AddLiquid(blue, 0.1f), 0);
  // The hook runs when a kind first appears, not each time more is added, and a kind refused by a
  // full holder never enters.
  EXPECT_EQ(red->entries, 1);
  EXPECT_EQ(blue->entries, 0);
  // Removal returns the change with its sign and stops at what is there, so asking for 5 gives -1.
  EXPECT_FLOAT_EQ(flask.RemoveLiquid(red, 5), -1);
}

TEST_F(LiquidHolder, TransfersByShareAndLosesWhatDoesNotFit) {
  flask.AddLiquid(red, 0.3f);
  flask.AddLiquid(blue, 0.1f);
  TestFlask& target = Flask();
  EXPECT_NEAR(flask.TransferTo(0.1f, target), 0.1f, 1e-6f);
  // Red is 0.3 of 0.4, three quarters, so 0.1 of the mixture carries 0.075 of red and 0.025 of
  // blue.
  EXPECT_NEAR(target.GetAmount(red), 0.075f, 1e-6f);
  target.AddLiquid(blue, 0.8f);
  // The target holds 0.9 by now and has room for 0.1. The full 0.2 still leaves the source and is
  // returned, and the rest is lost.
  EXPECT_NEAR(flask.TransferTo(red, 0.2f, target), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(target.TotalLiquidAmount(), 1);
  target.enabled = false;
  EXPECT_EQ(flask.TransferTo(0.1f, target), 0);
}

TEST_F(LiquidHolder, DropsATraceOnceItStopsGrowing) {
  flask.AddLiquid(red, 0.5f);
  flask.AddLiquid(blue, 0.01f);
  // The first pass spares the trace because it has just grown. The second finds it unchanged,
  // removes it and runs its exit hook.
  flask.DeleteEmptyLiquidEntries();
  EXPECT_GT(flask.GetComputedColor().b, 0);
  flask.DeleteEmptyLiquidEntries();
  EXPECT_EQ(blue->exits, 1);
  EXPECT_EQ(flask.TotalLiquidAmount(), 0.5f);
  EXPECT_EQ(flask.GetComputedColor(), colors::kRed);

  UserPreferenceManager::Current().GorelessMode = true;
  EXPECT_GT(flask.ForceCalculateComputedColor({}).g, 0.5f);
  flask.ClearLiquid();
  // An empty holder has no colour of its own and returns the fallback it was given.
  EXPECT_EQ(flask.GetComputedColor(colors::kGreen), colors::kGreen);
}

TEST_F(LiquidHolder, LoadsOnlySoundRecordsAndRunsNoHooks) {
  flask.AddLiquid(Kind("GREEN", colors::kGreen), 1);
  // Asks for the colour before loading, so a remembered green would show up in the check below.
  flask.GetComputedColor();
  // Of these records only {"RED", 0.4} survives: NaN, negative and empty ones are dropped, the
  // repeated "RED" is not added on top, and "TEA" is unknown and logged. Loading also replaces the
  // green that was there.
  flask.SerialisableDistributions = {{"RED", NAN}, {"RED", 0.4f}, {"RED", 0.1f},
                                     {"BLUE", -3}, {"TEA", 1},    {}};
  flask.OnAfterDeserialise({});
  ExpectLoggedError("There is no liquid in the registry that matches \"TEA\"");
  EXPECT_EQ(flask.TotalLiquidAmount(), 0.4f);
  EXPECT_EQ(flask.GetComputedColor(), colors::kRed);
  EXPECT_EQ(red->entries, 0);
}

TEST_F(LiquidHolder, TicksAndMixesOnceASecond) {
  const Liquid* purple = Kind("PURPLE", colors::kMagenta);
  // The first recipe has a null ingredient and must be passed over without stopping the valid one
  // behind it.
  LiquidMixingController::MixInstructions() = {{{red, nullptr}, purple}, {{red, blue}, purple}};
  flask.AddLiquid(red, 0.5f);
  flask.AddLiquid(blue, 0.13f);
  // Ends half a second after the third tick, so small differences in timing cannot change the
  // count.
  RunFor(3.5f);
  EXPECT_EQ(red->ticks, 3);
  EXPECT_NEAR(flask.GetAmount(purple), 0.2f, 1e-5f);
}

TEST_F(LiquidHolder, PressureFollowsTheFillUnlessItPushes) {
  flask.AddLiquid(red, 0.4f);
  RunFor(10);
  // With a capacity of 1 the fill is 0.4, and the measured pressure has to settle there.
  EXPECT_NEAR(flask.MeasuredPressure, 0.4f, 0.001f);
  flask.pressure = BloodContainer::PressureDirection::Push;
  RunFor(5);
  EXPECT_NEAR(flask.MeasuredPressure, 3160, 10);
}

}  // namespace game
