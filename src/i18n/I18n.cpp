// The translator's language switch, table loading and key lookup.
#include "i18n/I18n.h"

#include <algorithm>
#include <exception>

#include "i18n/FormaContagem.h"
#include "i18n/formataTexto.h"
#include "platform/engine/Log.h"

namespace Kovani {

namespace {
const std::string kPrefixoErroTabela = "ERRO TABELA DE TRADUÇÃO ";

// The match is exact, case included: "pt-BR" passes, "pt-br" and "pt" do not.
bool suportado(std::string_view code) {
  return std::find(I18n::locales.begin(), I18n::locales.end(), code) != I18n::locales.end();
}

I18n::FonteTabelas fontePadrao() {
  return [](std::string_view nome) { return astro::loadTextResource(nome); };
}

std::string junta(const std::vector<std::string>& partes) {
  std::string texto;
  for (const auto& parte : partes) {
    if (!texto.empty()) texto += "; ";
    texto += parte;
  }
  return texto;
}
}  // namespace

I18n::I18n() : fonte_(fontePadrao()) {}

I18n& I18n::instance() {
  static I18n unico;
  return unico;
}

// Dropping the table makes the next translate load one through the new source; clearing the
// reported faults lets the same fault be logged again.
void I18n::reset(FonteTabelas fonte) {
  I18n& eu = instance();
  eu.atual_ = std::string(kIdiomaInicial);
  eu.tabela_.reset();
  eu.fonte_ = fonte ? std::move(fonte) : fontePadrao();
  eu.errosRelatados_.clear();
}

void I18n::setLocale(std::string_view code) {
  I18n& eu = instance();
  // Recorded before the check, so locale() returns even an unsupported code while the texts still
  // come from the table already loaded.
  eu.atual_ = std::string(code);
  if (!suportado(code)) {
    astro::log::error("I18N IDIOMA NÃO SUPORTADO " + eu.atual_);
    return;
  }
  eu.carregaTabela();
}

const std::string& I18n::locale() {
  return instance().atual_;
}

void I18n::relataErroUmaVez(const std::string& mensagem) {
  // insert reports true only for a message not yet in the set, so loading the same faulty table
  // again does not repeat its line in the log.
  if (errosRelatados_.insert(mensagem).second) astro::log::error(mensagem);
}

void I18n::carregaTabela() {
  // An empty table goes in first, so each early return below still leaves tabela_ set. translate
  // can then dereference it, and a failed load is not tried again for each key; until another
  // load, keys are shown as themselves.
  tabela_ = TabelaTraducao{};
  if (!suportado(atual_)) {
    // Only reached at a first translation after an unsupported code was set.
    astro::log::error("I18N IDIOMA NÃO SUPORTADO " + atual_);
    return;
  }
  const std::string nome = "Locales/" + atual_;
  try {
    const auto recurso = fonte_(nome);
    if (!recurso) {
      relataErroUmaVez(kPrefixoErroTabela + nome + ": arquivo não encontrado");
      return;
    }
    auto leitura = TabelaTraducao::le(recurso->text, recurso->path.string());
    // A table with a fault comes back empty, so none of its entries are used.
    if (leitura.erro) relataErroUmaVez(kPrefixoErroTabela + *leitura.erro);
    tabela_ = std::move(leitura.tabela);
  } catch (const std::exception& e) {
    // A screen asks for its texts at start-up; an unreadable table must not stop it.
    relataErroUmaVez(kPrefixoErroTabela + nome + ": " + e.what());
  }
}

// Looks the key up, picks the text or its count form, then fills the placeholders; each step that
// finds nothing falls back to the key or to the text as it stands.
std::string I18n::translate(std::string_view key, const Argumentos& argumentos) {
  if (!tabela_) carregaTabela();
  const EntradaTraducao* entrada = tabela_->procura(key);
  if (!entrada) {
    astro::log::info("I18N CHAVE NÃO ENCONTRADA " + std::string(key));
    return std::string(key);
  }
  // Starts as the key, which remains when the chosen count form is missing. It is only a view,
  // into the caller's key or into the table, and nothing below reloads the table before the text
  // is copied out.
  std::string_view texto = key;
  if (const auto* simples = std::get_if<std::string>(entrada)) {
    texto = *simples;
  } else {
    const auto forma = escolheForma(argumentos);
    const auto& escolhida = std::get<TextoContado>(*entrada).forma(forma);
    if (escolhida) {
      texto = *escolhida;
    } else {
      astro::log::info("I18N FORMA " + std::string(nomeDaForma(forma)) + " NÃO ENCONTRADA " + std::string(key));
    }
  }
  // Doubled braces are therefore reduced only when there are arguments: "{{x}}" stays as written
  // without them.
  if (argumentos.empty()) return std::string(texto);
  auto formatado = formataTexto(texto, argumentos);
  if (!formatado.problemas.empty()) {
    astro::log::info("I18N FORMATO " + std::string(key) + ": " + junta(formatado.problemas));
  }
  // A member of a local object is not moved on return by itself, so std::move spares a copy of the
  // text.
  return std::move(formatado.texto);
}

}  // namespace Kovani
