// Unique temporary file, fsync, rename, folder fsync; moving aside with no-replace renames.
#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/base/Browser.h"
#include "platform/base/Descriptor.h"

namespace astro {

namespace {

bool fail(std::string* error, const std::string& where, const std::string& step, int err) {
  if (error) *error = where + ": " + step + ": " + std::strerror(err);
  errno = err;  // for a caller that tells the player why (a full disk, no permission)
  return false;
}

}  // namespace

namespace detail {

int renameUnlessTaken(const std::string& from, const std::string& to) {
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int renameNoReplace(const std::string& from, const std::string& to) {
#if defined(__EMSCRIPTEN__)
  // The page's file system has neither no-replace renames nor hard links; it lives in the page's
  // memory and only the game's one thread uses it, so a look before the rename cannot race.
  return renameUnlessTaken(from, to);
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // A file system without no-replace renames: a hard link refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) == 0) {
      if (::unlink(from.c_str()) == 0) return 0;
      err = errno;
      ::unlink(to.c_str());
    } else {
      err = errno;
    }
  }
  return err;
#endif
}

}  // namespace detail

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  static std::atomic<unsigned> counter{0};
  const std::string target = path.string();
  std::string temp;
  int fresh = -1;
  for (int attempt = 0; fresh < 0; ++attempt) {
    temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    fresh = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fresh < 0 && (errno != EEXIST || attempt == 100)) {
      return fail(error, target, "cannot create the temporary file " + temp, errno);
    }
  }
  Descriptor fd(fresh);
  auto abandon = [&](const std::string& where, const std::string& step) {
    int err = errno;
    ::unlink(temp.c_str());
    return fail(error, where, step, err);
  };
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd.get(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(temp, "cannot write");
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return abandon(temp, "cannot flush to disk");
  if (fd.close() != 0) return abandon(temp, "cannot close");
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(target, "cannot replace it with " + temp);
  // Makes the rename itself durable; the new file is complete either way.
  std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  web::keepDataFolder();  // the web build's files live in the page until copied to the browser
  return true;
}

std::filesystem::path moveAside(const std::filesystem::path& path, std::string* error, std::string_view suffix) {
  const std::string from = path.string();
  struct stat info {};
  if (::lstat(from.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    fail(error, from, "cannot move aside", errno);
    return {};
  }
  for (int n = 1; n <= 10000; ++n) {
    const std::string to = from + std::string(suffix) + std::to_string(n);
    const int err = detail::renameNoReplace(from, to);
    if (err == 0) return to;
    if (err == ENOENT) return {};
    if (err != EEXIST) {
      fail(error, from, "cannot move aside to " + to, err);
      return {};
    }
  }
  if (error) *error = from + ": cannot move aside: no free name";
  return {};
}

namespace {

// The process id in a name of the form BASE.tmp-PID-N, or 0 when the name is not of that form.
long temporaryOwner(std::string_view name, std::string_view base) {
  // For base save.dat, save.dat.tmp-4321-7 leaves 4321-7, and the result is 4321.
  const std::string prefix = std::string(base) + ".tmp-";
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  const auto dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
  long pid = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
  // The digits must reach the dash, and the id must be positive and fit pid_t, because kill gives
  // zero and negative ids other meanings.
  if (ec != std::errc() || end != name.data() + dash || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
  for (char c : name.substr(dash + 1)) {
    if (c < '0' || c > '9') return 0;
  }
  return pid;
}

}  // namespace

// Files bearing this process's own id are removed as well, so a call must not overlap a save of
// the same path here. A folder that cannot be read gives an empty list.
std::vector<std::filesystem::path> removeLeftoverTemporaries(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> removed;
  const std::string base = path.filename().string();
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const long pid = temporaryOwner(name, base);
    if (pid == 0) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // A live process of that id may be another copy of the game in the middle of its save.
    if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    // Reached only for this process's id or one that kill reports as nonexistent; signal 0 tests
    // without sending, and a refusal for lack of permission counts as alive.
    if (::unlink(it->path().c_str()) == 0) removed.push_back(it->path());
  }
  return removed;
}

}  // namespace astro
