// Load and SaveFase over the file in the data folder.
#include "progress/SaveLoad.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"
#include "progress/ArquivoProgresso.h"

std::string SaveLoad::Caminho() {
  return astro::dataFolder() + "/fases.gd";
}

std::shared_ptr<ListaProgresso> SaveLoad::Load() {
  const std::string caminho = Caminho();
  if (limpoPara_ != caminho) {
    // Temporary files of saves cut off by a crash or a kill in an earlier run.
    limpoPara_ = caminho;
    for (const auto& resto : astro::removeLeftoverTemporaries(caminho)) {
      astro::log::info("TEMPORÁRIO DE SAVE REMOVIDO " + resto.string());
    }
  }
  std::shared_ptr<ListaProgresso> lista;
  try {
    lista = leArquivoProgresso(caminho);
  } catch (const ErroProgresso& e) {
    // A file that cannot even be opened may hold the player's whole progress: it is never moved
    // or written over. Only bad content is moved aside before the next save.
    (e.deAcesso() ? caminhoInacessivel_ : caminhoIlegivel_) = caminho;
    throw;
  }
  if (caminhoIlegivel_ == caminho) caminhoIlegivel_.clear();
  if (caminhoInacessivel_ == caminho) caminhoInacessivel_.clear();
  if (lista) savedGamesFases = lista;
  return lista;
}

void SaveLoad::SaveFase(std::shared_ptr<ProgressoFase> progressoFase) {
  if (!progressoFase) throw std::invalid_argument("SaveLoad::SaveFase: null record");
  savedGamesFases->substitui(std::move(progressoFase));
  const std::string caminho = Caminho();
  if (caminhoInacessivel_ == caminho) {
    throw ErroProgresso(caminho + ": not saved: the file could not be read in this run, and it is not written over",
                        ErroProgresso::Tipo::Acesso);
  }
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
  caminhoInacessivel_.clear();
  limpoPara_.clear();
}
