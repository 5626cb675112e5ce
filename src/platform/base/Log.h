// The game's log: two levels, info and error, with messages kept exactly as given.
// Lines go to standard error as "info: MESSAGE" / "error: MESSAGE", to an optional file, and to
// any LogCapture that a test holds.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

enum class LogLevel { Info, Error };

namespace log {
/// Writes an info line. The message is used as it stands, trailing blanks included.
void info(std::string_view message);
/// Writes an error line.
void error(std::string_view message);
/// Also writes every line to this file (the --log option). Returns false if it cannot be opened.
bool addFile(const std::string& path);
/// Turns the standard-error output on or off (tests keep it quiet).
void setConsole(bool on);
}  // namespace log

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

/// Records every line logged while it lives; several may be alive at once. Thread-safe.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  std::vector<std::string> texts(LogLevel level) const;
  /// Number of lines with exactly this text (at any level).
  int count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  void clear();

 private:
  friend void detail_logDispatch(LogLevel, std::string_view);
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace astro
