// File system work for the progress file: a bounded read, an atomic replace, a move aside.
#include "progress/ArquivoProgresso.h"

#include <cerrno>
#include <vector>

#include "platform/content/OutsideFile.h"
#include "platform/services/AtomicFile.h"
#include "progress/ErroProgresso.h"
#include "progress/ProgressoEscritor.h"
#include "progress/ProgressoLeitor.h"

// Carries the progress list between memory and disk and turns the failures the file helpers report
// into ErroProgresso. Loading passes a size-capped read to the decoder; saving passes the
// encoder's bytes to an atomic replace.
std::shared_ptr<ListaProgresso> leArquivoProgresso(const std::string& caminho) {
  using S = astro::OutsideFile::Status;
  const astro::OutsideFile arquivo = astro::readOutsideFile(caminho, kTamanhoMaximoArquivoProgresso);
  switch (arquivo.status) {
    case S::Missing:
      return nullptr;
    case S::CannotRead:
      throw ErroProgresso(arquivo.error, ErroProgresso::Tipo::Acesso);
    case S::TooLarge:
      // No Tipo is given, so this counts as Conteudo, unlike the Acesso of a failed read.
      throw ErroProgresso(arquivo.error + ", not a progress file");
    case S::Read:
      break;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(arquivo.bytes.data());
  return decodificaProgresso({bytes, arquivo.bytes.size()}, caminho);
}

void gravaArquivoProgresso(const std::string& caminho, const ListaProgresso& lista) {
  // Encoding finishes before the disk is touched, so an exception here leaves the old file alone.
  const std::vector<std::uint8_t> bytes = codificaProgresso(lista);
  std::string erro;
  if (!astro::writeFileAtomically(caminho, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  &erro)) {
    // Keep calls that may set errno out of the space between the failed write and this line.
    throw ErroProgresso(erro, ErroProgresso::Tipo::Acesso, errno);
  }
}

std::string afastaArquivoProgresso(const std::string& caminho) {
  std::string erro;
  std::filesystem::path destino = astro::moveAside(caminho, &erro, ".ilegivel-");
  // An empty path alone means there was no file; only a reason in erro makes it a failure.
  if (destino.empty() && !erro.empty()) throw ErroProgresso(erro, ErroProgresso::Tipo::Acesso);
  return destino.string();
}
