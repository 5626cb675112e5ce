// Growth, replacement and sums of the list of level records.
#include "progress/ListaProgresso.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

// Keeps the records in saved order beside the slot count and change counter that the file stores.
// Later changes to the list go through adiciona and remove, which keep the slots at or above the
// record count and call mudou; substitui is built from the two.
ListaProgresso::ListaProgresso(std::vector<Registro> registros, std::int32_t capacidade, std::int32_t versao)
    : registros_(std::move(registros)), capacidade_(capacidade), versao_(versao) {
  // The sign is tested first, since a negative count cast to size_t would look huge and pass.
  if (capacidade_ < 0 || static_cast<std::size_t>(capacidade_) < registros_.size()) {
    throw std::invalid_argument("ListaProgresso: fewer slots than records");
  }
  if (std::any_of(registros_.begin(), registros_.end(), [](const Registro& r) { return !r; })) {
    throw std::invalid_argument("ListaProgresso: null record");
  }
}

ListaProgresso::Registro ListaProgresso::procura(std::int32_t fase) const {
  auto it = std::find_if(registros_.begin(), registros_.end(), [fase](const Registro& r) { return r->fase == fase; });
  return it == registros_.end() ? nullptr : *it;
}

void ListaProgresso::adiciona(Registro registro) {
  if (!registro) throw std::invalid_argument("ListaProgresso: null record");
  constexpr std::int32_t kMaximo = std::numeric_limits<std::int32_t>::max();
  if (static_cast<std::size_t>(capacidade_) == registros_.size()) {
    if (capacidade_ == kMaximo) throw std::length_error("ListaProgresso: list is full");
    // Slots go 0, 4, 8, 16; a stored count of 5 goes to 10. Past half the maximum, doubling would
    // overflow, so the count jumps to the maximum.
    capacidade_ = capacidade_ == 0 ? 4 : (capacidade_ > kMaximo / 2 ? kMaximo : capacidade_ * 2);
  }
  registros_.push_back(std::move(registro));
  mudou();
}

bool ListaProgresso::remove(const Registro& registro) {
  auto it = std::find(registros_.begin(), registros_.end(), registro);
  if (it == registros_.end()) return false;
  registros_.erase(it);
  mudou();
  return true;
}

void ListaProgresso::substitui(Registro registro) {
  if (!registro) throw std::invalid_argument("ListaProgresso: null record");
  // The copy in antigo keeps the old record alive while remove erases it. A replacement raises
  // versao_ by 2 and puts the record last in the list.
  if (Registro antigo = procura(registro->fase)) remove(antigo);
  adiciona(std::move(registro));
}

std::int64_t ListaProgresso::somaEstrelas() const {
  std::int64_t soma = 0;
  for (const Registro& r : registros_) soma += r->estrelas;
  return soma;
}

std::int64_t ListaProgresso::somaEstrelasPegas() const {
  std::int64_t soma = 0;
  for (const Registro& r : registros_) soma += r->estrelasPegas;
  return soma;
}

// The sum is done unsigned because signed overflow is undefined: 2147483647 goes to -2147483648.
void ListaProgresso::mudou() {
  // The counter wraps as the runtime's does; its value carries no meaning.
  versao_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(versao_) + 1u);
}
