// Translation tables held in memory for the translator's tests, served under "Locales/<code>".
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "i18n/I18n.h"
#include "platform/engine/Log.h"

namespace Kovani::teste {

/// Serves `tabelas` (code -> JSON text) as the translator's tables, records the names asked
/// for, and keeps the log off the console. Gives the real tables back when it goes.
class TabelasDeTeste {
 public:
  explicit TabelasDeTeste(std::initializer_list<std::pair<const std::string, std::string>> tabelas)
      : tabelas_(tabelas) {
    astro::log::setConsole(false);
    I18n::reset([this](std::string_view nome) -> std::optional<astro::TextResource> {
      pedidos.emplace_back(nome);
      const std::string prefixo = "Locales/";
      const auto it = tabelas_.find(std::string(nome.substr(prefixo.size())));
      if (!nome.starts_with(prefixo) || it == tabelas_.end()) return std::nullopt;
      return astro::TextResource{it->second, "assets/" + std::string(nome) + ".json"};
    });
  }
  ~TabelasDeTeste() {
    I18n::reset();
    astro::log::setConsole(true);
  }
  TabelasDeTeste(const TabelasDeTeste&) = delete;
  TabelasDeTeste& operator=(const TabelasDeTeste&) = delete;

  std::vector<std::string> pedidos;  ///< resource names asked for, in order

 private:
  std::map<std::string, std::string> tabelas_;
};

}  // namespace Kovani::teste
