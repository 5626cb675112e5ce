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

void escreveTudo(int fd, const std::vector<std::uint8_t>& bytes, const std::string& temporario) {
  std::size_t feito = 0;
  while (feito < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
    if (n < 0) {
      if (errno == EINTR) continue;
      falhaSistema(temporario, "cannot write", errno);
    }
    feito += static_cast<std::size_t>(n);
  }
}

std::string pastaDe(const std::string& caminho) {
  const auto barra = caminho.find_last_of('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : caminho.substr(0, barra);
}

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

  static std::atomic<unsigned> contador{0};
  std::string temporario;
  int novo = -1;
  for (int tentativa = 0; novo < 0; ++tentativa) {
    temporario = caminho + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++contador);
    novo = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (novo < 0 && (errno != EEXIST || tentativa == 100)) {
      falhaSistema(caminho, "cannot create the temporary file " + temporario, errno);
    }
  }
  Descritor fd(novo);
  try {
    escreveTudo(fd.get(), bytes, temporario);
    if (::fsync(fd.get()) != 0) falhaSistema(temporario, "cannot flush to disk", errno);
    if (fd.fecha() != 0) falhaSistema(temporario, "cannot close", errno);
    if (::rename(temporario.c_str(), caminho.c_str()) != 0) {
      falhaSistema(caminho, "cannot replace it with " + temporario, errno);
    }
  } catch (...) {
    ::unlink(temporario.c_str());
    throw;
  }
  // Makes the rename itself durable; the new file is complete either way.
  Descritor pasta(::open(pastaDe(caminho).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (pasta.get() >= 0) ::fsync(pasta.get());
}

std::string afastaArquivoProgresso(const std::string& caminho) {
  struct stat info {};
  if (::lstat(caminho.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    falhaSistema(caminho, "cannot move aside", errno);
  }
  for (int n = 1; n <= 10000; ++n) {
    const std::string destino = caminho + ".ilegivel-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, caminho.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) {
      return destino;
    }
    int erro = errno;
    if (erro == EINVAL || erro == ENOSYS) {
      // A file system without no-replace renames: a hard link refuses an existing name too.
      if (::link(caminho.c_str(), destino.c_str()) == 0) {
        if (::unlink(caminho.c_str()) == 0) return destino;
        erro = errno;
        ::unlink(destino.c_str());
      } else {
        erro = errno;
      }
    }
    if (erro == ENOENT) return {};
    if (erro != EEXIST) falhaSistema(caminho, "cannot move aside to " + destino, erro);
  }
  throw ErroProgresso(caminho + ": cannot move aside: no free name");
}
