/*
 * Checks the laboratory machines that hold liquid: an identifier that prints what is inside, a
 * duplicator that multiplies it and a centrifuge that strips it down to one kind. Most tests put
 * the bare component on an empty object, which leaves out the wiring of the catalog item, and one
 * test uses the real item for charge and breakage. Scans, flushes and spinning run over time, so
 * the tests run frames between the command and the check.
 */
#include "bodies/liquids/lab/centrifuge.h"
#include "bodies/liquids/lab/liquid_duplicator.h"
#include "bodies/liquids/lab/liquid_identifier.h"
#include "bodies/liquids/liquid.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/signals/activation_propagation.h"
#include "support/engine_test.h"

namespace game {
namespace {

class LiquidLab : public SandboxTest {
 protected:
  template <class Machine>
  Machine& Make() {
    return *CreateObject("Machine")->AddComponent<Machine>();
  }

  const Liquid* blood = Liquid::GetLiquid("BLOOD");
  const Liquid* oil = Liquid::GetLiquid("OIL");
  const Liquid* acid = Liquid::GetLiquid("ACID");
};

TEST_F(LiquidLab, TheIdentifierListsSharesThatAddUpAndReadsLitresInSinglePrecision) {
  // Amounts are in the order blood, oil, acid, while the lines are in the order printed, largest
  // share first. Shares are rounded, and the last takes what is missing to 100: 60 and 39 leave 1
  // for the oil although it is just 0.3, and three equal parts give 33, 33 and 34. In the second
  // case oil already rounds to 100, so blood is left with 0 and gets no line.
  struct Case {
    std::vector<float> amounts;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{1, 1, 1}, {"33% Human blood", "33% Oil", "34% Acid"}},
      {{0.3f, 99.7f}, {"100% Oil"}},
      {{39.3f, 0.3f, 60.4f}, {"60% Acid", "39% Human blood", "1% Oil"}},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so nothing is left over from the one before.
    LiquidIdentifierBehaviour& identifier = Make<LiquidIdentifierBehaviour>();
    const Liquid* kinds[] = {blood, oil, acid};
    // Scaled into its 7 units, keeping the proportions.
    float sum = 0;
    for (float amount : c.amounts) sum += amount;
    for (size_t i = 0; i < c.amounts.size(); ++i) identifier.AddLiquid(kinds[i], c.amounts[i] / sum * 6);
    std::string expected = "<align=\"center\"><#fff>LIQUID CONTENTS\n</align></color>\n\n";
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(identifier.DescribeContents(), expected);
  }
  LiquidIdentifierBehaviour& identifier = Make<LiquidIdentifierBehaviour>();
  EXPECT_EQ(identifier.DescribeContents(),
            "<align=\"center\"><#fff>LIQUID CONTENTS\n</align></color>\n\n<#222>(EMPTY)");
  // The readings fit 2.8 units to a litre, rounded up to a tenth: 7 gives 2.5, and even 0.01 shows
  // as 0.1. 6.72 lies right on 2.4, where the slightest excess from another precision would print
  // 2.5.
  for (const auto& [amount, text] :
       {std::pair{7.f, "2.5 LITER"}, {0.01f, "0.1 LITER"}, {6.72f, "2.4 LITER"}}) {
    identifier.ClearLiquid();
    identifier.AddLiquid(blood, amount);
    EXPECT_EQ(identifier.DescribeTotal(), text);
  }
}

TEST_F(LiquidLab, AScanInitialisesScansAndShowsTheContents) {
  LiquidIdentifierBehaviour& identifier = Make<LiquidIdentifierBehaviour>();
  identifier.TextMesh = identifier.object->AddComponent<WorldText>();
  identifier.AddLiquid(acid, 1);
  Frames();
  identifier.Scan();
  EXPECT_EQ(identifier.TextMesh->GetText(), "INITIALISING...");
  // A second request during a scan must not restart it, or the texts below would come later than
  // expected.
  identifier.Scan();  // busy
  RunFor(1.2f);
  EXPECT_EQ(identifier.TextMesh->GetText(), "SCANNING...");
  RunFor(3);
  EXPECT_TRUE(identifier.TextMesh->GetText().ends_with("100% Acid\n"));
  EXPECT_FALSE(identifier.isBusy);
  identifier.Scan();
  // Switching off in the middle of a scan must also clear the busy mark. Otherwise the machine
  // would refuse every later scan.
  identifier.enabled = false;
  EXPECT_EQ(identifier.TextMesh->GetText(), "ABRUPT SHUTDOWN RECOVERY");
  EXPECT_FALSE(identifier.isBusy);
}

TEST_F(LiquidLab, AFlushEmptiesTheHolderAndLastsAtLeastItsSound) {
  LiquidDuplicatorBehaviour& duplicator = Make<LiquidDuplicatorBehaviour>();
  duplicator.AddLiquid(oil, 1);
  Frames();
  duplicator.TryFlush();
  EXPECT_TRUE(duplicator.isBusy);
  RunFor(1.6f);
  EXPECT_EQ(duplicator.TotalLiquidAmount(), 0);
  // The entries themselves have to go, not just their amounts, so no kinds are left behind with
  // zero.
  EXPECT_TRUE(duplicator.LiquidDistribution().empty());
  EXPECT_FALSE(duplicator.isBusy);
}

TEST_F(LiquidLab, TheDuplicatorGrowsInProportionUntilItsCapacity) {
  LiquidDuplicatorBehaviour& duplicator = Make<LiquidDuplicatorBehaviour>();
  duplicator.Activated = true;
  EXPECT_EQ(duplicator.Pressure(), BloodContainer::PressureDirection::Push);
  // Starts with a tiny amount, so the growth measured over one frame is not cut short by the
  // capacity.
  duplicator.AddLiquid(blood, 0.001f);
  Frames();
  const float before = duplicator.TotalLiquidAmount();
  Frames();
  const float growth = duplicator.TotalLiquidAmount() / before - 1;
  // The expected value works out at 0.56, so 0.001 becomes about 0.00156 in one frame. The growth
  // is a share of what is there, not a fixed amount.
  EXPECT_NEAR(growth, 60 / 1.7857144f / 60, 1e-3f);
  RunFor(1);
  const float full = duplicator.TotalLiquidAmount();
  // The last step may carry the amount past the capacity. Growth then stops, and the next second
  // must not change the total at all.
  EXPECT_GE(full, duplicator.Capacity);
  RunFor(1);
  EXPECT_EQ(duplicator.TotalLiquidAmount(), full);
}

TEST_F(LiquidLab, TheDuplicatorInTheCatalogGrowsFasterWhenChargedAndStopsWhenBroken) {
  // Measures the growth over a single frame on an item of its own, so the two calls share neither
  // liquid nor charge.
  const auto growth = [&](float charge) {
    const Ref<GameObject> item = SpawnItem("Liquid duplicator", {0, 1});
    Frames();
    LiquidDuplicatorBehaviour& duplicator = *item->GetComponent<LiquidDuplicatorBehaviour>();
    // Lifted first so that the charge set below can take effect.
    duplicator.PhysicalBehaviour->ForceNoCharge = false;
    duplicator.AddLiquid(blood, 0.001f);
    Activate(item);
    duplicator.PhysicalBehaviour->SetCharge(charge);
    const float before = duplicator.TotalLiquidAmount();
    Frames();
    return duplicator.TotalLiquidAmount() / before - 1;
  };
  // Compares the two rates instead of checking either one: a charge of 10 doubles the growth of an
  // uncharged machine.
  EXPECT_NEAR(growth(10) / growth(0), 2, 0.05f);

  const Ref<GameObject> item = SpawnItem("Liquid duplicator", {3, 1});
  Frames();
  LiquidDuplicatorBehaviour& duplicator = *item->GetComponent<LiquidDuplicatorBehaviour>();
  duplicator.AddLiquid(blood, 0.001f);
  Activate(item);
  EXPECT_EQ(duplicator.Pressure(), BloodContainer::PressureDirection::Push);
  // The machine is still activated at this point, so the pressure, the growth and the light must
  // all stop because of the breakage alone.
  duplicator.DamagableMachinery->ForceBreak();
  Frames();
  EXPECT_EQ(duplicator.Pressure(), BloodContainer::PressureDirection::None);
  const float left = duplicator.TotalLiquidAmount();
  RunFor(0.5f);
  EXPECT_EQ(duplicator.TotalLiquidAmount(), left);
  EXPECT_FALSE(duplicator.EnabledLight->IsActiveAndEnabled());
}

TEST_F(LiquidLab, TheCentrifugeTakesAwayTheLeastLiquidUntilOneIsLeft) {
  CentrifugeBehaviour& centrifuge = Make<CentrifugeBehaviour>();
  centrifuge.AddLiquid(blood, 2);
  centrifuge.AddLiquid(oil, 0.5f);
  Frames();
  centrifuge.Use();
  RunFor(0.3f);
  // Oil is the smaller share and drains at about 1 a second: 0.5 less 0.3 leaves 0.2. Blood is not
  // touched meanwhile.
  EXPECT_NEAR(centrifuge.GetAmount(oil), 0.2f, 0.03f);
  EXPECT_EQ(centrifuge.GetAmount(blood), 2);
  RunFor(1);
  EXPECT_EQ(centrifuge.GetAmount(blood), 2);
  // Once a single kind is left the machine keeps spinning at full intensity but takes nothing more
  // away, so blood stays at exactly 2.
  EXPECT_EQ(centrifuge.LiquidDistribution().size(), 1u);
  EXPECT_EQ(centrifuge.currentIntensity, 1);
}

}  // namespace
}  // namespace game
