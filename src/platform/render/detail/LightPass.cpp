// The light map: light sampled every few pixels, interpolated between, applied by multiplying.
#include "platform/render/detail/LightPass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Light2D.h"
#include "platform/render/detail/TextureStore.h"

namespace astro::detail {

namespace {

// The shift also serves as the divisor when interpolating, so sample spacing and weights stay
// matched as long as both come from this constant.
constexpr int kCellShift = 3;  // light is sampled every 8 pixels
constexpr int kCell = 1 << kCellShift;
constexpr float kOne = 128.0f;  // factors in fixed point: 128 is 1, 255 just under 2

// The half rounds to nearest and the clamp keeps the result in a byte: 0.5 becomes 64, 1 becomes
// 128, and 2 would be 256 but stops at 255.
std::uint8_t fixedFactor(float v) {
  return static_cast<std::uint8_t>(std::clamp(v * kOne + 0.5f, 0.0f, 255.0f));
}

// bytes[i] = min(255, bytes[i] * factor[i] / 128)
void multiplyBytes(std::uint8_t* __restrict bytes, int count, const std::uint8_t* __restrict factor) {
  // i carries over from the vector loop to the scalar one, which finishes the last bytes, or does
  // the whole row where neither vector branch is compiled. Both must round alike: 100 x 64 gives
  // 50, and 200 x 192 gives 300, capped to 255.
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= count; i += 16) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(factor + i));
    // Bytes are widened to 16 bits first. The largest product, 255 x 255 = 65025, still fits
    // unsigned, and the logical shift treats it so.
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(f, zero)), 7);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(f, zero)), 7);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), _mm_packus_epi16(lo, hi));  // saturates at 255
  }
#elif defined(__GNUC__)
  using U8x16 = std::uint8_t __attribute__((vector_size(16)));
  using U16x16 = std::uint16_t __attribute__((vector_size(32)));
  for (; i + 16 <= count; i += 16) {
    U8x16 p, f;
    std::memcpy(&p, bytes + i, 16);
    std::memcpy(&f, factor + i, 16);
    U16x16 w = (__builtin_convertvector(p, U16x16) * __builtin_convertvector(f, U16x16)) >> 7;
    // The narrowing conversion below would wrap instead of saturating, so the cap has to come
    // first.
    w = w > 255 ? U16x16{} + 255 : w;
    U8x16 out = __builtin_convertvector(w, U8x16);
    std::memcpy(bytes + i, &out, 16);
  }
#endif
  for (; i < count; ++i) {
    unsigned w = (static_cast<unsigned>(bytes[i]) * factor[i]) >> 7;
    bytes[i] = static_cast<std::uint8_t>(w > 255 ? 255 : w);
  }
}

// Light factors at the corners of 8-pixel cells, stored row by row from the top of the view.
// Values are not capped here; each apply path does that itself.
struct Grid {
  int width = 0, height = 0;  // points
  std::vector<glm::vec3> value;
};

Grid sampleGrid(const Camera& camera, glm::ivec2 size, const glm::vec3& ambient,
                const std::vector<PointLight>& points) {
  Grid g;
  // One extra point covers a partial cell and one more gives every pixel a right-hand neighbour: a
  // width of 100 has 14 points, and pixel 99 lies between points 12 and 13. Height works the same
  // way.
  g.width = (size.x >> kCellShift) + 2;
  g.height = (size.y >> kCellShift) + 2;
  // Starting from the ambient lets each light simply add its share, and points no light reaches
  // keep exactly the ambient value, which applyDirect detects.
  g.value.assign(static_cast<size_t>(g.width * g.height), ambient);
  float ppu = camera.pixelsPerUnit();
  glm::vec3 origin = camera.screenToWorld({0.0f, 0.0f});
  // World units between samples: at 32 pixels per unit the step is 0.25.
  float step = static_cast<float>(kCell) / ppu;
  for (const PointLight& l : points) {
    // Only the points the light reaches.
    int i0 = std::max(0, static_cast<int>(std::floor((l.position.x - l.radius - origin.x) / step)));
    // Clamping to the grid leaves an empty range for a light wholly off the view. With the origin
    // at 0 and a step of 0.25, a light at x 2 with radius 1 covers points 4 to 12.
    int i1 = std::min(g.width - 1, static_cast<int>(std::ceil((l.position.x + l.radius - origin.x) / step)));
    int j0 = std::max(0, static_cast<int>(std::floor((origin.y - l.position.y - l.radius) / step)));
    int j1 = std::min(g.height - 1, static_cast<int>(std::ceil((origin.y - l.position.y + l.radius) / step)));
    // lightAt takes a list, so the light is wrapped once here instead of at each point. It is
    // called with zero ambient because the grid already holds it.
    std::vector<PointLight> one{l};
    for (int j = j0; j <= j1; ++j) {
      for (int i = i0; i <= i1; ++i) {
        glm::vec2 world{origin.x + static_cast<float>(i) * step, origin.y - static_cast<float>(j) * step};
        g.value[static_cast<size_t>(j * g.width + i)] += lightAt(world, glm::vec3(0.0f), one);
      }
    }
  }
  return g;
}

// bytes[i] = min(255, bytes[i] * ((upper[i] * wu + lower[i] * wl) / 8) / 128): the light
// factor blended between two interpolated grid rows, then applied.
void blendMultiplyBytes(std::uint8_t* __restrict bytes, int count, const std::uint16_t* __restrict upper,
                        const std::uint16_t* __restrict lower, unsigned wu, unsigned wl) {
  // wu and wl must add up to 8, so the blended factor stays within 255 and the product within 16
  // bits. With upper 128, lower 64 and weights 6 and 2 the factor is 112, which turns a byte of
  // 200 into 175.
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i vu = _mm_set1_epi16(static_cast<short>(wu)), vl = _mm_set1_epi16(static_cast<short>(wl));
  auto factor = [&](int at) {
    __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(u, vu), _mm_mullo_epi16(d, vl)), kCellShift);
  };
  for (; i + 16 <= count; i += 16) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), factor(i)), 7);
    // A load holds eight 16-bit factors, so the upper half of the sixteen bytes takes its factors
    // from i + 8.
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), factor(i + 8)), 7);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), _mm_packus_epi16(lo, hi));
  }
#elif defined(__GNUC__)
  using U8x16 = std::uint8_t __attribute__((vector_size(16)));
  using U16x16 = std::uint16_t __attribute__((vector_size(32)));
  const U16x16 vu = U16x16{} + static_cast<std::uint16_t>(wu), vl = U16x16{} + static_cast<std::uint16_t>(wl);
  for (; i + 16 <= count; i += 16) {
    U8x16 p;
    U16x16 u, d;
    std::memcpy(&p, bytes + i, 16);
    std::memcpy(&u, upper + i, 32);
    std::memcpy(&d, lower + i, 32);
    U16x16 f = (u * vu + d * vl) >> kCellShift;
    U16x16 w = (__builtin_convertvector(p, U16x16) * f) >> 7;
    w = w > 255 ? U16x16{} + 255 : w;
    U8x16 out = __builtin_convertvector(w, U8x16);
    std::memcpy(bytes + i, &out, 16);
  }
#endif
  for (; i < count; ++i) {
    unsigned f = (upper[i] * wu + lower[i] * wl) >> kCellShift;
    unsigned w = (static_cast<unsigned>(bytes[i]) * f) >> 7;
    bytes[i] = static_cast<std::uint8_t>(w > 255 ? 255 : w);
  }
}

// Works on the pixels: a row away from every point light is one multiply by the ambient; near
// lights the factor is interpolated between the grid points.
void applyDirect(SDL_Surface* s, const Grid& g, const glm::vec3& ambient) {
  const SDL_PixelFormat* fmt = s->format;
  // Turns a channel's bit shift into its byte position in memory: shift 16 is byte 2 on a
  // little-endian machine and byte 1 on a big-endian one.
  auto byteOf = [](Uint32 shift) {
    int b = static_cast<int>(shift / 8);
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? b : 3 - b;
  };
  int slot[3] = {byteOf(fmt->Rshift), byteOf(fmt->Gshift), byteOf(fmt->Bshift)};
  const int w = s->w, h = s->h;
  const std::uint8_t amb[3] = {fixedFactor(ambient.x), fixedFactor(ambient.y), fixedFactor(ambient.z)};
  // Compared in fixed point, so an ambient that rounds to 128 counts as 1 and the multiplies that
  // would change nothing are skipped.
  const bool ambientIsOne = amb[0] == 128 && amb[1] == 128 && amb[2] == 128;

  // Fixed-point grid in the pixels' byte order (the alpha byte's factor is 1), and, per grid
  // row, the span of points that differ from the ambient.
  std::vector<std::uint16_t> fixedGrid(static_cast<size_t>(g.width * g.height * 4), 128);
  // These starting values mean an empty span, with low above high, and the min and max below
  // narrow it to the points found.
  std::vector<int> spanLo(static_cast<size_t>(g.height), g.width), spanHi(static_cast<size_t>(g.height), -1);
  for (int j = 0; j < g.height; ++j) {
    for (int i = 0; i < g.width; ++i) {
      const glm::vec3& v = g.value[static_cast<size_t>(j * g.width + i)];
      std::uint16_t* out = &fixedGrid[static_cast<size_t>((j * g.width + i) * 4)];
      bool differs = false;
      for (int c = 0; c < 3; ++c) {
        out[slot[c]] = fixedFactor(v[c]);
        // The test uses the rounded factors, so light too faint to change a factor does not push
        // the row onto the slower path.
        differs = differs || out[slot[c]] != amb[c];
      }
      if (differs) {
        spanLo[static_cast<size_t>(j)] = std::min(spanLo[static_cast<size_t>(j)], i);
        spanHi[static_cast<size_t>(j)] = std::max(spanHi[static_cast<size_t>(j)], i);
      }
    }
  }

  std::vector<std::uint8_t> ambientRow(static_cast<size_t>(w * 4), 128);
  for (int x = 0; x < w; ++x) {
    for (int c = 0; c < 3; ++c) ambientRow[static_cast<size_t>(x * 4 + slot[c])] = amb[c];
  }
  // Full-width scratch rows, of which only the pixels from xa to xb are filled and read. They are
  // kept across scanlines.
  std::vector<std::uint16_t> upper(static_cast<size_t>(w * 4)), lower(static_cast<size_t>(w * 4));
  int rowsFor = -1, cachedLo = 0, cachedHi = 0;

  // A grid row interpolated across the pixels from xa to xb, four factors per pixel.
  auto interpolateRow = [&](int j, int xa, int xb, std::vector<std::uint16_t>& out) {
    const std::uint16_t* row = &fixedGrid[static_cast<size_t>(j * g.width * 4)];
    for (int x = xa; x < xb; ++x) {
      // i is the grid point at or left of the pixel and fx the distance past it, 0 to 7. Between
      // factors 128 and 192, two pixels along gives (128 x 6 + 192 x 2) / 8 = 144. Point i + 1
      // must exist, which the extra grid column ensures.
      int i = x >> kCellShift, fx = x & (kCell - 1);
      const std::uint16_t* a = row + i * 4;
      std::uint16_t* o = &out[static_cast<size_t>(x * 4)];
      for (int c = 0; c < 4; ++c)
        o[c] = static_cast<std::uint16_t>((a[c] * (kCell - fx) + a[c + 4] * fx) >> kCellShift);
    }
  };

  auto* base = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = base + y * s->pitch;
    const int j = y >> kCellShift, fy = y & (kCell - 1);
    // A scanline is blended from grid rows j and j + 1, so its span must cover the lit points of
    // both. Two empty spans stay empty, and the row needs the ambient alone.
    int lo = std::min(spanLo[static_cast<size_t>(j)], spanLo[static_cast<size_t>(j + 1)]);
    int hi = std::max(spanHi[static_cast<size_t>(j)], spanHi[static_cast<size_t>(j + 1)]);
    if (hi < lo) {
      if (!ambientIsOne) multiplyBytes(row, w * 4, ambientRow.data());
      continue;
    }
    // Pixels between the last ambient point and the first lit one are already affected, so the
    // range widens by one cell on each side: points 5 to 7 give pixels 32 up to 65, the end not
    // included.
    const int xa = std::max(0, (lo - 1) << kCellShift);
    const int xb = std::min(w, ((hi + 1) << kCellShift) + 1);
    // The eight scanlines of a cell share both interpolated rows; only the vertical weights change
    // between them, so the horizontal work is done once.
    if (rowsFor != j || cachedLo != xa || cachedHi != xb) {
      interpolateRow(j, xa, xb, upper);
      interpolateRow(j + 1, xa, xb, lower);
      rowsFor = j;
      cachedLo = xa;
      cachedHi = xb;
    }
    // Outside the lit range the factor is plain ambient. The three pieces must meet exactly at xa
    // and xb, or pixels would be multiplied twice or left out.
    if (!ambientIsOne) {
      multiplyBytes(row, xa * 4, ambientRow.data());
      multiplyBytes(row + xb * 4, (w - xb) * 4, ambientRow.data());
    }
    // At fy 0 the upper row has the full weight of 8; at fy 7 it keeps 1 and the lower has 7.
    blendMultiplyBytes(row + xa * 4, (xb - xa) * 4, upper.data() + xa * 4, lower.data() + xa * 4,
                       static_cast<unsigned>(kCell - fy), static_cast<unsigned>(fy));
  }
}

// Any renderer: a small light map stretched over the view with the multiply blend, whose
// result is dst x (colour + 1 - alpha); alpha below 1 carries the part of a factor above 1.
void applyBlended(SDL_Renderer* renderer, TextureStore& store, const Grid& g) {
  SDL_Texture* map = store.streaming(g.width, g.height);
  // Without a texture the picture is left as drawn, unlit.
  if (!map) return;
  std::vector<std::uint32_t> texels(static_cast<size_t>(g.width * g.height));
  for (size_t k = 0; k < texels.size(); ++k) {
    glm::vec3 f = glm::clamp(g.value[k], glm::vec3(0.0f), glm::vec3(2.0f));
    // The amount by which the strongest channel exceeds 1. For factors (1.5, 1, 0.5) it is 0.5:
    // alpha becomes 0.5 and the colour (1, 0.5, 0), and the blend adds 0.5 back to each channel.
    float over = std::clamp(std::max({f.x, f.y, f.z}) - 1.0f, 0.0f, 1.0f);
    auto channel = [&](float v) { return static_cast<std::uint32_t>(toByte(v - over)); };
    texels[k] = (static_cast<std::uint32_t>(toByte(1.0f - over)) << 24) | (channel(f.x) << 16) | (channel(f.y) << 8) |
                channel(f.z);
  }
  SDL_UpdateTexture(map, nullptr, texels.data(), g.width * 4);
  SDL_SetTextureBlendMode(map, SDL_BLENDMODE_MUL);
  // Linear scaling does the interpolation between grid points that applyDirect does by hand.
  SDL_SetTextureScaleMode(map, SDL_ScaleModeLinear);
  // A stretched texel has its centre half a cell in, at pixel 4. Shifting the map by -4 puts texel
  // 0 on pixel 0, where its light was sampled.
  SDL_Rect dst{-kCell / 2, -kCell / 2, g.width * kCell, g.height * kCell};
  SDL_RenderCopy(renderer, map, nullptr, &dst);
}

}  // namespace

// Puts the radii in order, 0 <= inner <= radius, as lightAt expects. A negative radius becomes 0,
// and such a light reaches nothing.
PointLight pointLightOf(const Light2D& light) {
  return {glm::vec2(light.transform().position()), std::max(light.radius, 0.0f),
          std::clamp(light.innerRadius, 0.0f, std::max(light.radius, 0.0f)),
          glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity};
}

glm::vec3 lightAt(glm::vec2 world, const glm::vec3& ambient, const std::vector<PointLight>& points) {
  glm::vec3 total = ambient;
  for (const PointLight& l : points) {
    float d = glm::length(world - l.position);
    // Leaving at the radius also protects the division below: a distance above the inner radius
    // but under the outer one means the two differ.
    if (d >= l.radius) continue;
    float k = 1.0f;
    if (d > l.innerRadius) {
      float t = (d - l.innerRadius) / (l.radius - l.innerRadius);
      // Smooth falloff, flat at both ends so no ring shows at either radius. With inner 2 and
      // radius 4, a distance of 2.5 gives t 0.25 and k about 0.84, and a distance of 3 gives 0.5.
      k = 1.0f - t * t * (3.0f - 2.0f * t);
    }
    total += l.strength * k;
  }
  // The sum is left uncapped, so overlapping lights can exceed 2 here.
  return total;
}

void applyLights(SDL_Renderer* renderer, SDL_Surface* directSurface, TextureStore& store, const Camera& camera,
                 const glm::vec3& ambient, const std::vector<PointLight>& points) {
  glm::ivec2 size(camera.viewSize());
  Grid grid = sampleGrid(camera, size, ambient, points);
  const SDL_PixelFormat* fmt = directSurface ? directSurface->format : nullptr;
  // The direct path needs four bytes per pixel and a full 8 bits per colour channel, since it
  // multiplies single bytes. The surface must also match the view's size, because its pixel
  // coordinates index the grid directly.
  bool direct = fmt && fmt->BytesPerPixel == 4 && fmt->Rloss == 0 && fmt->Gloss == 0 && fmt->Bloss == 0 &&
                directSurface->w == size.x && directSurface->h == size.y;
  if (direct) {
    // SDL queues draw commands, so they must reach the surface before its pixels are changed;
    // otherwise the world would be drawn over the light.
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(directSurface)) SDL_LockSurface(directSurface);
    applyDirect(directSurface, grid, ambient);
    if (SDL_MUSTLOCK(directSurface)) SDL_UnlockSurface(directSurface);
  } else {
    applyBlended(renderer, store, grid);
  }
}

}  // namespace astro::detail
