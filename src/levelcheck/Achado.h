// One finding of the level checker: a broken rule, where and what.
#pragma once

#include <string>

/// One broken rule: where (an object, a tile or the map) and which rule, with what is wrong.
struct Achado {
  std::string onde;   ///< "object 7 \"inimigoB\"", "tile (40, 21)" or "map"
  std::string regra;  ///< the rule's short name, e.g. "step-up"
  std::string texto;  ///< what is wrong and the limit
};
