// Load and SaveFase over the file in the data folder.
#include "progress/SaveLoad.h"

#include <cerrno>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/SaveLock.h"
#include "progress/ArquivoProgresso.h"

std::string SaveLoad::Caminho() {
  return astro::dataFolder() + "/fases.gd";
}

std::shared_ptr<ListaProgresso> SaveLoad::Load() {
  if (!astro::hasDataFolder()) return nullptr;  // no folder, so no file: a new game that is not saved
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
  if (lista) {
    aplicaPendentes(*lista, pendentes_.size());
    savedGamesFases = lista;
  }
  return lista;
}

void SaveLoad::SaveFase(std::shared_ptr<ProgressoFase> progressoFase) {
  if (!progressoFase) throw std::invalid_argument("SaveLoad::SaveFase: null record");
  grava({std::move(progressoFase), false});
}

bool SaveLoad::LiberaFase(std::int32_t fase) {
  return grava({std::make_shared<ProgressoFase>(fase, 1, 0, 1), true});
}

void SaveLoad::aplicaPendentes(ListaProgresso& lista, std::size_t quantos) {
  for (std::size_t i = 0; i < quantos && i < pendentes_.size(); ++i) {
    const Pendente& p = pendentes_[i];
    const ListaProgresso::Registro atual = lista.procura(p.registro->fase);
    if (atual == p.registro || (p.soSeAusente && atual)) continue;
    lista.substitui(p.registro);
  }
}

bool SaveLoad::junta(ListaProgresso& lista, const Pendente& novo) {
  aplicaPendentes(lista, pendentes_.size() - 1);  // the last one is `novo`
  if (novo.soSeAusente && lista.procura(novo.registro->fase)) return false;
  lista.substitui(novo.registro);
  return true;
}

bool SaveLoad::grava(const Pendente& novo) {
  const std::string caminho = Caminho();
  // Kept until a write succeeds: a newer record of the level replaces an older one waiting.
  if (!novo.soSeAusente) {
    std::erase_if(pendentes_, [&](const Pendente& p) { return p.registro->fase == novo.registro->fase; });
  }
  pendentes_.push_back(novo);
  ListaProgresso lista = *savedGamesFases;
  bool juntou = false;
  bool entrou = false;
  try {
    if (!astro::hasDataFolder()) {
      throw ErroProgresso("not saved: the game has no data folder (HOME is not set to a folder)",
                          ErroProgresso::Tipo::Acesso, ENOENT);
    }
    if (caminhoInacessivel_ == caminho) {
      throw ErroProgresso(caminho + ": not saved: the file could not be read in this run, and it is not written over",
                          ErroProgresso::Tipo::Acesso);
    }
    const astro::SaveLock trava(astro::dataFolder());
    if (trava.refused()) {
      throw ErroProgresso(caminho + ": not saved: " + trava.error(), ErroProgresso::Tipo::Acesso, EWOULDBLOCK);
    }
    if (caminhoIlegivel_ == caminho) {
      MoveArquivoIlegivel();
    } else {
      // What the file holds now: another copy of the game may have saved since this run read it.
      std::shared_ptr<ListaProgresso> noArquivo;
      try {
        noArquivo = leArquivoProgresso(caminho);
      } catch (const ErroProgresso& e) {
        if (e.deAcesso()) {
          caminhoInacessivel_ = caminho;
          throw ErroProgresso(std::string(e.what()) + "; not saved, and the file is not written over",
                              ErroProgresso::Tipo::Acesso);
        }
        caminhoIlegivel_ = caminho;
        MoveArquivoIlegivel();
      }
      if (noArquivo) {
        // Levels this run knows of and the file lacks stay: an unlock is never taken back.
        for (const ListaProgresso::Registro& r : lista) {
          if (!noArquivo->procura(r->fase)) noArquivo->adiciona(r);
        }
        lista = *noArquivo;
      }
    }
    entrou = junta(lista, novo);
    juntou = true;
    gravaArquivoProgresso(caminho, lista);
  } catch (const ErroProgresso&) {
    if (!juntou) junta(lista, novo);
    *savedGamesFases = lista;
    throw;
  }
  pendentes_.clear();
  *savedGamesFases = lista;
  return entrou;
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
  pendentes_.clear();
}
