// Load and SaveFase over the file in the data folder.
#include "progress/SaveLoad.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/services/DataFolder.h"
#include "progress/ArquivoProgresso.h"

std::string SaveLoad::Caminho() {
  return astro::dataFolder() + "/fases.gd";
}

std::shared_ptr<ListaProgresso> SaveLoad::Load() {
  const std::string caminho = Caminho();
  std::shared_ptr<ListaProgresso> lista;
  try {
    lista = leArquivoProgresso(caminho);
  } catch (const ErroProgresso&) {
    caminhoIlegivel_ = caminho;
    throw;
  }
  if (caminhoIlegivel_ == caminho) caminhoIlegivel_.clear();
  if (lista) savedGamesFases = lista;
  return lista;
}

void SaveLoad::SaveFase(std::shared_ptr<ProgressoFase> progressoFase) {
  if (!progressoFase) throw std::invalid_argument("SaveLoad::SaveFase: null record");
  savedGamesFases->substitui(std::move(progressoFase));
  const std::string caminho = Caminho();
  if (caminhoIlegivel_ == caminho) MoveArquivoIlegivel();
  gravaArquivoProgresso(caminho, *savedGamesFases);
}

void SaveLoad::SaveFase(const ProgressoFase& progressoFase) {
  SaveFase(std::make_shared<ProgressoFase>(progressoFase));
}

std::string SaveLoad::MoveArquivoIlegivel() {
  const std::string caminho = Caminho();
  std::string destino = afastaArquivoProgresso(caminho);
  if (caminhoIlegivel_ == caminho) caminhoIlegivel_.clear();
  if (!destino.empty()) astro::log::error("PROGRESSO ILEGÍVEL MOVIDO " + caminho + " -> " + destino);
  return destino;
}

std::int64_t SaveLoad::SomaEstrelas() {
  return savedGamesFases->somaEstrelas();
}

std::int64_t SaveLoad::SomaEstrelasPegas() {
  return savedGamesFases->somaEstrelasPegas();
}

void SaveLoad::Reinicia() {
  savedGamesFases = std::make_shared<ListaProgresso>();
  caminhoIlegivel_.clear();
}
