// The lock two copies of the game take before they re-read and write a saved file, so that one
// copy's progress, best times or settings are never written over by another copy's stale list.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace astro {

/// Name of the lock file, beside the files it guards in the data folder.
inline constexpr const char* kSaveLockName = "astronauta.lock";

/// An advisory lock (flock) on the lock file of a folder, held from construction to destruction.
/// A copy of the game takes it around "re-read the file, merge, write it", so no two copies ever
/// interleave those steps. Nested locks in one process share the first one. When the lock file
/// cannot be opened (a read-only folder, a link or a folder in its place) the lock is skipped:
/// the write that follows reports its own error. When another copy holds the lock longer than
/// `wait`, refused() is true and error() says so; the caller then does not write.
class SaveLock {
 public:
  explicit SaveLock(const std::filesystem::path& folder,
                    std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  /// Another copy kept the lock for longer than the wait: the caller must not write.
  bool refused() const { return refused_; }
  /// "FOLDER/astronauta.lock: held by another copy of the game for over N s" when refused.
  const std::string& error() const { return error_; }

 private:
  bool refused_ = false;
  bool mine_ = false;  // this object took the lock (not a nested one)
  std::string error_;
};

}  // namespace astro
