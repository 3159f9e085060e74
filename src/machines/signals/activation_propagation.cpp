/*
 * Creates activation signals and owns them until they fall idle. `Plain` makes each one and gives
 * it a pooled set of roots; the other makers build on it, and `Branch` carries the roots onward so
 * that `Contains` can tell where a signal has been. `Sweep` drops signals whose activity count
 * stands still and that nobody holds, and returns their sets to the pool.
 */
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

class TraversalSetPool : public Pool<TraversalSet> {
 public:
  using Pool::Pool;

 private:
  std::unique_ptr<TraversalSet> CreateFresh() override { return std::make_unique<TraversalSet>(); }
  void ResetObjectForNextUse(TraversalSet& set) override { set.roots.clear(); }
  std::unique_ptr<TraversalSet> GetOverCapacityFallback() override { return CreateFresh(); }
};

struct Signals {
  TraversalSetPool traversalSetPool{ActivationPropagation::MaximumPropagations};
  std::vector<std::shared_ptr<ActivationPropagation>> ActiveSignalSet;
};

}  // namespace

ActivationPropagation& ActivationPropagation::Plain() {
  Signals& signals = Service<Signals>();
  // Each signal has its own allocation, so the returned reference survives growth of the vector.
  // It lasts until `Sweep` drops the signal, which `Hold` can put off.
  ActivationPropagation& signal =
      *signals.ActiveSignalSet.emplace_back(std::make_shared<ActivationPropagation>());
  signal.Path = signals.traversalSetPool.RequestObject();
  return signal;
}

ActivationPropagation& ActivationPropagation::FromUser(uint16_t channel, Ref<GameObject> sender) {
  ActivationPropagation& signal = Plain();
  signal.TraversedCount = 1;
  signal.Direct = true;
  signal.Channel = channel;
  signal.Sender = sender;
  return signal;
}

ActivationPropagation& ActivationPropagation::FromSource(Ref<GameObject> root, uint16_t channel,
                                                         Ref<GameObject> sender) {
  ActivationPropagation& signal = FromUser(channel, sender);
  signal.Direct = false;
  signal.Path->roots.push_back(root);
  return signal;
}

ActivationPropagation& ActivationPropagation::Branch(Ref<GameObject> root) const {
  // Counts as activity, which spares this signal in the next `Sweep`.
  ++ActivityIntensity;
  ActivationPropagation& branch = Plain();
  if (Path) branch.Path->roots = Path->roots;
  AddUnique(branch.Path->roots, root);
  branch.TraversedCount = TraversedCount + 1;
  branch.Channel = Channel;
  return branch;
}

bool ActivationPropagation::Contains(Ref<GameObject> root) const {
  // Qualified because this method hides the free function of the same name.
  return Path && engine::Contains(Path->roots, root);
}

std::shared_ptr<ActivationPropagation> ActivationPropagation::Hold() const {
  // The extra owner raises the use count above 1, which keeps `Sweep` from dropping the signal.
  return std::const_pointer_cast<ActivationPropagation>(shared_from_this());
}

void ActivationPropagation::Dispose() { Service<Signals>().traversalSetPool.ReturnToPool(std::move(Path)); }

int ActivationPropagation::CurrentlyActiveSignals() {
  return Service<Signals>().traversalSetPool.AmountInUse();
}

void ActivationPropagation::Sweep() {
  std::erase_if(Service<Signals>().ActiveSignalSet, [](const std::shared_ptr<ActivationPropagation>& signal) {
    // A count that rose from 2 to 3 since the last sweep keeps the signal; if it is still 3 at the
    // next one, the signal goes unless held.
    const int previous = std::exchange(signal->PreviousActivityIntensity, signal->ActivityIntensity);
    const bool unused = previous == signal->ActivityIntensity && signal.use_count() == 1;
    if (unused) signal->Dispose();
    return unused;
  });
}

}  // namespace game
