// Argument handling and output of the progress command.
#include "progress/progressCommand.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/SaveLock.h"
#include "progress/ArquivoProgresso.h"
#include "progress/ErroProgresso.h"

namespace {

// The whole text has to be one decimal number: from_chars skips no blanks and takes no plus sign,
// and the check of p against fim turns down a tail, so "-3" gives -3 while "+3", "3x", "" and
// "2147483648" (out of range) give nothing.
std::optional<std::int32_t> inteiro(std::string_view texto) {
  std::int32_t v = 0;
  const char* fim = texto.data() + texto.size();
  auto [p, erro] = std::from_chars(texto.data(), fim, v);
  if (texto.empty() || erro != std::errc() || p != fim) return std::nullopt;
  return v;
}

// A missing file comes back as a null list and is reported here; any other fault is thrown as
// ErroProgresso and becomes exit code 1 in progressCommand.
int mostra(const std::string& caminho, std::ostream& out, std::ostream& err) {
  const std::shared_ptr<ListaProgresso> lista = leArquivoProgresso(caminho);
  if (!lista) {
    err << caminho << ": no such file\n";
    return 1;
  }
  for (const ListaProgresso::Registro& p : *lista) {
    out << p->fase << ' ' << p->estrelas << ' ' << p->estrelasPegas << ' ' << p->desbloqueada << '\n';
  }
  return 0;
}

int salva(const std::string& caminho, const ProgressoFase& registro) {
  // Read and written under the lock the game takes, so a game running on the file loses nothing.
  const std::filesystem::path pasta = std::filesystem::path(caminho).parent_path();
  // A bare file name has an empty parent path, so the lock then goes on the current folder. It
  // must be taken before the read and held until the return, or a save made in between would be
  // overwritten.
  const astro::SaveLock trava(pasta.empty() ? std::filesystem::path(".") : pasta);
  if (trava.refused()) throw ErroProgresso(caminho + ": not saved: " + trava.error(), ErroProgresso::Tipo::Acesso);
  std::shared_ptr<ListaProgresso> lista = leArquivoProgresso(caminho);
  // Only a missing file starts an empty list; an unreadable one has already thrown, before
  // anything is written.
  if (!lista) lista = std::make_shared<ListaProgresso>();
  lista->substitui(std::make_shared<ProgressoFase>(registro));
  gravaArquivoProgresso(caminho, *lista);
  return 0;
}

}  // namespace

// The second line's seven blanks are the width of "usage: ".
std::string usoDoProgresso(std::string_view inicio) {
  return std::string(inicio) +
         "astronauta progress show FILE\n"
         "       astronauta progress save FILE FASE ESTRELAS PEGAS DESBLOQUEADA\n";
}

int progressCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const std::string_view acao = argc >= 2 ? argv[1] : "";
  try {
    if (acao == "show" && argc == 3) return mostra(argv[2], out, err);
    if (acao == "save" && argc == 7) {
      const char* nomes[4] = {"FASE", "ESTRELAS", "PEGAS", "DESBLOQUEADA"};
      std::int32_t campos[4];
      for (int i = 0; i < 4; ++i) {
        // The numbers follow "progress", "save" and FILE, so FASE is argv[3] and DESBLOQUEADA
        // argv[6].
        const std::optional<std::int32_t> v = inteiro(argv[3 + i]);
        if (!v) {
          err << "astronauta progress: " << nomes[i] << " must be a 32-bit integer, not \"" << argv[3 + i] << "\"\n"
              << usoDoProgresso("usage: ");
          return 2;
        }
        campos[i] = *v;
      }
      // Reached once all four numbers have parsed, so a bad argument never touches the file.
      return salva(argv[2], ProgressoFase(campos[0], campos[1], campos[2], campos[3]));
    }
  } catch (const ErroProgresso& e) {
    err << e.what() << '\n';
    return 1;
  }
  err << usoDoProgresso("usage: ");
  return 2;
}
