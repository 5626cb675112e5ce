// Writing a file so that a crash or a full disk never leaves it half-written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace astro {

/// Writes bytes to a temporary file beside path, flushes it to disk, then renames it over path.
/// On failure the old file is untouched, the temporary is removed, and the reason is returned
/// in error (false is returned).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// Renames a file that could not be read to a new name beside it ("NAME.unreadable-1", -2, ...),
/// never overwriting anything. Returns the new path, or an empty path on failure.
std::filesystem::path moveAside(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace astro
