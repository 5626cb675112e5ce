// Reading a translation table and refusing a malformed one with the place of the fault.
#include "i18n/TabelaTraducao.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "i18n/detail/posicaoJson.h"
#include "platform/content/OutsideFile.h"

namespace Kovani {

const std::optional<std::string>& TextoContado::forma(FormaContagem f) const {
  switch (f) {
    case FormaContagem::Zero:
      return zero;
    case FormaContagem::One:
      return one;
    case FormaContagem::Other:
      return other;
  }
  return other;
}

namespace {
using nlohmann::json;

// A table is one object of texts or of objects of texts: two levels. Far deeper is no table.
constexpr int kProfundidadeMaxima = 16;

/// A shape fault: what is wrong, and the path of members that leads to the offending value.
struct FalhaDeForma {
  std::string descricao;
  std::vector<std::string> caminho;
};

std::string mensagem(std::string_view origem, std::string_view texto, std::size_t deslocamento,
                     std::string_view descricao) {
  const auto lc = detail::linhaColuna(texto, deslocamento);
  return std::string(origem) + " linha " + std::to_string(lc.linha) + ", coluna " + std::to_string(lc.coluna) + ": " +
         std::string(descricao);
}

/// nlohmann's message repeats its own byte-based position before a colon; keep only the fault.
std::string semPosicao(const std::string& what) {
  const auto coluna = what.find("column ");
  if (coluna == std::string::npos) return what;
  const auto separador = what.find(": ", coluna);
  return separador == std::string::npos ? what : what.substr(separador + 2);
}

std::optional<FalhaDeForma> leEntrada(const std::string& chave, const json& valor, EntradaTraducao& entrada) {
  if (valor.is_string()) {
    entrada = valor.get<std::string>();
    return std::nullopt;
  }
  if (!valor.is_object()) {
    return FalhaDeForma{"o valor de \"" + chave + "\" deve ser um texto ou um objeto com \"zero\", \"one\" e \"other\"",
                        {chave}};
  }
  TextoContado contado;
  for (const auto& [nome, forma] : valor.items()) {
    std::optional<std::string>* destino = nullptr;
    if (nome == "zero") destino = &contado.zero;
    if (nome == "one") destino = &contado.one;
    if (nome == "other") destino = &contado.other;
    if (!destino) {
      return FalhaDeForma{"\"" + nome + "\" em \"" + chave + "\" não é uma forma (use \"zero\", \"one\" ou \"other\")",
                          {chave, nome}};
    }
    if (!forma.is_string()) {
      return FalhaDeForma{"a forma \"" + nome + "\" de \"" + chave + "\" deve ser um texto", {chave, nome}};
    }
    *destino = forma.get<std::string>();
  }
  entrada = std::move(contado);
  return std::nullopt;
}
}  // namespace

TabelaTraducao::Leitura TabelaTraducao::le(std::string_view texto, std::string_view origem) {
  Leitura leitura;
  json documento;
  if (const auto fundo = astro::jsonTooDeep(texto, kProfundidadeMaxima)) {
    leitura.erro = mensagem(origem, texto, *fundo,
                            "listas e objetos aninhados a mais de " + std::to_string(kProfundidadeMaxima) + " níveis");
    return leitura;
  }
  try {
    documento = json::parse(texto);
  } catch (const json::parse_error& e) {
    // e.byte counts the characters read, so the faulty one is the byte before it.
    const std::size_t deslocamento = e.byte > 0 ? e.byte - 1 : 0;
    leitura.erro = mensagem(origem, texto, deslocamento, semPosicao(e.what()));
    return leitura;
  } catch (const json::exception& e) {
    // A number beyond the range of a double: the parser names it ("... parsing '1e400'") but not
    // its place, which is where that text first stands.
    const std::string what = e.what();
    const auto aspa = what.find('\'');
    const auto numero = aspa == std::string::npos ? std::string_view() : std::string_view(what).substr(aspa + 1);
    const auto onde = texto.find(numero.substr(0, numero.find('\'')));
    leitura.erro = mensagem(origem, texto, onde == std::string_view::npos ? 0 : onde,
                            what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2));
    return leitura;
  }
  if (!documento.is_object()) {
    leitura.erro = mensagem(origem, texto, detail::inicioDoValor(texto, {}).value_or(0),
                            "a tabela deve ser um objeto JSON { \"CHAVE\": \"texto\", ... }");
    return leitura;
  }
  for (const auto& [chave, valor] : documento.items()) {
    EntradaTraducao entrada;
    if (auto falha = leEntrada(chave, valor, entrada)) {
      leitura.erro =
          mensagem(origem, texto, detail::inicioDoValor(texto, falha->caminho).value_or(0), falha->descricao);
      leitura.tabela.entradas_.clear();
      return leitura;
    }
    leitura.tabela.entradas_.emplace(chave, std::move(entrada));
  }
  return leitura;
}

const EntradaTraducao* TabelaTraducao::procura(std::string_view chave) const {
  const auto it = entradas_.find(chave);
  return it == entradas_.end() ? nullptr : &it->second;
}

std::vector<std::string> TabelaTraducao::chaves() const {
  std::vector<std::string> todas;
  todas.reserve(entradas_.size());
  for (const auto& [chave, entrada] : entradas_) todas.push_back(chave);
  std::sort(todas.begin(), todas.end());
  return todas;
}

}  // namespace Kovani
