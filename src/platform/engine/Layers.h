// Named object layers (up to 32) and masks of them, for ray casts and collision filtering.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace astro {

namespace layers {
constexpr int kDefault = 0;  ///< "Default"
constexpr int kUI = 5;       ///< "UI"
/// The layer with this name; a new name takes the next free number (-1 when all 32 are taken).
int fromName(std::string_view name);
/// The name of a layer number ("" when unnamed).
std::string name(int layer);
/// A mask of the named layers.
std::uint32_t mask(std::initializer_list<std::string_view> names);
constexpr std::uint32_t kAll = 0xFFFFFFFFu;
}  // namespace layers

}  // namespace astro
