// Temporary file, fsync, rename.
#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace astro {

namespace {
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}
}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(error, temp.string() + ": " + std::strerror(errno));
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return fail(error, temp.string() + ": " + why);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return fail(error, temp.string() + ": " + why);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return fail(error, path.string() + ": " + why);
  }
  // Make the rename itself durable.
  std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::filesystem::path moveAside(const std::filesystem::path& path, std::string* error) {
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path candidate = path;
    candidate += ".unreadable-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(candidate, ec)) continue;
    // link + unlink never replaces an existing file, unlike rename.
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      ::unlink(path.c_str());
      return candidate;
    }
    if (errno == EEXIST) continue;
    std::filesystem::rename(path, candidate, ec);
    if (!ec) return candidate;
    fail(error, path.string() + ": " + ec.message());
    return {};
  }
  fail(error, path.string() + ": no free name to move it aside");
  return {};
}

}  // namespace astro
