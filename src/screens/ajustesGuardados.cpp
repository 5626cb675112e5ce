// The rules of the stored settings: a "lang" of 5 or a "som" of "yes" read as their defaults.
#include "screens/ajustesGuardados.h"

#include <algorithm>
#include <cctype>

#include "common/chavesDosAjustes.h"
#include "common/controlesDoJogo.h"
#include "i18n/I18n.h"
#include "platform/input/KeyBindings.h"
#include "platform/services/Settings.h"
#include "platform/services/System.h"

namespace ajustesGuardados {

// Decides which stored settings count as valid and what replaces the others. registraRegras()
// gathers one rule per key, each with a check and a function that makes the default, and hands the
// list over in one call. The device's language matters only when the default of "lang" is asked
// for. The key and button rules parse the value against the same controls table that their
// defaults come from.
std::string idiomaDoAparelho() {
  std::string codigo = astro::deviceLanguage();
  // Only the part before the first separator counts: "PT_pt" becomes "pt" and gives "pt-BR".
  // Without a separator the whole code is kept, and an empty one ends as "en-US".
  std::string lingua = codigo.substr(0, codigo.find_first_of("-_"));
  std::transform(lingua.begin(), lingua.end(), lingua.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lingua == "pt") return "pt-BR";
  if (lingua == "es") return "es-ES";
  return "en-US";
}

void registraRegras() {
  std::vector<astro::SettingRule> regras;
  // The values stored at the first launch; any whole number is valid (a flag is on only at 1).
  for (const auto& [chave, padrao] :
       {std::pair{"_firstOpen", 1}, std::pair{"som", 1}, std::pair{"musica", 1}, std::pair{"vibracao", 1},
        std::pair{"play_games", 0}, std::pair{"estrelas", 0}, std::pair{"fase", 1}, std::pair{"menosFlashes", 0},
        std::pair{"menosTremor", 0}, std::pair{"textoGrande", 0}}) {
    // A copy of its own for the lambda, which outlives the loop and the list it walks.
    const int valor = padrao;
    regras.push_back({chave, astro::isInt32, "a whole number", [valor] { return nlohmann::json(valor); }});
  }
  regras.push_back({"lang",
                    [](const nlohmann::json& v) {
                      const auto& codigos = Kovani::I18n::locales;
                      // The type is tested first because get<std::string>() throws on a number.
                      // The match is exact, so a bare "pt" is refused.
                      return v.is_string() &&
                             std::find(codigos.begin(), codigos.end(), v.get<std::string>()) != codigos.end();
                    },
                    "en-US, pt-BR or es-ES", [] { return nlohmann::json(idiomaDoAparelho()); }});
  regras.push_back({chaves::kTeclas,
                    [](const nlohmann::json& v) {
                      std::string problema;
                      // Only whether the parse succeeds matters; the bindings and the message are
                      // dropped.
                      return astro::KeyBindings::fromJson(controles::tabela(), v, problema).has_value();
                    },
                    "each action's keys, no key twice",
                    [] { return astro::KeyBindings(controles::tabela()).toJson(); }});
  regras.push_back({chaves::kBotoes,
                    [](const nlohmann::json& v) {
                      std::string problema;
                      // A scratch set that buttonsFromJson() can fill, so checking a value leaves
                      // the bindings in use untouched.
                      astro::KeyBindings botoes = astro::KeyBindings(controles::tabela());
                      return botoes.buttonsFromJson(v, problema);
                    },
                    "each action's gamepad buttons, no button twice",
                    [] { return astro::KeyBindings(controles::tabela()).buttonsToJson(); }});
  astro::Settings::instance().setRules(std::move(regras));
}

}  // namespace ajustesGuardados
