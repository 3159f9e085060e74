#pragma once

// One step of turning liquids into another, in a holder with `GetAmount`, `RemoveLiquid` and `AddLiquid`.

#include <algorithm>
#include <iterator>

namespace game::Utils {

/// Turns `delta` of each source into as much of `result` in all, if there is at least that much of each.
void LiquidMixProcess(auto& holder, const auto& sources, const auto& result, float delta) {
  const auto runsShort = [&](const auto& source) { return holder.GetAmount(source) < delta; };
  if (std::any_of(std::begin(sources), std::end(sources), runsShort)) return;
  for (const auto& source : sources) holder.RemoveLiquid(source, delta);
  holder.AddLiquid(result, static_cast<float>(std::size(sources)) * delta);
}

namespace detail {

template <class Liquid>
void MixIfMoreThan(auto& holder, std::initializer_list<Liquid> sources, const Liquid& result, float delta) {
  const auto isPlenty = [&](const Liquid& source) { return holder.GetAmount(source) > delta; };
  if (std::all_of(sources.begin(), sources.end(), isPlenty)) LiquidMixProcess(holder, sources, result, delta);
}

}  // namespace detail

/// The same for two to four sources, except that there must be more than `delta` of each.
template <class Liquid>
void LiquidMixProcess(auto& holder, Liquid a, Liquid b, Liquid result, float delta) {
  detail::MixIfMoreThan(holder, {a, b}, result, delta);
}
template <class Liquid>
void LiquidMixProcess(auto& holder, Liquid a, Liquid b, Liquid c, Liquid result, float delta) {
  detail::MixIfMoreThan(holder, {a, b, c}, result, delta);
}
template <class Liquid>
void LiquidMixProcess(auto& holder, Liquid a, Liquid b, Liquid c, Liquid d, Liquid result, float delta) {
  detail::MixIfMoreThan(holder, {a, b, c, d}, result, delta);
}

}  // namespace game::Utils
