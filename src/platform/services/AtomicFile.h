// Writing a file so that a crash or a full disk never leaves it half-written, and keeping an
// unreadable file safe under a new name instead of overwriting it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace astro {

/// Writes bytes to a temporary file of a unique name beside path, flushes it to disk, then
/// renames it over path and flushes the folder. On failure the old file is untouched, the
/// temporary is removed, and the reason ("PATH: what failed: why") is put in error.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// Renames a file to the first free name among PATH + suffix + "1", "2", ..., never replacing
/// an existing file. Returns the new path; an empty path when there was no file (error left
/// empty) or on a failure (error says why).
std::filesystem::path moveAside(const std::filesystem::path& path, std::string* error = nullptr,
                                std::string_view suffix = ".unreadable-");

}  // namespace astro
