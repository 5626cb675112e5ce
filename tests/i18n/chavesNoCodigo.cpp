// A small C++ reader that skips comments and literals and picks out translator calls.
#include "chavesNoCodigo.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace Kovani::teste {

namespace {
// The cast is needed because `isalnum` is undefined for negative values, which bytes of accented
// letters can be where char is signed.
bool letraDeNome(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Keeps only a view of the source, so the text must outlive the reader. The line count rises only
// in `avanca()`; loops that move `i_` directly do not count the lines they cross.
class Leitor {
 public:
  Leitor(std::string_view codigo, const std::string& arquivo) : t_(codigo), arquivo_(arquivo) {}

  // The order of the tests matters. Comments and literals are taken before names, so a call
  // written inside them is not collected, and the raw literal comes before names because its R is
  // itself a name letter.
  std::vector<ChaveNoCodigo> le() {
    while (i_ < t_.size()) {
      const char c = t_[i_];
      if (c == '/' && proximo() == '/') {
        while (i_ < t_.size() && t_[i_] != '\n') ++i_;
      } else if (c == '/' && proximo() == '*') {
        avancaAte("*/");
      } else if (c == 'R' && proximo() == '"' && (i_ == 0 || !letraDeNome(t_[i_ - 1]))) {
        pulaLiteralCru();
      } else if (c == '"') {
        // The result is dropped: a literal met here is not the first argument of a translator
        // call.
        leLiteral();
      } else if (c == '\'' && (i_ == 0 || !std::isdigit(static_cast<unsigned char>(t_[i_ - 1])))) {
        // A quote after a digit is a separator, as in 1'000, and is stepped over alone; taken as a
        // character literal it would swallow the code after it.
        pulaCaractere();
      } else if (letraDeNome(c)) {
        leNome();
      } else {
        avanca();
      }
    }
    return chaves_;
  }

 private:
  char proximo() const { return i_ + 1 < t_.size() ? t_[i_ + 1] : '\0'; }
  void avanca() {
    if (t_[i_] == '\n') ++linha_;
    ++i_;
  }
  // Steps past `fim` as well, or stops at the end of the text if it never comes.
  void avancaAte(std::string_view fim) {
    while (i_ < t_.size() && t_.substr(i_, fim.size()) != fim) avanca();
    for (std::size_t k = 0; k < fim.size() && i_ < t_.size(); ++k) avanca();
  }
  void pulaEspacos() {
    while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) avanca();
  }
  void pulaLiteralCru() {
    i_ += 2;
    std::string delimitador;
    while (i_ < t_.size() && t_[i_] != '(') delimitador += t_[i_++];
    // For R"x(...)x" the delimiter is x, so the literal ends only at )x" and quotes inside it do
    // not matter.
    avancaAte(")" + delimitador + "\"");
  }
  void pulaCaractere() {
    avanca();
    while (i_ < t_.size() && t_[i_] != '\'' && t_[i_] != '\n') i_ += t_[i_] == '\\' ? 2 : 1;
    if (i_ < t_.size()) avanca();
  }
  /// `i_` at the opening quote; returns the literal's text with \" and \\ undone.
  std::string leLiteral() {
    std::string texto;
    avanca();
    while (i_ < t_.size() && t_[i_] != '"' && t_[i_] != '\n') {
      if (t_[i_] == '\\' && i_ + 1 < t_.size()) {
        ++i_;
        texto += t_[i_] == 'n' ? '\n' : t_[i_];
      } else {
        texto += t_[i_];
      }
      ++i_;
    }
    if (i_ < t_.size()) avanca();
    return texto;
  }
  // Compares whole names, so `translateAll` does not match. Unless a parenthesis and then a
  // literal follow, position and line go back to just after the name and the main loop reads the
  // rest. That is how `translate(chave("X"))` still yields X, through the inner call.
  void leNome() {
    const std::size_t inicio = i_;
    while (i_ < t_.size() && letraDeNome(t_[i_])) ++i_;
    const std::string_view nome = t_.substr(inicio, i_ - inicio);
    if (nome != "translate" && nome != "chave") return;
    const std::size_t depoisDoNome = i_;
    const int linhaDoNome = linha_;
    pulaEspacos();
    if (i_ < t_.size() && t_[i_] == '(') {
      avanca();
      pulaEspacos();
      if (i_ < t_.size() && t_[i_] == '"') {
        // Taken before the literal is read, so a call split over lines reports the line where its
        // key begins.
        const int linhaDaChave = linha_;
        chaves_.push_back({leLiteral(), arquivo_, linhaDaChave});
        return;
      }
    }
    i_ = depoisDoNome;
    linha_ = linhaDoNome;
  }

  std::string_view t_;
  std::string arquivo_;
  std::size_t i_ = 0;
  int linha_ = 1;
  std::vector<ChaveNoCodigo> chaves_;
};
}  // namespace

std::vector<ChaveNoCodigo> chavesNoTexto(std::string_view codigo, const std::string& arquivo) {
  return Leitor(codigo, arquivo).le();
}

// Throws if the folder cannot be opened. The order of files is whatever the directory iterator
// gives, so callers should not depend on it.
std::vector<ChaveNoCodigo> chavesNoCodigo(const std::filesystem::path& pasta) {
  std::vector<ChaveNoCodigo> todas;
  for (const auto& entrada : std::filesystem::recursive_directory_iterator(pasta)) {
    const auto extensao = entrada.path().extension();
    if (!entrada.is_regular_file() || (extensao != ".h" && extensao != ".cpp")) continue;
    std::ifstream arquivo(entrada.path(), std::ios::binary);
    std::ostringstream texto;
    texto << arquivo.rdbuf();
    // The temporary string lives until this statement ends, which covers the whole reading done
    // through the view.
    const auto achadas = chavesNoTexto(texto.str(), entrada.path().string());
    todas.insert(todas.end(), achadas.begin(), achadas.end());
  }
  return todas;
}

}  // namespace Kovani::teste
