// The layer name table.
#include "platform/engine/Layers.h"

#include <array>
#include <mutex>

namespace astro::layers {

namespace {
// Keeps one process-wide, mutex-guarded table of layer names, where looking up an unknown name
// also claims a free number for it.
struct Table {
  std::mutex mutex;
  std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

int fromName(std::string_view layerName) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  for (int i = 0; i < 32; ++i) {
    if (t.names[static_cast<size_t>(i)] == layerName) return i;
  }
  // New names take numbers from 8 up in order of first use: the first gets 8, the next 9.
  for (int i = 8; i < 32; ++i) {
    if (t.names[static_cast<size_t>(i)].empty()) {
      t.names[static_cast<size_t>(i)] = std::string(layerName);
      return i;
    }
  }
  return -1;
}

std::string name(int layer) {
  if (layer < 0 || layer >= 32) return {};
  Table& t = table();
  std::lock_guard lock(t.mutex);
  return t.names[static_cast<size_t>(layer)];
}

std::uint32_t mask(std::initializer_list<std::string_view> names) {
  std::uint32_t m = 0;
  for (auto n : names) {
    int l = fromName(n);
    // "Default" and "UI" give 1 | 32 = 33; a name that got no number adds no bit.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace astro::layers
