// Writes the progress file's object graph record by record.
#include "progress/ProgressoEscritor.h"

#include <string_view>

#include "progress/detail/TiposDoFormato.h"

namespace {

// Encodes the list in one forward pass: header, library, list object, array of references, then
// the records they point to. Ids tie the parts together (list 1, library 2, array 3, records from
// 4 up), so an id written as a reference must match the one its object carries further on. Saida
// appends each value to the shared byte vector.
constexpr std::string_view kBiblioteca = "Assembly-CSharp, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kTipoLista =
    "System.Collections.Generic.List`1[[ProgressoFase, Assembly-CSharp, Version=1.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";

using namespace formato;

constexpr std::int32_t kIdBiblioteca = 2;
constexpr std::int32_t kIdLista = 1;
constexpr std::int32_t kIdArray = 3;
constexpr std::int32_t kIdPrimeiroRegistro = 4;

class Saida {
 public:
  explicit Saida(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void i32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    // Lowest byte first: 400 is written as 90 01 00 00 in hex.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  // Length as a 7-bit variable-length integer, then the UTF-8 bytes.
  void texto(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // Seven bits go out per byte, lowest first, with the high bit set while more follow: a length
    // of 300 becomes AC 02 in hex.
    while (n >= 0x80) {
      bytes_.push_back(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

// The values carry no names, so their order must match the member names written with the first
// record.
void escreveValores(Saida& s, const ProgressoFase& p) {
  s.i32(p.fase);
  s.i32(p.estrelas);
  s.i32(p.estrelasPegas);
  s.i32(p.desbloqueada);
}

}  // namespace

std::vector<std::uint8_t> codificaProgresso(const ListaProgresso& lista) {
  const auto n = static_cast<std::int32_t>(lista.size());
  const std::int32_t slots = lista.capacidade();
  std::vector<std::uint8_t> bytes;
  bytes.reserve(400 + 20 * lista.size());
  Saida s(bytes);

  s.u8(kRegCabecalho);
  s.i32(kIdLista);  // root
  s.i32(-1);        // header id
  s.i32(1);
  s.i32(0);

  s.u8(kRegBiblioteca);
  s.i32(kIdBiblioteca);
  s.texto(kBiblioteca);

  s.u8(kRegClasseDeSistemaComTipos);
  s.i32(kIdLista);
  s.texto(kTipoLista);
  s.i32(3);
  s.texto("_items");
  s.texto("_size");
  s.texto("_version");
  s.u8(kTipoClasse);
  s.u8(kTipoPrimitivo);
  s.u8(kTipoPrimitivo);
  s.texto("ProgressoFase[]");
  s.i32(kIdBiblioteca);
  s.u8(kInt32);
  s.u8(kInt32);
  s.u8(kRegReferencia);
  s.i32(kIdArray);
  s.i32(n);
  s.i32(lista.versao());

  s.u8(kRegArrayBinario);
  s.i32(kIdArray);
  s.u8(0);  // single-dimensional
  s.i32(1);
  // The array's length is the slot count, not the record count; the entries after it must fill
  // exactly this many slots.
  s.i32(slots);
  s.u8(kTipoClasse);
  s.texto("ProgressoFase");
  s.i32(kIdBiblioteca);
  for (std::int32_t k = 0; k < n; ++k) {
    s.u8(kRegReferencia);
    s.i32(kIdPrimeiroRegistro + k);
  }
  // Never negative, as the list keeps at least as many slots as records. With 8 slots and 5
  // records, one run of 3 nulls is written; a run above 255 needs the 32-bit count.
  const std::int32_t vazios = slots - n;
  if (vazios == 1) {
    s.u8(kRegNulo);
  } else if (vazios >= 2 && vazios <= 255) {
    s.u8(kRegNulos256);
    s.u8(static_cast<std::uint8_t>(vazios));
  } else if (vazios >= 256) {
    s.u8(kRegNulos);
    s.i32(vazios);
  }

  for (std::int32_t k = 0; k < n; ++k) {
    const ProgressoFase& p = *lista[static_cast<std::size_t>(k)];
    // Only the first record spells out its type; later ones name its id, 4, as their layout, so it
    // has to come first. Three records get ids 4, 5 and 6, matching the references above.
    if (k == 0) {
      s.u8(kRegClasseComTipos);
      s.i32(kIdPrimeiroRegistro);
      s.texto("ProgressoFase");
      s.i32(4);
      s.texto("fase");
      s.texto("estrelas");
      s.texto("estrelasPegas");
      s.texto("desbloqueada");
      for (int m = 0; m < 4; ++m) s.u8(kTipoPrimitivo);
      for (int m = 0; m < 4; ++m) s.u8(kInt32);
      s.i32(kIdBiblioteca);
    } else {
      s.u8(kRegClasseComId);
      s.i32(kIdPrimeiroRegistro + k);
      s.i32(kIdPrimeiroRegistro);
    }
    escreveValores(s, p);
  }

  s.u8(kRegFim);
  return bytes;
}
