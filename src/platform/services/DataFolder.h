// The application's persistent data folder: SDL's per-user preference path, or the --data-dir
// override. Settings, the progress file and the local services keep their files here.
#pragma once

#include <string>

namespace astro {

/// The folder, without a trailing slash. Created on first use.
const std::string& dataFolder();
/// Replaces the folder (the --data-dir option and tests). An empty path returns to SDL's default.
void setDataFolder(const std::string& path);

}  // namespace astro
