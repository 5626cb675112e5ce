// Progress-file bytes written by hand for the tests, piece by piece as the format lays them out:
// hex text, little-endian Int32s and length-prefixed strings.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "progress/ProgressoFase.h"

struct Bytes {
  std::vector<std::uint8_t> v;

  /// Pairs of hex digits; blanks are ignored.
  Bytes& hex(std::string_view h) {
    std::string digits;
    for (char c : h) {
      if (c != ' ') digits += c;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
      v.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return *this;
  }
  Bytes& i32(std::int32_t x) {
    auto u = static_cast<std::uint32_t>(x);
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
  }
  /// A string shorter than 128 bytes: its one-byte length, then the bytes.
  Bytes& str(std::string_view s) {
    if (s.size() >= 128) throw std::logic_error("test strings are shorter than 128 bytes");
    v.push_back(static_cast<std::uint8_t>(s.size()));
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& campos(const ProgressoFase& p) { return i32(p.fase).i32(p.estrelas).i32(p.estrelasPegas).i32(p.desbloqueada); }
  Bytes operator+(const Bytes& o) const {
    Bytes r = *this;
    r.v.insert(r.v.end(), o.v.begin(), o.v.end());
    return r;
  }
  std::size_t size() const { return v.size(); }
};

inline constexpr std::string_view kBibliotecaJogo =
    "Assembly-CSharp, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kTipoListaJogo =
    "System.Collections.Generic.List`1[[ProgressoFase, Assembly-CSharp, Version=1.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";

/// Serialisation header: root id, header id -1, version major.minor.
inline Bytes cabecalho(std::int32_t raiz = 1, std::int32_t maior = 1, std::int32_t menor = 0) {
  return Bytes{}.hex("00").i32(raiz).hex("FF FF FF FF").i32(maior).i32(menor);
}

/// Library record for the game's assembly.
inline Bytes biblioteca(std::int32_t id = 2) {
  return Bytes{}.hex("0C").i32(id).str(kBibliotecaJogo);
}

/// The generic list (system class with member types) and its three values.
inline Bytes lista(std::int32_t tamanho, std::int32_t versao = 0, std::int32_t itens = 3, std::int32_t id = 1,
                   std::string_view nome = kTipoListaJogo) {
  return Bytes{}
      .hex("04")
      .i32(id)
      .str(nome)
      .i32(3)
      .str("_items")
      .str("_size")
      .str("_version")
      .hex("04 00 00")
      .str("ProgressoFase[]")
      .i32(2)
      .hex("08 08")
      .hex("09")
      .i32(itens)
      .i32(tamanho)
      .i32(versao);
}

/// The element array of class ProgressoFase: a reference per id, then `nulos` as hex.
inline Bytes array(std::int32_t vagas, std::initializer_list<std::int32_t> refs, std::string_view nulos = "",
                   std::int32_t id = 3) {
  Bytes b;
  b.hex("07").i32(id).hex("00").i32(1).i32(vagas).hex("04").str("ProgressoFase").i32(2);
  for (std::int32_t r : refs) b.hex("09").i32(r);
  return b.hex(nulos);
}

/// The first record: class with its four Int32 member types.
inline Bytes primeiro(std::int32_t id, const ProgressoFase& p) {
  return Bytes{}
      .hex("05")
      .i32(id)
      .str("ProgressoFase")
      .i32(4)
      .str("fase")
      .str("estrelas")
      .str("estrelasPegas")
      .str("desbloqueada")
      .hex("00 00 00 00 08 08 08 08")
      .i32(2)
      .campos(p);
}

/// A later record, taking its class from object `metadados`.
inline Bytes seguinte(std::int32_t id, const ProgressoFase& p, std::int32_t metadados = 4) {
  return Bytes{}.hex("01").i32(id).i32(metadados).campos(p);
}

inline Bytes fim() {
  return Bytes{}.hex("0B");
}

/// A file of the test corpus (real files written by Mono's BinaryFormatter).
inline std::vector<std::uint8_t> arquivoDoCorpus(const std::string& nome) {
  std::ifstream f(std::string(ASTRO_TEST_DIR) + "/progress/corpus/" + nome, std::ios::binary);
  if (!f) throw std::runtime_error("missing corpus file " + nome);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
