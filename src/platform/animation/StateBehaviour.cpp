// The registry of state behaviours by name.
#include "platform/animation/StateBehaviour.h"

#include <map>

namespace astro::stateBehaviours {

namespace {
// Names lead to factories through one shared map, built on first use, so registering from a static
// initialiser works too.
std::map<std::string, Factory, std::less<>>& registry() {
  static std::map<std::string, Factory, std::less<>> r;
  return r;
}
}  // namespace

void add(std::string name, Factory make) {
  registry()[std::move(name)] = std::move(make);
}

std::unique_ptr<StateBehaviour> make(std::string_view name) {
  auto it = registry().find(name);
  // An empty factory counts as unregistered, because calling it would throw.
  return it == registry().end() || !it->second ? nullptr : it->second();
}

}  // namespace astro::stateBehaviours
