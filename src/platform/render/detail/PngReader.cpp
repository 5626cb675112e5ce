// libpng reading rows in the renderer's byte order. Errors in libpng jump back to read() through
// setjmp: everything that must be freed lives in a Reading that outlives the jump.
#include "platform/render/detail/PngReader.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace astro::detail::png {

namespace {

constexpr png_alloc_size_t kMostChunkBytes = 8u << 20;  // text and colour profiles, not pixels
// What libpng itself may hold for one picture (rows, the inflater, chunks), all together; the
// pixels are held by the reader's own surface or blocks. A picture that would need more is
// refused before anything is allocated for it.
constexpr std::size_t kMostLibpngBytes = 48u << 20;

struct Reading {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<std::uint32_t> band;  // the rows of one band of blocks
  std::vector<png_bytep> rows;
  Decoded result;
  char message[200] = {};
  char warning[120] = {};  // libpng says why a header is wrong in a warning before the error
  bool ours = true;
  std::size_t held = 0;  // bytes libpng holds now, through allocate()

  ~Reading() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

void onError(png_structp png, png_const_charp message) {
  auto* r = static_cast<Reading*>(png_get_error_ptr(png));
  std::snprintf(r->message, sizeof r->message, "%s%s%s", message ? message : "unreadable PNG",
                r->warning[0] ? ": " : "", r->warning);
  png_longjmp(png, 1);
}
void onWarning(png_structp png, png_const_charp message) {
  auto* r = static_cast<Reading*>(png_get_error_ptr(png));
  std::snprintf(r->warning, sizeof r->warning, "%s", message ? message : "");
}

// libpng's allocations, counted against kMostLibpngBytes: a refusal makes libpng stop with "Out
// of memory", which read() reports, instead of asking the system for gigabytes. Each block
// carries its size in front.
constexpr std::size_t kHeader = alignof(std::max_align_t);

png_voidp allocate(png_structp png, png_alloc_size_t size) {
  auto* r = static_cast<Reading*>(png_get_mem_ptr(png));
  if (size > kMostLibpngBytes - r->held) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  r->held += size;
  return block + kHeader;
}

void release(png_structp png, png_voidp p) {
  if (!p) return;
  auto* block = static_cast<unsigned char*>(p) - kHeader;
  png_alloc_size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  static_cast<Reading*>(png_get_mem_ptr(png))->held -= size;
  std::free(block);
}

// Everything libpng may jump out of; locals here hold nothing to free.
bool decode(Reading& r, bool asBlocks) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
  png_set_sig_bytes(r.png, 8);
  png_set_user_limits(r.png, kLargestSide, kLargestSide);
  png_set_chunk_malloc_max(r.png, kMostChunkBytes);
  png_read_info(r.png, r.info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(r.png, r.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  // Before any way of reading it allocates the pixels (SDL_image too).
  if (static_cast<long long>(width) * static_cast<long long>(height) > kMostPixels) {
    std::snprintf(r.message, sizeof r.message, "%u x %u pixels is more than a picture may hold", width, height);
    return false;
  }
  // The game's art is 8-bit RGB or RGBA, not interlaced; anything else takes the general way.
  if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGBA) ||
      interlace != PNG_INTERLACE_NONE || png_get_valid(r.png, r.info, PNG_INFO_tRNS)) {
    r.ours = false;
    return false;
  }
  png_set_bgr(r.png);  // bytes B, G, R, A: 32-bit ARGB in memory
  if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(r.png, r.info);
  if (png_get_rowbytes(r.png, r.info) != static_cast<png_size_t>(width) * 4) {
    std::snprintf(r.message, sizeof r.message, "unexpected row size");
    return false;
  }
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (!asBlocks) {
    r.result.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!r.result.surface) {
      std::snprintf(r.message, sizeof r.message, "%s", SDL_GetError());
      return false;
    }
    SDL_Surface* s = r.result.surface.get();
    r.rows.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) r.rows[static_cast<std::size_t>(y)] = static_cast<png_bytep>(s->pixels) + y * s->pitch;
    png_read_image(r.png, r.rows.data());
  } else {
    r.result.blocks = BlockPixels::begin(w, h);
    if (!r.result.blocks) {
      std::snprintf(r.message, sizeof r.message, "%d x %d pixels cannot be held in blocks", w, h);
      return false;
    }
    constexpr int kSide = BlockPixels::kSide;
    r.band.resize(static_cast<std::size_t>(w) * kSide);
    for (int band = 0; band * kSide < h; ++band) {
      const int n = std::min(kSide, h - band * kSide);
      for (int y = 0; y < n; ++y) {
        png_read_row(r.png, reinterpret_cast<png_bytep>(&r.band[static_cast<std::size_t>(y) * w]), nullptr);
      }
      r.result.blocks->addBand(band, r.band.data(), w);
    }
  }
  png_read_end(r.png, nullptr);
  return true;
}

}  // namespace

Result read(const std::filesystem::path& file, bool asBlocks, Decoded& out, std::string& error) {
  Reading r;
  r.file = std::fopen(file.string().c_str(), "rb");
  if (!r.file) {
    error = std::strerror(errno);
    return Result::Failed;
  }
  unsigned char signature[8];
  if (std::fread(signature, 1, sizeof signature, r.file) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0) {
    return Result::NotOurs;
  }
  r.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &r, onError, onWarning, &r, allocate, release);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.png || !r.info) {
    error = "no memory to read the picture";
    return Result::Failed;
  }
  if (!decode(r, asBlocks)) {
    if (!r.ours) return Result::NotOurs;
    error = r.message;
    return Result::Failed;
  }
  out = std::move(r.result);
  return Result::Read;
}

}  // namespace astro::detail::png
