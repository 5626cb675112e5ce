// File system work for the progress file, on POSIX calls so that every step's failure is seen.
#include "progress/ArquivoProgresso.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/services/AtomicFile.h"
#include "progress/ErroProgresso.h"
#include "progress/ProgressoEscritor.h"
#include "progress/ProgressoLeitor.h"

namespace {

[[noreturn]] void falhaSistema(const std::string& caminho, const std::string& passo, int erro) {
  throw ErroProgresso(caminho + ": " + passo + ": " + std::strerror(erro));
}

// Closes a descriptor on every path out of a function.
class Descritor {
 public:
  explicit Descritor(int fd) : fd_(fd) {}
  ~Descritor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result, since a failed close can mean lost data.
  int fecha() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

}  // namespace

std::shared_ptr<ListaProgresso> leArquivoProgresso(const std::string& caminho) {
  // Non-blocking, so that a pipe or device put in the file's place cannot stall the game.
  Descritor fd(::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return nullptr;
    falhaSistema(caminho, "cannot open", errno);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) falhaSistema(caminho, "cannot read", errno);
  if (!S_ISREG(info.st_mode)) throw ErroProgresso(caminho + ": not a regular file");

  std::vector<std::uint8_t> bytes;
  std::uint8_t bloco[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), bloco, sizeof bloco);
    if (n < 0) {
      if (errno == EINTR) continue;
      falhaSistema(caminho, "cannot read", errno);
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > kTamanhoMaximoArquivoProgresso) {
      throw ErroProgresso(caminho + ": larger than " + std::to_string(kTamanhoMaximoArquivoProgresso) +
                          " bytes, not a progress file");
    }
    bytes.insert(bytes.end(), bloco, bloco + n);
  }
  return decodificaProgresso(bytes, caminho);
}

void gravaArquivoProgresso(const std::string& caminho, const ListaProgresso& lista) {
  const std::vector<std::uint8_t> bytes = codificaProgresso(lista);
  std::string erro;
  if (!astro::writeFileAtomically(caminho, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  &erro)) {
    throw ErroProgresso(erro);
  }
}

std::string afastaArquivoProgresso(const std::string& caminho) {
  std::string erro;
  std::filesystem::path destino = astro::moveAside(caminho, &erro, ".ilegivel-");
  if (destino.empty() && !erro.empty()) throw ErroProgresso(erro);
  return destino.string();
}
