// Resolves the list of level records from the parsed object graph of a progress file: the root
// must be a generic list of ProgressoFase, its first `_size` slots records of that class.
#include "progress/ProgressoLeitor.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "progress/detail/GrafoSerializado.h"

using detail::GrafoSerializado;
using detail::Objeto;
using detail::Valor;

namespace {

constexpr std::string_view kInicioTipoLista = "System.Collections.Generic.List`1[[ProgressoFase,";

ListaProgresso::Registro registro(const GrafoSerializado& g, std::int32_t slot, const Objeto& o) {
  if (g.nomeClasse(o) != "ProgressoFase") {
    g.falha(o.offset, "slot " + std::to_string(slot) + " of the list is not a ProgressoFase but " + g.descreve(o));
  }
  std::int32_t campos[4];
  const char* nomes[4] = {"fase", "estrelas", "estrelasPegas", "desbloqueada"};
  for (int i = 0; i < 4; ++i) {
    const Valor* c = g.membro(o, nomes[i]);
    if (!c || c->tipo != Valor::Int32) {
      g.falha(o.offset,
              std::string("the ProgressoFase in slot ") + std::to_string(slot) + " has no Int32 field " + nomes[i]);
    }
    campos[i] = c->n;
  }
  return std::make_shared<ProgressoFase>(campos[0], campos[1], campos[2], campos[3]);
}

}  // namespace

std::shared_ptr<ListaProgresso> decodificaProgresso(std::span<const std::uint8_t> bytes, const std::string& nome) {
  const GrafoSerializado g(bytes, nome);
  const Objeto* raiz = g.objeto(g.raiz());
  if (!raiz) g.falha(1, "the root object " + std::to_string(g.raiz()) + " is not in the file");
  const Objeto& lista = *raiz;
  const std::string_view nomeClasse = g.nomeClasse(lista);
  if (!nomeClasse.starts_with(kInicioTipoLista) || !nomeClasse.ends_with("]]")) {
    g.falha(lista.offset, "the root is not a list of ProgressoFase but " + g.descreve(lista));
  }
  const Valor* itens = g.membro(lista, "_items");
  const Valor* tamanho = g.membro(lista, "_size");
  const Valor* versao = g.membro(lista, "_version");
  if (!tamanho || tamanho->tipo != Valor::Int32) g.falha(lista.offset, "the list has no Int32 _size");
  if (!itens || itens->tipo != Valor::Objeto) g.falha(lista.offset, "the list has no _items array");
  const Objeto& array = *g.objeto(itens->n);  // every reference of the graph resolves
  if (array.genero != Objeto::ArrayDeObjetos || !array.unidimensional) {
    g.falha(array.offset, "the list's _items is not a one-dimensional array of objects but " + g.descreve(array));
  }
  const std::int32_t n = tamanho->n;
  if (n < 0) g.falha(lista.offset, "the list's _size is negative (" + std::to_string(n) + ")");
  if (n > array.tamanho) {
    g.falha(lista.offset, "the list's _size " + std::to_string(n) + " is greater than its " +
                              std::to_string(array.tamanho) + " slots");
  }

  // Every one of the first `_size` slots holds a record, so there are at least as many records
  // as `_size`: checked before anything is reserved for them, since a run of nulls lets a file
  // of a few hundred bytes declare two billion slots.
  const std::size_t ocupados = array.posicoes.size();
  if (static_cast<std::size_t>(n) > ocupados) {
    std::size_t k = 0;  // the first null slot
    while (k < ocupados && array.posicoes[k] == static_cast<std::int64_t>(k)) ++k;
    g.falha(array.offset, "slot " + std::to_string(k) + " of the list is null");
  }
  std::vector<ListaProgresso::Registro> registros;
  registros.reserve(static_cast<std::size_t>(n));
  // Slots that name one object share one record, as they share one object in the runtime.
  std::unordered_map<const Objeto*, ListaProgresso::Registro> feitos;
  feitos.reserve(static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k) {
    const auto idx = static_cast<std::size_t>(k);
    if (idx >= array.posicoes.size() || array.posicoes[idx] != k) {
      g.falha(array.offset, "slot " + std::to_string(k) + " of the list is null");
    }
    const Valor& v = array.valores[idx];
    if (v.tipo != Valor::Objeto)
      g.falha(array.offset, "slot " + std::to_string(k) + " of the list holds a plain value");
    const Objeto* o = g.objeto(v.n);
    ListaProgresso::Registro& r = feitos[o];
    if (!r) r = registro(g, k, *o);
    registros.push_back(r);
  }
  const std::int32_t v = versao && versao->tipo == Valor::Int32 ? versao->n : 0;
  return std::make_shared<ListaProgresso>(std::move(registros), static_cast<std::int32_t>(array.tamanho), v);
}
