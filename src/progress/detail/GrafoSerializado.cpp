// The parser of the serialisation format's records: the header, classes with or without member
// types, strings, arrays of every shape, references, runs of nulls, libraries and the end.
#include "progress/detail/GrafoSerializado.h"

#include <limits>
#include <utility>

#include "progress/ErroProgresso.h"
#include "progress/detail/TiposDoFormato.h"

namespace detail {

namespace {

using namespace formato;

// The record types that open an object (a class, a string or an array) of the graph.
bool abreObjeto(std::uint8_t tipo) {
  // Each type listed here needs its own case in `objeto`. One without a case would have its id
  // returned but never registered, and the check in `le` covers only reference records, so it
  // would not notice.
  switch (tipo) {
    case kRegClasseComId:
    case kRegClasseDeSistema:
    case kRegClasse:
    case kRegClasseDeSistemaComTipos:
    case kRegClasseComTipos:
    case kRegTexto:
    case kRegArrayBinario:
    case kRegArrayDePrimitivos:
    case kRegArrayDeObjetos:
    case kRegArrayDeTextos:
      return true;
    default:
      return false;
  }
}

// Inline objects inside inline objects: real files nest one or two deep.
constexpr int kProfundidadeMaxima = 32;

// Bytes each primitive type takes: 0 for the variable-length ones (Char, Decimal), -1 for none.
int tamanhoPrimitivo(std::uint8_t tipo) {
  // The -1 doubles as the validity test in tipoPrimitivo, so the code that skips values by size
  // only meets 0 or a positive size.
  switch (tipo) {
    case 1:
    case 2:
    case 10:
      return 1;  // Boolean, Byte, SByte
    case 7:
    case 14:
      return 2;  // Int16, UInt16
    case 8:
    case 11:
    case 15:
      return 4;  // Int32, Single, UInt32
    case 6:
    case 9:
    case 12:
    case 13:
    case 16:
      return 8;  // Double, Int64, TimeSpan, DateTime, UInt64
    case 3:
    case 5:
      return 0;  // Char (UTF-8), Decimal (as a string)
    default:
      return -1;
  }
}

// Shows text from the file in a message without letting control bytes reach a terminal.
std::string mostra(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 100)) {
    auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (s.size() > 100) out += "...";
  return out;
}

}  // namespace

// Reads the records one by one into the graph it fills.
class Analisador {
 public:
  Analisador(std::span<const std::uint8_t> bytes, GrafoSerializado& g) : bytes_(bytes), g_(g) {}

  void le() {
    g_.objetos_.reserve(32);
    g_.valores_.reserve(64);
    leRegistros();
    // References are checked only once all records are read, because one may name an object that
    // comes later in the file. Callers rely on this when they dereference the result of `objeto`
    // for a reference without a null test.
    for (const auto& [id, at] : referencias_) {
      if (!g_.objetos_.count(id))
        falha(at, "a reference to object " + std::to_string(id) + ", which is not in the file");
    }
  }

 private:
  [[noreturn]] void falha(std::size_t offset, const std::string& mensagem) const { g_.falha(offset, mensagem); }

  // Cannot wrap below zero: each step that advances pos_ first checks that the bytes are there.
  std::size_t resta() const { return bytes_.size() - pos_; }

  void precisa(std::size_t n, const char* oque) const {
    if (resta() < n) [[unlikely]]
      faltam(n, oque);
  }

  // Kept out of line so that `precisa`, which runs on nearly every read, stays a single
  // comparison.
  [[noreturn, gnu::noinline]] void faltam(std::size_t n, const char* oque) const {
    falha(pos_, std::string("the file ends inside ") + oque + " (" + std::to_string(n) + " bytes needed, " +
                    std::to_string(resta()) + " left)");
  }

  std::uint8_t u8(const char* oque) {
    precisa(1, oque);
    return bytes_[pos_++];
  }

  std::int32_t i32(const char* oque) {
    precisa(4, oque);
    std::uint32_t u = 0;
    // The least significant byte comes first, whatever the machine's own order: 0E 00 00 00 gives
    // 14. The shifts are done unsigned, so a high top byte does not overflow a signed value, and
    // FF FF FF FF gives -1.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
  }

  // A count or length that must not be negative and must fit in what is left, at `porItem`
  // bytes at least for each.
  std::int32_t contagem(const char* oque, std::size_t porItem) {
    const std::size_t at = pos_;
    const std::int32_t n = i32(oque);
    if (n < 0) falha(at, std::string(oque) + " is negative (" + std::to_string(n) + ")");
    // Dividing what is left avoids a product that could overflow. With 12 bytes left and 4 per
    // item, a count of 3 passes and 4 fails. A `porItem` of 0 checks only the sign, as array
    // lengths need: a run of nulls can fill many slots from a few bytes.
    if (porItem > 0 && static_cast<std::size_t>(n) > resta() / porItem) {
      falha(at, std::string(oque) + " " + std::to_string(n) + " is larger than the rest of the file (" +
                    std::to_string(resta()) + " bytes)");
    }
    return n;
  }

  void pula(std::size_t n, const char* oque) {
    precisa(n, oque);
    pos_ += n;
  }

  // Length as a 7-bit variable-length integer of at most five bytes, then UTF-8 bytes.
  // The text stays inside the input, which outlives the parse.
  std::string_view texto(const char* oque) {
    // Each byte gives seven bits, lowest group first, and its high bit says that another follows:
    // AC 02 is 0x2C + (2 << 7) = 44 + 256 = 300. Five bytes can hold 35 bits, which is why `n` is
    // 64 bits wide and its range is checked after the loop.
    const std::size_t at = pos_;
    std::uint64_t n = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = u8(oque);
      n |= static_cast<std::uint64_t>(b & 0x7f) << (7 * i);
      if (!(b & 0x80)) break;
      // The fifth byte (i == 4) must be the last, so a set high bit there is a fault and the shift
      // never passes 28.
      if (i == 4) falha(at, std::string("the length of ") + oque + " is longer than five bytes");
    }
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      falha(at, std::string("the length of ") + oque + " is out of range");
    }
    if (n > resta()) {
      falha(at, std::string("the length of ") + oque + " (" + std::to_string(n) +
                    ") is larger than the rest of the file (" + std::to_string(resta()) + " bytes)");
    }
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return s;
  }

  std::uint8_t tipoPrimitivo(const char* oque) {
    const std::size_t at = pos_;
    const std::uint8_t t = u8(oque);
    // Refusing unknown types here lets `primitivo` and `primitivos` use the size without testing
    // for -1 again.
    if (tamanhoPrimitivo(t) < 0) falha(at, "unknown primitive type " + std::to_string(t));
    return t;
  }

  // Only an Int32 keeps its value. The others are passed over and become Outro, which is enough to
  // leave the position at the next record.
  Valor primitivo(std::uint8_t tipo) {
    switch (tipo) {
      case kInt32:
        return {Valor::Int32, i32("an Int32 value")};
      case 3: {
        const std::size_t at = pos_;
        const std::uint8_t lead = u8("a Char value");
        // The lead byte tells how many bytes follow: 0x41 has none, 0xC3 has one, 0xE2 has two. A
        // byte from 0x80 to 0xBF cannot start a character and gives -1, as does anything from 0xF8
        // up.
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xe0) == 0xc0 ? 1
                          : (lead & 0xf0) == 0xe0 ? 2
                          : (lead & 0xf8) == 0xf0 ? 3
                                                  : -1;
        if (extra < 0) falha(at, "a Char value is not UTF-8");
        pula(static_cast<std::size_t>(extra), "a Char value");
        return {Valor::Outro, 0};
      }
      case 5:
        // A Decimal is stored as length-prefixed text, so reading it as text moves past it
        // whatever its length.
        texto("a Decimal value");
        return {Valor::Outro, 0};
      default:
        pula(static_cast<std::size_t>(tamanhoPrimitivo(tipo)), "a primitive value");
        return {Valor::Outro, 0};
    }
  }

  // The type of a member or of array elements, then its additional information.
  void tipoMembro(Membro& m, std::uint8_t tipo) {
    // The names and the library id are read only to get past them. Leaving one unread would shift
    // every later read.
    m.tipo = tipo;
    if (tipo == kTipoPrimitivo || tipo == kTipoArrayDePrimitivos) {
      m.primitivo = tipoPrimitivo("a primitive type");
    } else if (tipo == kTipoClasseDeSistema) {
      texto("a class name");
    } else if (tipo == kTipoClasse) {
      texto("a class name");
      i32("a library id");
    }
  }

  std::uint8_t tipoBinario() {
    const std::size_t at = pos_;
    const std::uint8_t t = u8("a member type");
    if (t > kTipoArrayDePrimitivos) falha(at, "unknown member type " + std::to_string(t));
    return t;
  }

  void biblioteca(std::size_t at) {
    const std::int32_t id = i32("a library id");
    // The name is kept, but the id is what counts: `exigeBiblioteca` looks it up when a class
    // record names its library.
    if (!bibliotecas_.emplace(id, texto("a library name")).second) {
      falha(at, "library id " + std::to_string(id) + " is declared twice");
    }
  }

  void exigeBiblioteca(std::size_t at) {
    const std::int32_t id = i32("a library id");
    if (!bibliotecas_.count(id))
      falha(at, "the record names library " + std::to_string(id) + ", which is not declared before it");
  }

  Objeto& registra(std::int32_t id, std::size_t at, Objeto::Genero genero) {
    // try_emplace leaves an existing entry untouched, so the message can still give the offset of
    // the first use. Callers may hold the returned reference while nested objects are added to the
    // table.
    auto [it, novo] = g_.objetos_.try_emplace(id);
    if (!novo) {
      falha(at, "object id " + std::to_string(id) + " is used twice (first at offset " +
                    std::to_string(it->second.offset) + ")");
    }
    it->second.offset = at;
    it->second.genero = genero;
    return it->second;
  }

  void leRegistros() {
    // The header is 17 bytes: this type byte, then four Int32 values, which are the root id, one
    // number that is read and dropped, and the version, which must be 1.0.
    if (bytes_.empty() || bytes_[0] != kRegCabecalho) {
      falha(0, "not a progress file: it does not begin with a serialisation header");
    }
    pos_ = 1;
    g_.raiz_ = i32("the header");
    i32("the header");
    const std::size_t at = pos_;
    const std::int32_t maior = i32("the header");
    const std::int32_t menor = i32("the header");
    if (maior != 1 || menor != 0) {
      falha(at, "unsupported format version " + std::to_string(maior) + "." + std::to_string(menor));
    }
    // Runs until the end record. Without one, u8 runs out of input and raises the fault, so a
    // truncated file is never taken as complete.
    for (;;) {
      const std::size_t inicio = pos_;
      const std::uint8_t tipo = u8("a record type (the end record is missing)");
      if (abreObjeto(tipo)) {
        // Objects at the top level start at depth 0; `valor` adds one for each level of nesting.
        objeto(tipo, inicio, 0);
        continue;
      }
      switch (tipo) {
        case kRegFim:
          return;
        case kRegBiblioteca:
          biblioteca(inicio);
          break;
        default:
          falha(inicio, tipo <= kRegArrayDeTextos
                            ? "record type " + std::to_string(tipo) + " cannot stand on its own here"
                            : "unknown record type " + std::to_string(tipo));
      }
    }
  }

  // A member value or array element that is a record of its own. `nulos` receives the number of
  // slots a null record covers; runs of nulls are allowed only where `nulos` is given.
  Valor valor(int profundidade, std::int64_t* nulos) {
    // Loops because library declarations may stand in front of the value itself; each is recorded
    // and the next record is tried.
    for (;;) {
      const std::size_t inicio = pos_;
      const std::uint8_t tipo = u8("a record type");
      if (abreObjeto(tipo)) return {Valor::Objeto, objeto(tipo, inicio, profundidade + 1)};
      switch (tipo) {
        case kRegBiblioteca:
          biblioteca(inicio);
          continue;
        case kRegReferencia: {
          const std::int32_t id = i32("a reference");
          // The target may not have been read yet, so the id is noted with its offset for the
          // check in `le`.
          referencias_.emplace_back(id, inicio);
          return {Valor::Objeto, id};
        }
        case kRegNulo:
          if (nulos) *nulos = 1;
          return {};
        case kRegNulos256:
        case kRegNulos: {
          // The two forms differ only in the width of the count: one byte or a full Int32.
          if (!nulos) falha(inicio, "a run of nulls outside an array");
          *nulos = tipo == kRegNulos256 ? u8("a run of nulls") : i32("a run of nulls");
          // A run of 0 would fill no slot, and a negative one would move the slot index in
          // `elementos` backwards.
          if (*nulos < 1) falha(inicio, "a run of " + std::to_string(*nulos) + " nulls");
          return {};
        }
        case kRegPrimitivoTipado:
          return primitivo(tipoPrimitivo("a primitive type"));
        default:
          falha(inicio, tipo <= kRegArrayDeTextos ? "record type " + std::to_string(tipo) + " where a value belongs"
                                                  : "unknown record type " + std::to_string(tipo));
      }
    }
  }

  // Reads one object record whose type byte is already read; returns its id.
  std::int32_t objeto(std::uint8_t tipo, std::size_t inicio, int profundidade) {
    // Reading recurses from `objeto` through `membros` or `elementos` to `valor` and back, so this
    // limit keeps a deeply nested file from using up the stack.
    if (profundidade > kProfundidadeMaxima) falha(inicio, "objects are nested too deeply");
    const std::int32_t id = i32("an object id");
    switch (tipo) {
      case kRegClasseComId: {
        // This short form carries no member names or types. It borrows them from an earlier object
        // of the same class, so in a list the first record can describe the class and the rest
        // just name that record's id.
        const std::int32_t metadados = i32("a metadata id");
        auto it = g_.objetos_.find(metadados);
        if (it == g_.objetos_.end() || it->second.genero != Objeto::DeClasse) {
          falha(inicio, "the record takes its class from object " + std::to_string(metadados) +
                            ", which is not a class object read before it");
        }
        // Copied out before `registra` adds to the table, since an insertion may rehash it and
        // invalidate `it`.
        const std::size_t classe = it->second.classe;
        registra(id, inicio, Objeto::DeClasse).classe = classe;
        membros(id, profundidade);
        break;
      }
      case kRegClasseDeSistema:
      case kRegClasse:
      case kRegClasseDeSistemaComTipos:
      case kRegClasseComTipos: {
        Classe c;
        c.nome = texto("a class name");
        // Each member name takes at least its length byte, so a count above the bytes left is
        // refused before any member is stored.
        const std::int32_t n = contagem("the member count", 1);
        for (std::int32_t i = 0; i < n; ++i) c.membros.push_back({texto("a member name")});
        if (tipo == kRegClasseDeSistemaComTipos || tipo == kRegClasseComTipos) {
          // Two passes, because the type bytes of all members come first and only then the
          // additional information of those that have some.
          std::vector<std::uint8_t> tipos(c.membros.size());
          for (std::uint8_t& t : tipos) t = tipoBinario();
          for (std::size_t i = 0; i < tipos.size(); ++i) tipoMembro(c.membros[i], tipos[i]);
        }
        if (tipo == kRegClasse || tipo == kRegClasseComTipos) exigeBiblioteca(inicio);
        g_.classes_.push_back(std::move(c));
        // Registered with its class before its members are read, so a nested object can already
        // take its class from this one through the short form.
        registra(id, inicio, Objeto::DeClasse).classe = g_.classes_.size() - 1;
        membros(id, profundidade);
        break;
      }
      case kRegTexto:
        // The text itself is dropped. The object is still registered, so that references to it
        // resolve and its id cannot be used twice.
        texto("a string");
        registra(id, inicio, Objeto::Texto);
        break;
      case kRegArrayDeObjetos:
      case kRegArrayDeTextos: {
        const std::int32_t n = contagem("the array length", 0);
        Objeto& a = registra(id, inicio, Objeto::ArrayDeObjetos);
        a.tamanho = n;
        a.unidimensional = true;
        elementos(a, profundidade);
        break;
      }
      case kRegArrayDePrimitivos: {
        const std::int32_t n = contagem("the array length", 0);
        const std::uint8_t t = tipoPrimitivo("a primitive type");
        Objeto& a = registra(id, inicio, Objeto::ArrayDePrimitivos);
        a.tamanho = n;
        primitivos(t, n);
        break;
      }
      case kRegArrayBinario:
        arrayBinario(id, inicio, profundidade);
        break;
    }
    return id;
  }

  void membros(std::int32_t id, int profundidade) {
    // Objects nested inside take their values after this object's, so these are set aside first.
    Objeto& o = g_.objetos_.at(id);  // references into the table stay valid while it grows
    const std::size_t n = g_.classes_[o.classe].membros.size();
    const std::size_t primeiro = g_.valores_.size();
    // The members take one unbroken block, which is how `membro` finds them by index. If four
    // members start at value 10, they fill 10 to 13, and the first nested object starts at 14.
    o.primeiroValor = primeiro;
    g_.valores_.resize(primeiro + n);
    for (std::size_t i = 0; i < n; ++i) {
      const Membro& m = g_.classes_[o.classe].membros[i];
      // `valor` may read nested objects that grow the class and value vectors and move their
      // contents. So `m` is looked up afresh on each turn and not used after the call, and the
      // result is stored by index once the call has returned. The nullptr makes a run of nulls a
      // fault here, since a member is a single slot.
      const Valor v = m.tipo == kTipoPrimitivo ? primitivo(m.primitivo) : valor(profundidade, nullptr);
      g_.valores_[primeiro + i] = v;
    }
  }

  // Stores only the elements that are not null, each with its slot number in ascending order. An
  // array of 16 slots with three records and a run of 13 nulls keeps three values at positions 0,
  // 1 and 2, so memory follows the input and not the declared length.
  void elementos(Objeto& a, int profundidade) {
    std::int64_t i = 0;
    while (i < a.tamanho) {
      const std::size_t inicio = pos_;
      std::int64_t nulos = 0;
      const Valor v = valor(profundidade, &nulos);
      if (v.tipo == Valor::Nulo) {
        // Compared with the slots left before `i` moves, so `i` never passes the array's length.
        if (nulos > a.tamanho - i) {
          falha(inicio, "a run of " + std::to_string(nulos) + " nulls passes the end of the array (" +
                            std::to_string(a.tamanho - i) + " slots left)");
        }
        i += nulos;
      } else {
        a.valores.push_back(v);
        a.posicoes.push_back(i);
        ++i;
      }
    }
  }

  void primitivos(std::uint8_t tipo, std::int64_t n) {
    const int tamanho = tamanhoPrimitivo(tipo);
    if (tamanho > 0) {
      // Multiplied in 64 bits: 2147483647 values of 8 bytes still fit, so the product cannot wrap
      // and slip under the limit.
      if (static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(tamanho) > resta()) {
        falha(pos_, "the file ends inside an array of " + std::to_string(n) + " primitive values");
      }
      pos_ += static_cast<std::size_t>(n) * static_cast<std::size_t>(tamanho);
    } else {
      // Char and Decimal vary in length and must be walked one by one. Each takes at least a byte,
      // so a false count soon meets the end of the input.
      for (std::int64_t i = 0; i < n; ++i) primitivo(tipo);
    }
  }

  void arrayBinario(std::int32_t id, std::size_t inicio, int profundidade) {
    const std::size_t atTipo = pos_;
    const std::uint8_t forma = u8("an array shape");
    if (forma > 5) falha(atTipo, "unknown array shape " + std::to_string(forma));
    // Each dimension has a four-byte length still to come, which bounds the rank by what is left.
    const std::int32_t rank = contagem("the array rank", 4);
    if (rank < 1) falha(atTipo + 1, "an array of rank 0");
    std::int64_t total = 1;
    for (std::int32_t r = 0; r < rank; ++r) {
      const std::int64_t comprimento = contagem("an array length", 0);
      total *= comprimento;
      // Tested after each factor, so the running product stays small enough for the next
      // multiplication to fit in 64 bits. Lengths of 65536 and 65536 give 4294967296 and are
      // refused.
      if (total > std::numeric_limits<std::int32_t>::max()) falha(inicio, "an array of more than 2147483647 slots");
    }
    // Shapes 3 to 5 carry one four-byte lower bound per dimension, 8 bytes for rank 2. They are
    // skipped, so slots are counted from 0 in every case.
    if (forma >= 3) pula(4 * static_cast<std::size_t>(rank), "the array's lower bounds");
    Membro elemento;
    tipoMembro(elemento, tipoBinario());
    Objeto& a =
        registra(id, inicio, elemento.tipo == kTipoPrimitivo ? Objeto::ArrayDePrimitivos : Objeto::ArrayDeObjetos);
    a.tamanho = total;
    // Taken from the rank and not from the shape; decodificaProgresso refuses an `_items` array
    // without it.
    a.unidimensional = rank == 1;
    if (elemento.tipo == kTipoPrimitivo) {
      primitivos(elemento.primitivo, total);
    } else {
      elementos(a, profundidade);
    }
  }

  std::span<const std::uint8_t> bytes_;
  GrafoSerializado& g_;
  std::size_t pos_ = 0;
  std::unordered_map<std::int32_t, std::string_view> bibliotecas_;
  // Each id referred to, with the offset of the reference record for the fault message.
  std::vector<std::pair<std::int32_t, std::size_t>> referencias_;
};

// The name is set before parsing starts because `falha` puts it in each message. A fault leaves by
// exception, so a graph that was constructed has been read to its end record with all references
// resolved.
GrafoSerializado::GrafoSerializado(std::span<const std::uint8_t> bytes, std::string nome) : nome_(std::move(nome)) {
  Analisador(bytes, *this).le();
}

const Objeto* GrafoSerializado::objeto(std::int32_t id) const {
  auto it = objetos_.find(id);
  return it == objetos_.end() ? nullptr : &it->second;
}

std::string_view GrafoSerializado::nomeClasse(const Objeto& o) const {
  // An empty name for strings and arrays lets callers compare the result with a class name without
  // first checking the kind of object.
  return o.genero == Objeto::DeClasse ? classes_[o.classe].nome : std::string_view();
}

const Valor* GrafoSerializado::membro(const Objeto& o, std::string_view nome) const {
  // `o` must be a class object, since its class index is used unchecked; callers make sure by
  // testing nomeClasse first. If two members share a name, the first is returned.
  const Classe& c = classes_[o.classe];
  for (std::size_t i = 0; i < c.membros.size(); ++i) {
    if (c.membros[i].nome == nome) return &valores_[o.primeiroValor + i];
  }
  return nullptr;
}

std::string GrafoSerializado::descreve(const Objeto& o) const {
  switch (o.genero) {
    case Objeto::DeClasse:
      return "an object of class " + mostra(classes_[o.classe].nome);
    case Objeto::Texto:
      return "a string";
    // Covers arrays of objects and of primitives alike.
    default:
      return "an array";
  }
}

void GrafoSerializado::falha(std::size_t offset, const std::string& mensagem) const {
  // Callers count on this never returning: they go on to use the pointer or value they have just
  // tested.
  throw ErroProgresso(nome_ + ": offset " + std::to_string(offset) + ": " + mensagem);
}

}  // namespace detail
