// The game's translator: the current language, its table, and the translation of keys into the
// texts the labels show. One instance serves the whole run.
//
// Key check: the test suite reads src/ for every key written as a literal in one of two shapes,
//   i18n->translate("KEY", ...)   (any object: the text `translate("` followed by the literal)
//   Kovani::chave("KEY")          (a key kept in a field, a list or a label, translated later)
// and fails when one of them is missing from a table. A key built at run time is invisible to
// it, so write every key literally in one of these shapes.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "i18n/Argumento.h"
#include "i18n/TabelaTraducao.h"
#include "platform/content/Assets.h"

namespace Kovani {

/// Marks a literal as a translation key that is translated later; returns it unchanged.
constexpr const char* chave(const char* key) {
  return key;
}

class I18n {
 public:
  /// The language codes the game supports, in this order.
  static constexpr std::array<std::string_view, 3> locales{"en-US", "pt-BR", "es-ES"};
  /// The language in use until one is set.
  static constexpr std::string_view kIdiomaInicial = "en-US";

  /// Where tables come from: the text resource of a name such as "Locales/pt-BR".
  using FonteTabelas = std::function<std::optional<astro::TextResource>(std::string_view nome)>;

  /// The game's single translator, created at first use.
  static I18n& instance();
  static I18n& Instance() { return instance(); }

  /// Makes `code` the current language and loads its table "Locales/<code>" at once. A code
  /// that is not in `locales` is recorded and logged, and the table in use stays as it was.
  static void setLocale(std::string_view code);
  /// The current language code.
  static const std::string& locale();

  /// The text for `key` in the current language (loading its table first if none is loaded):
  ///  - a key missing from the table gives the key itself, unformatted (logged at info level);
  ///  - a count-dependent entry picks its form by the first argument (see escolheForma); a
  ///    missing form gives the key itself, which is then formatted like any text;
  ///  - with at least one argument, "{0}", "{1}", ... are filled and "{{" / "}}" give braces;
  ///    with none the text is returned as it stands, braces included.
  /// Never fails: a placeholder it cannot fill stays in the text and is logged at info level.
  std::string translate(std::string_view key, const Argumentos& argumentos);

  /// Back to the state of a fresh run: "en-US", no table loaded, faults forgotten. Tables are
  /// then read through `fonte` (the game's text resources when empty). For tests and tools.
  static void reset(FonteTabelas fonte = {});

 private:
  I18n();
  void carregaTabela();
  void relataErroUmaVez(const std::string& mensagem);

  std::string atual_{kIdiomaInicial};
  std::optional<TabelaTraducao> tabela_;  ///< empty until the first load
  FonteTabelas fonte_;
  std::set<std::string> errosRelatados_;
};

}  // namespace Kovani
