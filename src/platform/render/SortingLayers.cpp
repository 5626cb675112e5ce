// The sorting layer list.
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace astro::sortingLayers {

namespace {
// Keeps one list of layer names for the whole process, where a name's place is its drawing
// position, and a version that rises with each change, so callers can tell when a cached position
// is out of date. Looking up an unknown name changes the list too.
struct State {
  std::vector<std::string> names{"Background", "Default", "Foreground"};
  unsigned version = 1;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void setOrder(std::vector<std::string> namesBackToFront) {
  State& s = state();
  if (std::find(namesBackToFront.begin(), namesBackToFront.end(), "Default") == namesBackToFront.end()) {
    namesBackToFront.emplace_back("Default");
  }
  s.names = std::move(namesBackToFront);
  ++s.version;
}

int index(std::string_view name) {
  State& s = state();
  // With duplicate names the first place counts.
  auto it = std::find(s.names.begin(), s.names.end(), name);
  if (it != s.names.end()) return static_cast<int>(it - s.names.begin());
  // Appending leaves known positions as they are: a new name on the starting list gets 3.
  s.names.emplace_back(name);
  ++s.version;
  return static_cast<int>(s.names.size()) - 1;
}

std::vector<std::string> names() {
  return state().names;
}
unsigned version() {
  return state().version;
}

}  // namespace astro::sortingLayers
