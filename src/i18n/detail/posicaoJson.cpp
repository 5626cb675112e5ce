// A small walker over text already known to be valid JSON: finds where a member's value starts.
#include "i18n/detail/posicaoJson.h"

#include <nlohmann/json.hpp>

namespace Kovani::detail {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool continuacaoUtf8(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t pulaEspacos(std::string_view t, std::size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
  return i;
}

/// `i` is at the opening quote; returns the index just past the closing quote.
std::size_t fimDaString(std::string_view t, std::size_t i) {
  ++i;
  while (i < t.size() && t[i] != '"') i += t[i] == '\\' ? 2 : 1;
  return i + 1;
}

/// `i` is at the first character of a value; returns the index just past it.
std::size_t fimDoValor(std::string_view t, std::size_t i) {
  if (i >= t.size()) return i;
  if (t[i] == '"') return fimDaString(t, i);
  if (t[i] == '{' || t[i] == '[') {
    int profundidade = 0;
    while (i < t.size()) {
      const char c = t[i];
      if (c == '"') {
        i = fimDaString(t, i);
        continue;
      }
      if (c == '{' || c == '[') ++profundidade;
      if (c == '}' || c == ']') --profundidade;
      ++i;
      if (profundidade == 0) break;
    }
    return i;
  }
  while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && t[i] != ' ' && t[i] != '\t' && t[i] != '\n' &&
         t[i] != '\r')
    ++i;
  return i;
}

/// `i` is at the '{' of an object; the start of the value of its last member named `nome`.
std::optional<std::size_t> valorDoMembro(std::string_view t, std::size_t i, const std::string& nome) {
  std::optional<std::size_t> achado;
  i = pulaEspacos(t, i + 1);
  while (i < t.size() && t[i] == '"') {
    const std::size_t fimNome = fimDaString(t, i);
    const auto lido = nlohmann::json::parse(t.substr(i, fimNome - i), nullptr, false);
    i = pulaEspacos(t, fimNome);
    if (i < t.size() && t[i] == ':') i = pulaEspacos(t, i + 1);
    if (lido.is_string() && lido.get_ref<const std::string&>() == nome) achado = i;
    i = pulaEspacos(t, fimDoValor(t, i));
    if (i < t.size() && t[i] == ',') i = pulaEspacos(t, i + 1);
  }
  return achado;
}
}  // namespace

LinhaColuna linhaColuna(std::string_view texto, std::size_t deslocamento) {
  if (deslocamento > texto.size()) deslocamento = texto.size();
  std::size_t inicio = texto.starts_with(kBom) ? kBom.size() : 0;
  LinhaColuna lc{1, 1};
  for (std::size_t i = inicio; i < deslocamento; ++i) {
    if (texto[i] == '\n') {
      ++lc.linha;
      lc.coluna = 1;
    } else if (!continuacaoUtf8(texto[i])) {
      ++lc.coluna;
    }
  }
  return lc;
}

std::optional<std::size_t> inicioDoValor(std::string_view texto, const std::vector<std::string>& caminho) {
  std::size_t i = pulaEspacos(texto, texto.starts_with(kBom) ? kBom.size() : 0);
  for (const auto& nome : caminho) {
    if (i >= texto.size() || texto[i] != '{') return std::nullopt;
    const auto valor = valorDoMembro(texto, i, nome);
    if (!valor) return std::nullopt;
    i = *valor;
  }
  return i;
}

}  // namespace Kovani::detail
