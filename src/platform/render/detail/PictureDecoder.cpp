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
#include <system_error>
#include <thread>
#include <vector>

namespace astro::detail::decoder {

namespace {

constexpr unsigned kMostWorkers = 3;
constexpr auto kUnclaimed = std::chrono::seconds(20);  // decoded pictures wait this long to be taken

// The general way: SDL_image, for whatever the game's own reader does not take.
SDL_Surface* decodeAnyFormat(const std::filesystem::path& file, std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* argb = loaded->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? loaded
                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // Conversion makes a second surface, so the loaded one is freed whenever argb is another
  // pointer, which includes the null of a failed conversion.
  if (argb != loaded) SDL_FreeSurface(loaded);
  if (!argb) error = SDL_GetError();
  return argb;
}

// The picture in the shape asked for, made from the other one if need be.
void reshape(Decoded& d, bool asBlocks, std::string& error) {
  // After a failed decode neither form is held, so both branches are passed over and the error
  // already set stays.
  if (asBlocks && d.surface) {
    d.blocks = BlockPixels::from(*d.surface);
    d.surface.reset();
    if (!d.blocks) error = "the picture cannot be held in blocks";
  } else if (!asBlocks && d.blocks) {
    const BlockPixels& b = *d.blocks;
    d.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, b.width(), b.height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (d.surface) {
      b.copy(0, 0, b.width(), b.height(), static_cast<std::uint32_t*>(d.surface->pixels), d.surface->pitch);
    } else {
      error = SDL_GetError();
    }
    d.blocks.reset();
  }
}

// The PNG reader goes first and produces the wanted form itself. Only NotOurs falls through to
// SDL_image, whose surface then needs reshape; a Failed picture is not tried again, so the
// reader's error is the one the caller sees.
Decoded decode(const std::filesystem::path& file, bool asBlocks, std::string& error) {
  Decoded d;
  switch (png::read(file, asBlocks, d, error)) {
    case png::Result::Read:
      return d;
    case png::Result::Failed:
      return d;
    case png::Result::NotOurs:
      break;
  }
  d.surface.reset(decodeAnyFormat(file, error));
  if (d.surface) reshape(d, asBlocks, error);
  return d;
}

// A job stays in the map from request until it is taken or discarded. While done is false it is
// either queued or being decoded, and picture, error and finished mean nothing yet.
struct Job {
  bool done = false;
  bool asBlocks = false;
  Decoded picture;
  std::string error;
  std::chrono::steady_clock::time_point finished;
};

class Pool {
 public:
  // stop_ is set under the lock so that no worker can test it and then sleep through the wake.
  // Workers finish the picture in hand; files still queued are left undecoded.
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void request(const std::filesystem::path& file, bool asBlocks) {
    std::lock_guard lock(mutex_);
    discardStale();
    if (jobs_.count(file)) return;
    jobs_[file].asBlocks = asBlocks;
#if defined(__EMSCRIPTEN__)
    // The web build has no threads: the picture is decoded now, where the desktop queues it.
    Job& job = jobs_[file];
    job.picture = decode(file, asBlocks, job.error);
    job.done = true;
    job.finished = std::chrono::steady_clock::now();
    return;
#endif
    queue_.push_back(file);
    unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
    if (workers_.size() < std::min<size_t>(wanted, queue_.size() + busy_)) {
      try {
        workers_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        // No thread to be had (an address-space limit): without a worker, take() decodes the
        // picture on the caller's thread when it is asked for.
        if (workers_.empty()) {
          queue_.pop_back();
          jobs_.erase(file);
          return;
        }
      }
    }
    wake_.notify_one();
  }

  Decoded take(const std::filesystem::path& file, bool asBlocks, std::string& error) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(file);
    if (it == jobs_.end()) {
      lock.unlock();
      return decode(file, asBlocks, error);
    }
    // Still queued: decode it here rather than wait behind the others.
    if (auto q = std::find(queue_.begin(), queue_.end(), file); q != queue_.end()) {
      // Queue entry and job go under the same lock, so no worker can pick the file up as well.
      queue_.erase(q);
      jobs_.erase(it);
      lock.unlock();
      return decode(file, asBlocks, error);
    }
    done_.wait(lock, [&] { return jobs_[file].done; });
    it = jobs_.find(file);
    Decoded d = std::move(it->second.picture);
    error = it->second.error;
    jobs_.erase(it);
    lock.unlock();
    // Changing the form touches every pixel, so it happens after the lock is released.
    reshape(d, asBlocks, error);
    return d;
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
      const bool asBlocks = jobs_[file].asBlocks;
      lock.unlock();
      std::string error;
      Decoded d = decode(file, asBlocks, error);
      lock.lock();
      --busy_;
      // The job is still in the map: take and discardStale leave alone a job that is off the queue
      // but not done.
      Job& job = jobs_[file];
      job.done = true;
      job.picture = std::move(d);
      job.error = std::move(error);
      job.finished = std::chrono::steady_clock::now();
      done_.notify_all();
    }
  }

  // Called from request alone, so an unclaimed picture is held until the first request after its
  // time is up. Unfinished jobs are never dropped.
  void discardStale() {
    auto now = std::chrono::steady_clock::now();
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (it->second.done && now - it->second.finished > kUnclaimed) {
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
  // Built on first use; its destructor joins the workers when the program exits.
  static Pool p;
  return p;
}

}  // namespace

void request(const std::filesystem::path& file, bool asBlocks) {
  pool().request(file, asBlocks);
}
Decoded take(const std::filesystem::path& file, bool asBlocks, std::string& error) {
  return pool().take(file, asBlocks, error);
}
bool pending(const std::filesystem::path& file) {
  return pool().pending(file);
}
bool ready(const std::filesystem::path& file) {
  return pool().ready(file);
}

}  // namespace astro::detail::decoder
