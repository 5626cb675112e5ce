// The device's vibrator, reached the way a phone's activity hands out its system services.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace astro {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void vibrate(std::int64_t milliseconds) = 0;
};

/// A vibrator that rumbles every connected gamepad (and does nothing without one). It keeps the
/// lengths it was asked for, so tests can see them.
class GamepadVibrator : public Vibrator {
 public:
  void vibrate(std::int64_t milliseconds) override;
  const std::vector<std::int64_t>& history() const { return history_; }
  void clearHistory() { history_.clear(); }

 private:
  std::vector<std::int64_t> history_;
};

/// The running application's activity.
class Activity {
 public:
  static Activity& current();
  /// The system service of that name ("vibrator"), or nullptr when the device has none.
  std::shared_ptr<Vibrator> getSystemService(std::string_view name);
  /// Replaces the vibrator (nullptr: the device has none).
  void setVibrator(std::shared_ptr<Vibrator> vibrator) { vibrator_ = std::move(vibrator); }

 private:
  Activity();
  std::shared_ptr<Vibrator> vibrator_;
};

}  // namespace astro
