// Bounded whole-file reads on POSIX calls, and the depth scan run before the JSON parser.
#include "platform/base/OutsideFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/base/Descriptor.h"

namespace astro {

namespace {

// Reads a file whole under a size cap, then lets JSON text through a depth scan before it is
// parsed. Faults come back as values: a status with a message from the reader, an empty optional
// with a message from the parser. The size is tested twice, once from the file's own record before
// memory is reserved and again on the bytes that arrive. Places in messages come from lineColumn,
// which turns a byte offset into a line and column.
OutsideFile failed(OutsideFile::Status status, std::string error) {
  OutsideFile out;
  out.status = status;
  out.error = std::move(error);
  return out;
}

std::string tooLarge(const std::string& path, std::size_t maxBytes) {
  return fmt::format("{}: larger than {} bytes, the most this kind of file may hold", path, maxBytes);
}

}  // namespace

OutsideFile readOutsideFile(const std::filesystem::path& path, std::size_t maxBytes) {
  using S = OutsideFile::Status;
  const std::string name = path.string();
  // Without O_NONBLOCK, opening a pipe that nobody writes to would wait here, before its type
  // could be checked.
  Descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    // errno is copied at once, since building the message may change it.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return failed(S::Missing, name + ": no such file");
    return failed(S::CannotRead, fmt::format("{}: cannot open: {}", name, std::strerror(err)));
  }
  struct stat info {};
  // Asking about the open descriptor and not the path means the file checked is the one read, even
  // if the path is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) {
    return failed(S::CannotRead, fmt::format("{}: cannot read: {}", name, std::strerror(errno)));
  }
  if (S_ISDIR(info.st_mode)) return failed(S::CannotRead, name + ": a folder, not a file");
  if (!S_ISREG(info.st_mode)) return failed(S::CannotRead, name + ": not a regular file");
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return failed(S::TooLarge, tooLarge(name, maxBytes));

  OutsideFile out;
  // The size was held to maxBytes just above, so this reservation is bounded too.
  out.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char block[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), block, sizeof block);
    if (n < 0) {
      // A signal arrived before any byte was read; the read is simply tried again.
      if (errno == EINTR) continue;
      return failed(S::CannotRead, fmt::format("{}: cannot read: {}", name, std::strerror(errno)));
    }
    if (n == 0) break;
    // The file may grow while it is read: the cap holds for what is read, not what stat said.
    if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) return failed(S::TooLarge, tooLarge(name, maxBytes));
    out.bytes.append(block, static_cast<std::size_t>(n));
  }
  out.status = S::Read;
  return out;
}

// Counts open brackets outside strings and stops at the first one too many: for "[[1]]" and a
// maxDepth of 1 it returns 1, the second bracket. Text that is not valid JSON may pass, as the
// parser judges that later.
std::optional<std::size_t> jsonTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so the quote in \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A closing bracket with nothing open is ignored, which keeps the depth from going below
      // zero.
      --depth;
    }
  }
  return std::nullopt;
}

std::string lineColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < text.size() && i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("{}:{}", line, column);
}

std::optional<nlohmann::json> parseOutsideJson(std::string_view text, const std::string& where, std::string& error,
                                               int maxDepth) {
  if (auto deep = jsonTooDeep(text, maxDepth)) {
    error = fmt::format("{}:{}: lists and objects nest more than {} deep", where, lineColumn(text, *deep), maxDepth);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts the characters read, so the faulty one is the byte before it.
    error = fmt::format("{}:{}: not valid JSON", where, lineColumn(text, e.byte > 0 ? e.byte - 1 : 0));
  } catch (const nlohmann::json::exception& e) {
    // A number beyond the range of a double ("1e400") is refused with its text.
    const std::string what = e.what();
    // The library's messages start with a tag in brackets, such as
    // "[json.exception.out_of_range.406] "; the text after it is kept.
    const auto bracket = what.find("] ");
    error = fmt::format("{}: {}", where, bracket == std::string::npos ? what : what.substr(bracket + 2));
  }
  return std::nullopt;
}

bool numberWithin(const nlohmann::json& value, double low, double high) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  // isfinite is tested apart from the range, so an infinite bound still does not admit an infinite
  // value.
  return std::isfinite(v) && v >= low && v <= high;
}

}  // namespace astro
