// The object graph of one stream in the runtime's binary serialisation format, parsed with every
// length, count and reference checked against the input. The progress reader resolves its list from it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace detail {

/// A member value or array element: a null, an Int32, another primitive, or an object by id.
struct Valor {
  enum Tipo : std::uint8_t { Nulo, Int32, Outro, Objeto } tipo = Nulo;
  std::int32_t n = 0;  // the Int32's value, or the object id
};

struct Membro {
  std::string_view nome;
  std::uint8_t tipo = 2;  // the binary type (2: an object record)
  std::uint8_t primitivo = 0;
};

/// Class metadata: the name and the members in stream order.
struct Classe {
  std::string_view nome;
  std::vector<Membro> membros;
};

struct Objeto {
  enum Genero : std::uint8_t { DeClasse, ArrayDeObjetos, ArrayDePrimitivos, Texto } genero = DeClasse;
  std::size_t offset = 0;              // where its record begins
  std::size_t classe = 0;              // index of its metadata, for class objects
  std::size_t primeiroValor = 0;       // where a class object's member values begin
  std::vector<Valor> valores;          // the non-null elements of an object array
  std::vector<std::int64_t> posicoes;  // the slot of each element of an object array, ascending
  std::int64_t tamanho = 0;            // slots of an array
  bool unidimensional = false;
};

/// Every object of a stream by id. Texts point into the input, which must outlive the graph.
class GrafoSerializado {
 public:
  /// Parses the stream from its header to its end record and checks that every reference names
  /// an object of the stream. Raises ErroProgresso "NOME: offset N: what is wrong" on any fault;
  /// work and memory grow with the size of the input only.
  GrafoSerializado(std::span<const std::uint8_t> bytes, std::string nome);

  /// The root id the header names (not checked to exist).
  std::int32_t raiz() const { return raiz_; }
  /// The object of this id, or null.
  const Objeto* objeto(std::int32_t id) const;
  std::string_view nomeClasse(const Objeto& o) const;
  /// The value of a class object's member of this name (the first if repeated), or null.
  const Valor* membro(const Objeto& o, std::string_view nome) const;
  /// "an object of class NAME", "an array" or "a string", for messages.
  std::string descreve(const Objeto& o) const;
  /// Raises ErroProgresso naming the stream and the offset.
  [[noreturn]] void falha(std::size_t offset, const std::string& mensagem) const;

 private:
  friend class Analisador;

  std::string nome_;
  std::int32_t raiz_ = 0;
  std::unordered_map<std::int32_t, Objeto> objetos_;
  std::vector<Classe> classes_;
  std::vector<Valor> valores_;  // the member values of every class object
};

}  // namespace detail
