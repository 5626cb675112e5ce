// The failure raised by the progress store, its file reader and its file writer.
#pragma once

#include <stdexcept>
#include <string>

/// Raised when the progress file cannot be read (its message names the file and, for bad
/// content, the byte offset of the fault) or cannot be written (the file and the system's
/// reason). Callers catch it at the step that loads or saves, log it and carry on.
class ErroProgresso : public std::runtime_error {
 public:
  explicit ErroProgresso(const std::string& message) : std::runtime_error(message) {}
};
