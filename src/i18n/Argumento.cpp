// How each kind of translation argument is written into a text.
#include "i18n/Argumento.h"

#include "platform/base/NumberText.h"

namespace Kovani {

namespace {
struct EmTexto {
  std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  std::string operator()(std::int64_t numero) const { return std::to_string(numero); }
  std::string operator()(double numero) const { return astro::doubleText(numero); }
  std::string operator()(const std::string& texto) const { return texto; }
};
}  // namespace

std::string Argumento::texto() const {
  return std::visit(EmTexto{}, valor_);
}

}  // namespace Kovani
