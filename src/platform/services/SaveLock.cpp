// flock on the data folder's lock file, polled so that a stopped copy never hangs the game.
#include "platform/services/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace astro {

namespace {
// The lock of this process: its descriptor and how many SaveLocks share it. Saves run on the
// frame loop only.
int heldFd = -1;
int depth = 0;
}  // namespace

SaveLock::SaveLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
  if (depth > 0) {
    ++depth;
    return;
  }
  if (folder.empty()) return;  // no data folder: nothing is written either
  const std::string file = (folder / kSaveLockName).string();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return;
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      ::close(fd);  // a file system without locks: go on without one
      return;
    }
    if (std::chrono::steady_clock::now() >= until) {
      ::close(fd);
      refused_ = true;
      error_ = file + ": held by another copy of the game for over " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) + " s";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  heldFd = fd;
  depth = 1;
  mine_ = true;
}

SaveLock::~SaveLock() {
  if (refused_) return;
  if (!mine_) {
    if (depth > 0) --depth;
    return;
  }
  depth = 0;
  ::flock(heldFd, LOCK_UN);
  ::close(heldFd);
  heldFd = -1;
}

}  // namespace astro
