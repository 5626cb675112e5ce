// Labels of one kind (the rows of a list, the names of a column) drawn at one size, so that a
// long one is not set smaller than its neighbours: the largest size at which every one of them
// fits its rectangle in every language the game speaks (the longest text decides), never above
// their own size nor below the kit's least size. Changing the language then changes no size.
#pragma once

#include <utility>
#include <vector>

namespace astro {
class Text;
}

namespace telas {

/// Each label with the translation key it shows. Measured at the canvas's present scale, as the
/// labels are drawn without the larger-text setting; each then shows its key in the present
/// language.
void igualaTamanho(const std::vector<std::pair<astro::Text*, const char*>>& rotulos);

}  // namespace telas
