// The application's persistent data folder: the per-user folder ($XDG_DATA_HOME/kovani/astronauta
// or $HOME/.local/share/kovani/astronauta), or the --data-dir override. Settings, the progress
// file and the local services keep their files here. Without a usable HOME or XDG_DATA_HOME
// there is no folder: one error line says so, and nothing is saved (never into the working
// folder).
#pragma once

#include <string>

namespace astro {

/// The folder, without a trailing slash. Created on first use. "" when there is none.
const std::string& dataFolder();
/// Whether there is a folder to save in.
bool hasDataFolder();
/// Replaces the folder (the --data-dir option and tests). An empty path returns to the default.
void setDataFolder(const std::string& path);

}  // namespace astro
