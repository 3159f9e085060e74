#pragma once

#include <array>

#include "core/prelude.h"
#include "engine/render/sorting.h"

/// The sorting layers by their values, which grow towards the viewer.
namespace game::SortingLayers {

inline constexpr int Bottom = static_cast<int>(SortingLayer::Bottom);
inline constexpr int Background = static_cast<int>(SortingLayer::Background);
inline constexpr int Default = static_cast<int>(SortingLayer::Default);
inline constexpr int Foreground = static_cast<int>(SortingLayer::Foreground);
inline constexpr int Top = static_cast<int>(SortingLayer::Top);

inline constexpr std::array All{SortingLayer::Bottom, SortingLayer::Background, SortingLayer::Default,
                                SortingLayer::Foreground, SortingLayer::Top};
/// The engine lists them from back to front already.
inline constexpr const auto& SortedByDepth = All;

/// For a value that no layer has, these three answer false and give the default layer.
bool TryGetLayerIdForLayerValue(int value, SortingLayer& layer);
/// Where there is no further layer, these two answer false and give the one that was asked about.
bool GetLayerAbove(int value, SortingLayer& layer);
bool GetLayerUnder(int value, SortingLayer& layer);

}  // namespace game::SortingLayers
