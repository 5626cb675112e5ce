// Reading files that come from outside the game (saves, settings, maps, tables, timelines) with
// every size and nesting depth checked before anything is allocated for it or recursed into.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace astro {

/// Size caps by kind of file, in bytes.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;  ///< settings, translation tables, profiles
constexpr std::size_t kMaxIndexBytes = 4 << 20;     ///< atlas indexes, animation files, timelines
constexpr std::size_t kMaxMapBytes = 32 << 20;      ///< Tiled maps and tilesets

/// How reading a whole file ended.
struct OutsideFile {
  enum class Status {
    Read,        ///< bytes holds the whole file
    Missing,     ///< nothing at the path
    CannotRead,  ///< it is there but cannot be opened or read, or is not a regular file
    TooLarge,    ///< a regular file larger than the cap (a fault of its content)
  };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;  ///< "PATH: what went wrong" for every status but Read

  bool read() const { return status == Status::Read; }
};

/// Reads the regular file at `path` whole. It is opened without blocking and checked to be a
/// regular file before a byte is read, so a pipe, a device or a folder put in its place is
/// refused at once instead of stalling the game or reading without end; more than `maxBytes`
/// is refused without reading the rest.
OutsideFile readOutsideFile(const std::filesystem::path& path, std::size_t maxBytes);

/// Nesting deepest allowed in the JSON the game reads; its own files nest under ten deep.
constexpr int kMaxJsonDepth = 64;

/// The first place where arrays and objects in JSON text nest deeper than maxDepth, as a byte
/// offset, or nothing. A linear scan that allocates nothing, run before the parser.
std::optional<std::size_t> jsonTooDeep(std::string_view text, int maxDepth = kMaxJsonDepth);

/// Line and column (from 1, in bytes) of a byte offset of a text, for messages.
std::string lineColumn(std::string_view text, std::size_t offset);

/// Parses JSON from outside: nesting deeper than maxDepth, text that is not JSON and numbers
/// beyond the range of a double are refused. On a fault returns nothing and sets error to
/// "WHERE:LINE:COLUMN: what is wrong" (no place when the parser gives none).
std::optional<nlohmann::json> parseOutsideJson(std::string_view text, const std::string& where, std::string& error,
                                               int maxDepth = kMaxJsonDepth);

/// True when a JSON number is finite and within [low, high]; false for anything else.
bool numberWithin(const nlohmann::json& value, double low, double high);

}  // namespace astro
