// Log output through spdlog sinks plus the captures that tests hold.
#include "platform/base/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace astro {

namespace {

// Sends each message, under one mutex, to the console logger, the file logger and the captures
// that are alive. The console logger is made by the first line that needs it, the file logger by
// addFile, and the captures add and remove themselves as they are built and destroyed. A capture
// has a second mutex for its own lines. Dispatch takes the shared mutex first and the capture's
// second, while reading a capture takes just its own, so the two cannot deadlock.
struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
  std::vector<LogCapture*> captures;
};

// A local static is made on first use, so a line logged from another file's static initialiser
// still finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

std::shared_ptr<spdlog::logger> makeLogger(const std::string& name, spdlog::sink_ptr sink) {
  auto logger = std::make_shared<spdlog::logger>(name, std::move(sink));
  // The level prefix is written by hand so the line is exact whatever spdlog's level names are.
  logger->set_pattern("%v");
  logger->set_level(spdlog::level::info);
  // Flushing at info puts each line out at once, so the last ones before a crash are kept.
  logger->flush_on(spdlog::level::info);
  return logger;
}

}  // namespace

void detail_logDispatch(LogLevel level, std::string_view message) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  const char* prefix = level == LogLevel::Info ? "info: " : "error: ";
  if (s.consoleOn) {
    if (!s.console) {
      s.console = makeLogger("console", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    }
    // The message goes in as an argument, not as the format, so braces in it are printed as they
    // stand. Errors also go through info(); the prefix alone tells the levels apart.
    s.console->info("{}{}", prefix, message);
  }
  if (s.file) {
    s.file->info("{}{}", prefix, message);
  }
  for (LogCapture* capture : s.captures) {
    std::lock_guard captureLock(capture->mutex_);
    capture->lines_.push_back({level, std::string(message)});
  }
}

namespace log {

void info(std::string_view message) {
  detail_logDispatch(LogLevel::Info, message);
}
void error(std::string_view message) {
  detail_logDispatch(LogLevel::Error, message);
}

bool addFile(const std::string& path) {
  try {
    // The true empties an existing file. The sink is opened before the lock and the assignment, so
    // a failed open leaves the earlier log file in use.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    std::lock_guard lock(state().mutex);
    state().file = makeLogger("file", sink);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

void setConsole(bool on) {
  std::lock_guard lock(state().mutex);
  state().consoleOn = on;
}

}  // namespace log

LogCapture::LogCapture() {
  std::lock_guard lock(state().mutex);
  state().captures.push_back(this);
}

// Waiting for the shared mutex lets a dispatch in progress finish before the capture's memory goes
// away.
LogCapture::~LogCapture() {
  std::lock_guard lock(state().mutex);
  auto& c = state().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& line : lines_) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace astro
