// Looking names up in a game's controls table.
#include "platform/input/ControlsTable.h"

#include <algorithm>

namespace astro {

// Looks names up by linear, case-sensitive search in the table's axis and button lists, and joins
// both lists into one text.
bool ControlsTable::isAxis(std::string_view name) const {
  return std::find(axes.begin(), axes.end(), name) != axes.end();
}

bool ControlsTable::isButton(std::string_view name) const {
  return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

std::string ControlsTable::names() const {
  std::string out;
  for (const auto* list : {&axes, &buttons}) {
    // No separator is added while out is still empty, so axes come first without a leading comma.
    for (const auto& n : *list) out += (out.empty() ? "" : ", ") + n;
  }
  return out;
}

}  // namespace astro
