// A few worker threads and the pictures they have decoded, waiting to be taken. A picture
// nobody takes within a while is thrown away.
#include "platform/render/detail/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace astro::detail::decoder {

namespace {

constexpr unsigned kMostWorkers = 3;
constexpr auto kUnclaimed = std::chrono::seconds(20);  // decoded pictures wait this long to be taken

SDL_Surface* decode(const std::filesystem::path& file, std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* argb = loaded->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? loaded
                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb != loaded) SDL_FreeSurface(loaded);
  if (!argb) error = SDL_GetError();
  return argb;
}

struct Job {
  bool done = false;
  SDL_Surface* surface = nullptr;
  std::string error;
  std::chrono::steady_clock::time_point finished;
};

class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (auto& [file, job] : jobs_) {
      if (job.surface) SDL_FreeSurface(job.surface);
    }
  }

  void request(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    discardStale();
    if (jobs_.count(file)) return;
    jobs_[file];
    queue_.push_back(file);
    unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
    if (workers_.size() < std::min<size_t>(wanted, queue_.size() + busy_)) workers_.emplace_back([this] { work(); });
    wake_.notify_one();
  }

  SDL_Surface* take(const std::filesystem::path& file, std::string& error) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(file);
    if (it == jobs_.end()) {
      lock.unlock();
      return decode(file, error);
    }
    // Still queued: decode it here rather than wait behind the others.
    if (auto q = std::find(queue_.begin(), queue_.end(), file); q != queue_.end()) {
      queue_.erase(q);
      jobs_.erase(it);
      lock.unlock();
      return decode(file, error);
    }
    done_.wait(lock, [&] { return jobs_[file].done; });
    it = jobs_.find(file);
    SDL_Surface* s = it->second.surface;
    error = it->second.error;
    jobs_.erase(it);
    return s;
  }

  bool pending(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    return jobs_.count(file) != 0;
  }

  bool ready(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(file);
    return it != jobs_.end() && it->second.done;
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) {
        SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
        return;
      }
      std::filesystem::path file = queue_.front();
      queue_.pop_front();
      ++busy_;
      lock.unlock();
      std::string error;
      SDL_Surface* s = decode(file, error);
      lock.lock();
      --busy_;
      Job& job = jobs_[file];
      job.done = true;
      job.surface = s;
      job.error = std::move(error);
      job.finished = std::chrono::steady_clock::now();
      done_.notify_all();
    }
  }

  void discardStale() {
    auto now = std::chrono::steady_clock::now();
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (it->second.done && now - it->second.finished > kUnclaimed) {
        if (it->second.surface) SDL_FreeSurface(it->second.surface);
        it = jobs_.erase(it);
      } else {
        ++it;
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::filesystem::path> queue_;
  std::map<std::filesystem::path, Job> jobs_;
  std::vector<std::thread> workers_;
  size_t busy_ = 0;
  bool stop_ = false;
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

void request(const std::filesystem::path& file) {
  pool().request(file);
}
SDL_Surface* take(const std::filesystem::path& file, std::string& error) {
  return pool().take(file, error);
}
bool pending(const std::filesystem::path& file) {
  return pool().pending(file);
}
bool ready(const std::filesystem::path& file) {
  return pool().ready(file);
}

}  // namespace astro::detail::decoder
