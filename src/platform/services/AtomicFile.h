// Writing a file so that a crash or a full disk never leaves it half-written, and keeping an
// unreadable file safe under a new name instead of overwriting it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

/// Writes bytes to a temporary file of a unique name beside path, flushes it to disk, then
/// renames it over path and flushes the folder. On failure the old file is untouched, the
/// temporary is removed, the reason ("PATH: what failed: why") is put in error, and errno holds
/// the system's error number of the step that failed.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

/// Renames a file to the first free name among PATH + suffix + "1", "2", ..., never replacing
/// an existing file. Returns the new path; an empty path when there was no file (error left
/// empty) or on a failure (error says why).
std::filesystem::path moveAside(const std::filesystem::path& path, std::string* error = nullptr,
                                std::string_view suffix = ".unreadable-");

/// Removes the temporary files that writeFileAtomically leaves beside path when the process is
/// killed mid-write: regular files named PATH.tmp-PID-N in path's folder whose process is gone
/// (or is this one, which has no write under way when it calls this). Nothing else is touched:
/// not other names, not links, not a live game's write in progress. Returns the paths removed.
std::vector<std::filesystem::path> removeLeftoverTemporaries(const std::filesystem::path& path);

namespace detail {
/// Renames FROM to TO unless TO exists (a file, a folder or a link); 0, or the errno of the fault
/// (EEXIST when TO is taken). The desktop's is one no-replace rename (or a hard link where the
/// file system has none); the web build's looks first, then renames.
int renameNoReplace(const std::string& from, const std::string& to);
/// The web build's way, here on every build for its tests.
int renameUnlessTaken(const std::string& from, const std::string& to);
}  // namespace detail

}  // namespace astro
