// Scaling into premultiplied blocks, and copying and blending rows into the target.
#include "platform/render/detail/ScaledPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ASTRO_AVX2_BLEND 1
#endif

namespace astro::detail {

namespace {
// Compared with the size of the copy, not of the source, so a copy made by makeDoubled is judged
// by its half size; exactly 512 x 512 output pixels is already enough to split.
constexpr std::size_t kSplitPixels = 512 * 512;  // pictures this large are scaled by two threads
#if defined(__EMSCRIPTEN__)
constexpr bool kThreads = false;  // the web build runs on the page's one thread
#else
constexpr bool kThreads = true;
#endif

// Turns straight alpha into premultiplied: 0x80FF0000 has a = 128, so red becomes (255 x 128 +
// 127) / 255 = 128 and the result is 0x80800000. No colour byte ends up above its alpha, which
// keeps the sums in the blends below within a byte.
std::uint32_t premultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
}

// x * y / 255, rounded, for 16-bit lanes holding products of two bytes.
#if defined(__SSE2__)
inline __m128i div255(__m128i x) {
  // The largest product, 255 x 255 = 65,025, becomes 65,153 here and 65,407 after the next
  // addition, so neither sum leaves its unsigned 16-bit lane. The shifts must be logical, since
  // these values set the top bit. For 255 x 128 the steps are 32,768, then 32,896, then 128.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// Copies the alpha of both widened pixels over their own four lanes. The bytes lie B, G, R, A, so
// alpha is lane 3 of each half.
inline __m128i alphaOf(__m128i pixels16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

// The scalar twin of the vector blend, with the same rounding, so the leftover pixels of a row
// match the rest. Half red 0x80800000 over opaque blue 0xFF0000FF: ia = 127, blue becomes 127, red
// stays 128 and alpha is 128 + 127 = 255, giving 0xFF80007F.
inline std::uint32_t blendOne(std::uint32_t d, std::uint32_t s) {
  std::uint32_t ia = 255 - (s >> 24);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t x = ((d >> shift) & 0xFF) * ia + 128;
    x = (x + (x >> 8)) >> 8;
    // The limit does what the saturating pack does in the vector loops: a source whose colour
    // exceeds its alpha cannot carry into the next byte.
    out |= std::min<std::uint32_t>(255, ((s >> shift) & 0xFF) + x) << shift;
  }
  return out;
}

// Byte c of the pixel, counted from the lowest, is scaled by m[c], so the factors must be in the
// order B, G, R, A. A factor of 255 leaves its byte as it was and 0 clears it.
inline std::uint32_t modulateOne(std::uint32_t s, const std::uint16_t m[4]) {
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {
    std::uint32_t x = ((s >> (8 * c)) & 0xFF) * m[c] + 128;
    out |= ((x + (x >> 8)) >> 8) << (8 * c);
  }
  return out;
}

// dst = src + dst x (1 - src alpha), premultiplied.
void blendRowSse2(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // Unaligned loads and stores are needed because a run may start at any pixel of a row.
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_and_si128(s, alphaBits);
    int none = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
    // Four clear pixels leave the target as it is, without reading it. This relies on
    // premultiplied input, where a clear pixel has no colour left to add.
    if (none == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBits)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    // Widens bytes to 16-bit lanes, since a product of two bytes does not fit in one: the lo
    // halves hold pixels 0 and 1, the hi halves pixels 2 and 3.
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
    dlo = div255(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, alphaOf(slo))));
    dhi = div255(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, alphaOf(shi))));
    __m128i out = _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  // Takes the last zero to three pixels, or the whole row in a build without SSE2, with the same
  // cases: opaque is copied, clear is skipped and the rest is blended.
  for (; i < n; ++i) {
    std::uint32_t s = src[i];
    if ((s >> 24) == 255) {
      dst[i] = s;
    } else if (s >> 24) {
      dst[i] = blendOne(dst[i], s);
    }
  }
}

#if defined(ASTRO_AVX2_BLEND)
// The same eight pixels at a time, on processors with AVX2 (the same arithmetic, lane for lane).
__attribute__((target("avx2"))) inline __m256i div255x8(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}
__attribute__((target("avx2"))) inline __m256i alphaOfx8(__m256i pixels16) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// The attribute lets the compiler use AVX2 in this function while the rest of the file is built
// for the base processor. It may therefore run only after chooseBlendRow has found AVX2.
__attribute__((target("avx2"))) void blendRowAvx2(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                                                  int n) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i a = _mm256_and_si256(s, alphaBits);
    // Eight pixels give 32 mask bits, so "all equal" is -1 as an int rather than the 0xFFFF of the
    // SSE2 loop.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaBits)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    // AVX2 unpacks within each 128-bit half, so slo holds pixels 0, 1, 4 and 5. The pack below
    // works by halves too and restores the order; replacing only one of the two would shuffle
    // pixels.
    __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    dlo = div255x8(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, alphaOfx8(slo))));
    dhi = div255x8(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, alphaOfx8(shi))));
    __m256i out = _mm256_packus_epi16(_mm256_add_epi16(slo, dlo), _mm256_add_epi16(shi, dhi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
  }
  // The last zero to seven pixels: one more group of four if there is one, then singles.
  blendRowSse2(dst + i, src + i, n - i);
}
#endif

using BlendRow = void (*)(std::uint32_t* __restrict, const std::uint32_t* __restrict, int);

// Runs once, during static initialisation, and its answer is kept in blendRowBest. Until then that
// pointer is null, so nothing may be drawn from a static initialiser that can run earlier. The
// processor data is set up first because __builtin_cpu_supports reads it.
BlendRow chooseBlendRow() {
#if defined(ASTRO_AVX2_BLEND)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return blendRowAvx2;
#endif
  return blendRowSse2;
}

// The backdrop's layers spend most of a software frame here: the widest the processor has.
const BlendRow blendRowBest = chooseBlendRow();

inline void blendRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int n) {
  blendRowBest(dst, src, n);
}

// The same with the source multiplied by a colour first (m: factors per byte, B, G, R, A).
void blendRowModulated(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int n,
                       const std::uint16_t m[4]) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  // The arguments run from the highest lane to the lowest, so m[0], the factor for blue, lands in
  // lanes 0 and 4, under the blue bytes of both widened pixels.
  const __m128i mv = _mm_set_epi16(static_cast<short>(m[3]), static_cast<short>(m[2]), static_cast<short>(m[1]),
                                   static_cast<short>(m[0]), static_cast<short>(m[3]), static_cast<short>(m[2]),
                                   static_cast<short>(m[1]), static_cast<short>(m[0]));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Only the clear case has a shortcut. Opaque source pixels cannot simply be stored as in
    // blendRowSse2, because the factors may change their colour or make them translucent.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i slo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mv));
    __m128i shi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mv));
    // The alpha comes from slo after the multiplication, so a tint's own alpha also decides how
    // much of the target shows through.
    __m128i dlo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alphaOf(slo))));
    __m128i dhi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, alphaOf(shi))));
    __m128i out = _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  for (; i < n; ++i) {
    if (src[i]) dst[i] = blendOne(dst[i], modulateOne(src[i], m));
  }
}

// Where each output pixel samples the source along one axis: nearest, or the two neighbours
// and the weight (0-256) of the second, kept inside the rectangle's pixels.
struct Taps {
  // Whole source coordinates, one pair per output pixel; both are equal for nearest sampling and
  // where the rectangle's edge cuts off the second neighbour.
  std::vector<int> first, second;
  std::vector<int> weight;
};

// Samples at the centres of the output pixels. Four source pixels onto two, linear: step = 2, the
// first centre is at 1.0, f = 0.5, so it mixes pixels 0 and 1 with weight 128; the second mixes 2
// and 3. Both out and limit must be positive, which make() checks first.
Taps taps(float start, float span, int out, int limit, bool linear, bool flip) {
  Taps t;
  t.first.resize(static_cast<size_t>(out));
  t.second.resize(static_cast<size_t>(out));
  t.weight.resize(static_cast<size_t>(out));
  int lo = std::clamp(static_cast<int>(std::floor(start)), 0, limit - 1);
  // The last pixel the rectangle touches: start 1.5 and span 2 end at 3.5, so lo = 1 and hi = 3.
  // Clamping from lo keeps at least one pixel even for an empty span.
  int hi = std::clamp(static_cast<int>(std::ceil(start + span)) - 1, lo, limit - 1);
  float step = span / static_cast<float>(out);
  for (int i = 0; i < out; ++i) {
    // Flipping reverses only which output pixel gets which position. The two neighbours keep their
    // order in the source, so first never exceeds second, but the entries then run downwards along
    // the output.
    int k = flip ? out - 1 - i : i;
    float at = start + (static_cast<float>(k) + 0.5f) * step;
    if (linear) {
      // Pixel values sit at their centres, half a pixel in, so the position is measured from there
      // before it is split into a neighbour and a fraction.
      float f = at - 0.5f;
      int a = static_cast<int>(std::floor(f));
      // A fraction just below 1 rounds to 256, which takes the second pixel whole; the weights
      // must therefore be held in more than a byte.
      int w = static_cast<int>(std::lround((f - static_cast<float>(a)) * 256.0f));
      // At the edge both neighbours clamp to the same pixel: with lo = 0, f = -0.25 gives a = -1
      // and w = 192, but first and second are both 0. Pixels beside the rectangle in the same
      // source are thus not mixed in.
      t.first[static_cast<size_t>(i)] = std::clamp(a, lo, hi);
      t.second[static_cast<size_t>(i)] = std::clamp(a + 1, lo, hi);
      t.weight[static_cast<size_t>(i)] = w;
    } else {
      int a = std::clamp(static_cast<int>(std::floor(at)), lo, hi);
      t.first[static_cast<size_t>(i)] = t.second[static_cast<size_t>(i)] = a;
      t.weight[static_cast<size_t>(i)] = 0;
    }
  }
  return t;
}

// Works for weights 0 to 256, and 256 gives b exactly. Mixing 0 and 255 with weight 128 gives (255
// x 128 + 128) >> 8 = 128. The pixels must be premultiplied already, or the hidden colour of clear
// ones would tint the edges.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int w) {
  if (w == 0 || a == b) return a;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>((ca * (256 - w) + cb * w + 128) >> 8) << shift;
  }
  return out;
}

// A row of source pixels premultiplied; runs of opaque or clear pixels pass four at a time.
void premultiplyRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_and_si128(s, alphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBits)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) {
      // Clear pixels are stored as zero, not copied, because the source may keep a colour under
      // zero alpha.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), zero);
    } else {
      for (int k = i; k < i + 4; ++k) dst[k] = premultiply(src[k]);
    }
  }
#endif
  for (; i < n; ++i) dst[i] = premultiply(src[i]);
}

#if defined(__SSE2__)
// (a x (256 - w) + b x w + 128) / 256 per byte, for 16-bit lanes of bytes and weights 0-256: the
// sum stays below 65,536, so the lanes never carry.
inline __m128i mix16(__m128i a, __m128i b, __m128i w) {
  // The largest sum is 255 x 256 + 128 = 65,408, which fits only as an unsigned lane, hence the
  // logical shift afterwards.
  const __m128i whole = _mm_set1_epi16(256), half = _mm_set1_epi16(128);
  __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, w)), _mm_mullo_epi16(b, w));
  return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
}
#endif

// out[x] = mix(row[first[x]], row[second[x]], weight of x); weights4 holds each weight four times.
void mixAcross(std::uint32_t* __restrict out, const std::uint32_t* __restrict row, const int* first, const int* second,
               const std::uint16_t* weights4, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; x + 4 <= n; x += 4) {
    // The source positions need not be adjacent, so the four pixels are fetched one by one, the
    // highest lane first.
    __m128i a = _mm_set_epi32(static_cast<int>(row[first[x + 3]]), static_cast<int>(row[first[x + 2]]),
                              static_cast<int>(row[first[x + 1]]), static_cast<int>(row[first[x]]));
    __m128i b = _mm_set_epi32(static_cast<int>(row[second[x + 3]]), static_cast<int>(row[second[x + 2]]),
                              static_cast<int>(row[second[x + 1]]), static_cast<int>(row[second[x]]));
    // One register covers two pixels of four channels, so the weights for pixels x and x + 1 come
    // first and those for x + 2 and x + 3 begin eight entries later.
    __m128i wlo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights4 + 4 * x));
    __m128i whi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights4 + 4 * x + 8));
    __m128i lo = mix16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wlo);
    __m128i hi = mix16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), whi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) out[x] = mix(row[first[x]], row[second[x]], weights4[4 * x]);
}

// out[x] = mix(top[x], bottom[x], w) across a row.
void mixRows(std::uint32_t* __restrict out, const std::uint32_t* top, const std::uint32_t* bottom, int w, int n) {
  int x = 0;
  // With no weight on the lower row the upper one is copied unchanged. Both may also be the same
  // held row, as at a clamped edge; only out must not overlap them.
  if (w == 0) {
    std::memcpy(out, top, static_cast<size_t>(n) * 4);
    return;
  }
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), wv = _mm_set1_epi16(static_cast<short>(w));
  for (; x + 4 <= n; x += 4) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
    __m128i lo = mix16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wv);
    __m128i hi = mix16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wv);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) out[x] = mix(top[x], bottom[x], w);
}

// Gathers the alpha bytes of a span: any collects the set bits (zero: all clear), all the common
// ones (0xFF000000: all opaque).
void alphaOfSpan(const std::uint32_t* p, int n, std::uint32_t& any, std::uint32_t& all) {
  int x = 0;
#if defined(__SSE2__)
  // These start as the neutral values of OR and AND, so a span shorter than four pixels leaves any
  // and all unchanged by the vector part.
  __m128i orBits = _mm_setzero_si128(), andBits = _mm_set1_epi32(-1);
  for (; x + 4 <= n; x += 4) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    orBits = _mm_or_si128(orBits, v);
    andBits = _mm_and_si128(andBits, v);
  }
  alignas(16) std::uint32_t o[4], a[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(o), orBits);
  _mm_store_si128(reinterpret_cast<__m128i*>(a), andBits);
  for (int k = 0; k < 4; ++k) {
    any |= o[k] & 0xFF000000u;
    // Setting the colour bits to one leaves only alpha able to clear anything in all. The results
    // add up over calls, so the caller starts with any = 0 and all = 0xFF000000 and passes the
    // rows of a block one after another.
    all &= a[k] | 0x00FFFFFFu;
  }
#endif
  for (; x < n; ++x) {
    any |= p[x] & 0xFF000000u;
    all &= p[x] | 0x00FFFFFFu;
  }
  all &= 0xFF000000u;
}

// A colour to draw with, as blendRowModulated takes it (premultiplied by its alpha, in the
// pixels' byte order), and whether it changes nothing.
struct Tint {
  bool plain;
  std::uint16_t m[4];
};
// The colour factors carry the tint's alpha as well, so a premultiplied pixel stays premultiplied.
// With r = 255, g = 128, b = 0 and a = 128 the factors are b 0, g 128 x 128 / 255 = 64, r 128 and
// a 128.
Tint tintOf(Modulation mod) {
  return {mod.plain(),
          {static_cast<std::uint16_t>(mod.b * mod.a / 255), static_cast<std::uint16_t>(mod.g * mod.a / 255),
           static_cast<std::uint16_t>(mod.r * mod.a / 255), mod.a}};
}

// n pixels of a copy onto the target: copied when opaque and plain, else blended.
void putRun(std::uint32_t* dst, const std::uint32_t* src, int n, bool opaque, const Tint& tint) {
  // The tint is tested before opaque, because a tint can make an opaque run translucent and a
  // plain copy would lose that.
  if (!tint.plain) {
    blendRowModulated(dst, src, n, tint.m);
  } else if (opaque) {
    std::memcpy(dst, src, static_cast<size_t>(n) * 4);
  } else {
    blendRow(dst, src, n);
  }
}

// out[k] = row[(start + k) / 2] for k from 0 to n: every held pixel shown twice.
void doubledRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict row, int start, int n) {
  int k = 0;
  // An odd start falls on the second showing of a held pixel. That one is written alone so the
  // rest begins on a whole pair: start = 3 and n = 4 give row[1], row[2], row[2], row[3].
  if (n > 0 && (start & 1)) {
    out[0] = row[start >> 1];
    k = 1;
  }
#if defined(__SSE2__)
  for (; k + 8 <= n; k += 8) {
    // start + k is even here, so the four pixels loaded are exactly the ones the eight outputs
    // show and nothing past them is read.
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + ((start + k) >> 1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi32(v, v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 4), _mm_unpackhi_epi32(v, v));
  }
#endif
  for (; k < n; ++k) out[k] = row[(start + k) >> 1];
}

// Clips a part of a picture (fromX, fromY, w, h), drawn at (toX, toY), to the picture's
// sourceW x sourceH pixels and then to the target; false when nothing of it is left.
bool clipPart(int& fromX, int& fromY, int& w, int& h, int& toX, int& toY, int sourceW, int sourceH,
              const SDL_Surface* target) {
  // What is cut off on the left moves the destination right by the same amount: fromX = -5, w =
  // 20, toX = 10 becomes 0, 15 and 15.
  if (fromX < 0) {
    w += fromX;
    toX -= fromX;
    fromX = 0;
  }
  if (fromY < 0) {
    h += fromY;
    toY -= fromY;
    fromY = 0;
  }
  w = std::min(w, sourceW - fromX);
  h = std::min(h, sourceH - fromY);
  // The reverse case: a part starting left of the target loses those columns, and fromX moves on
  // so the remaining ones keep their place.
  if (toX < 0) {
    w += toX;
    fromX -= toX;
    toX = 0;
  }
  if (toY < 0) {
    h += toY;
    fromY -= toY;
    toY = 0;
  }
  w = std::min(w, target->w - toX);
  h = std::min(h, target->h - toY);
  // A part wholly outside leaves w or h at zero or below, and the other values then mean nothing,
  // so callers must stop on false.
  return w > 0 && h > 0;
}

}  // namespace

// The last column holds only the rest of the width. A block's rows are packed to this width, so
// offsets into its pixels must use it as the stride, not kBlock.
int ScaledPicture::blockWidth(int column) const {
  return std::min(kBlock, width_ - column * kBlock);
}
int ScaledPicture::blockHeight(int row) const {
  return std::min(kBlock, height_ - row * kBlock);
}

// The draw methods write whole 32-bit words and do not check the layout themselves, so a target
// has to pass here first. The alpha mask is not tested, so a format with an unused top byte passes
// too.
bool ScaledPicture::drawable(const SDL_Surface* target) {
  if (!target || !target->format || target->format->BytesPerPixel != 4) return false;
  const SDL_PixelFormat* f = target->format;
  return f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

// Gives x, y, width and height of the source part that make() will read, so a caller can supply
// just that part through x0 and y0. A start of 1.5 and a size of 2 give from = 1 and count = 3.
void ScaledPicture::reads(const float rect[4], int width, int height, int out[4]) {
  // The taps' bounds: every tap lies from the first to the last pixel the rectangle touches.
  auto span = [](float start, float size, int limit, int& from, int& count) {
    // This must stay the same calculation as lo and hi in taps(); if the two drift apart, make()
    // reads outside the part that was supplied.
    int lo = std::clamp(static_cast<int>(std::floor(start)), 0, limit - 1);
    int hi = std::clamp(static_cast<int>(std::ceil(start + size)) - 1, lo, limit - 1);
    from = lo;
    count = hi - lo + 1;
  };
  span(rect[0], rect[2], width, out[0], out[2]);
  span(rect[1], rect[3], height, out[1], out[3]);
}

// Works out the taps for both axes, scales premultiplied source rows into a band one block high,
// then cuts that band into blocks and drops the clear ones. An empty size or a source without
// pixels gives null.
std::unique_ptr<ScaledPicture> ScaledPicture::make(const SourcePixels& source, const float rect[4], int width,
                                                   int height, bool linear, bool flipX, bool flipY) {
  if (width <= 0 || height <= 0 || !source.pixels || source.width <= 0 || source.height <= 0) return nullptr;
  Taps tx = taps(rect[0], rect[2], width, source.width, linear, flipX);
  Taps ty = taps(rect[1], rect[3], height, source.height, linear, flipY);
  // The source pixel (x, y) of the picture, in the part held from (x0, y0).
  auto pixelAt = [&](int x, int y) {
    // The taps count in whole-picture coordinates, so x0 and y0 are taken off first. The pitch is
    // in bytes, and the row is therefore found before the pointer becomes one to pixels.
    return reinterpret_cast<const std::uint32_t*>(source.pixels +
                                                  static_cast<std::ptrdiff_t>(y - source.y0) * source.pitch) +
           (x - source.x0);
  };

  auto out = std::make_unique<ScaledPicture>();
  // The held and the shown size are the same here; makeDoubled changes the shown one afterwards.
  out->width_ = out->shown_w_ = width;
  out->height_ = out->shown_h_ = height;
  out->columns_ = (width + kBlock - 1) / kBlock;
  out->rows_ = (height + kBlock - 1) / kBlock;
  out->blocks_.resize(static_cast<size_t>(out->columns_ * out->rows_));

  // The source columns the taps read, premultiplied once per source row used.
  const int xlo = *std::min_element(tx.first.begin(), tx.first.end());
  // The extremes are searched for because a flipped axis lists its taps in falling order. As first
  // never exceeds second, the two searches bound the whole range of columns.
  const int xhi = *std::max_element(tx.second.begin(), tx.second.end());
  // The premultiplied row begins at column xlo, so the taps are shifted to count from there.
  std::vector<int> firstAt(tx.first.size()), secondAt(tx.second.size());
  for (size_t i = 0; i < tx.first.size(); ++i) {
    firstAt[i] = tx.first[i] - xlo;
    secondAt[i] = tx.second[i] - xlo;
  }
  // Each output pixel's weight four times over, one per byte, for the mixing below.
  std::vector<std::uint16_t> weights4(static_cast<size_t>(width) * 4);
  for (size_t i = 0; i < static_cast<size_t>(width); ++i) {
    for (size_t c = 0; c < 4; ++c) weights4[i * 4 + c] = static_cast<std::uint16_t>(tx.weight[i]);
  }

  // Rows of blocks from br0 to br1, with what they add to the copy's size and whether they are
  // all opaque.
  auto makeRows = [&](int br0, int br1, bool& opaque, std::size_t& bytes) {
    // The buffers belong to one call, so two threads can run makeRows at once: they share only the
    // finished tables and the source, which they read, and blocks_, where their rows of blocks do
    // not overlap.
    std::vector<std::uint32_t> band(static_cast<size_t>(width) * kBlock);
    std::vector<std::uint32_t> premultiplied(static_cast<size_t>(xhi - xlo + 1));
    // No tap is negative, so -1 matches no row and the first request fills the buffer. When a
    // picture is enlarged, neighbouring output rows reuse the row already there.
    int premultipliedFrom = -1;
    auto premultipliedRow = [&](int sy) {
      if (sy != premultipliedFrom) premultiplyRow(premultiplied.data(), pixelAt(xlo, sy), xhi - xlo + 1);
      premultipliedFrom = sy;
      return premultiplied.data();
    };
    // Linear: a source row scaled across, kept for the next output row, which mostly reads the
    // same two source rows (two rows held, the one used longer ago replaced).
    std::vector<std::uint32_t> across[2];
    int acrossRow[2] = {-1, -1}, older = 0;
    // After rows 4 and 5, a request for 5 finds its slot and marks the other as older, so a
    // request for 6 replaces 4. The slot just returned is never the next one replaced, which is
    // why the pointer to the top row still holds after the bottom row is fetched.
    auto scaledAcross = [&](int sy) -> const std::uint32_t* {
      for (int k = 0; k < 2; ++k) {
        if (acrossRow[k] == sy) {
          older = 1 - k;
          return across[k].data();
        }
      }
      const int k = older;
      older = 1 - k;
      across[k].resize(static_cast<size_t>(width));
      acrossRow[k] = sy;
      mixAcross(across[k].data(), premultipliedRow(sy), firstAt.data(), secondAt.data(), weights4.data(), width);
      return across[k].data();
    };
    for (int br = br0; br < br1; ++br) {
      const int bh = out->blockHeight(br);
      for (int y = 0; y < bh; ++y) {
        const size_t oy = static_cast<size_t>(br * kBlock + y);
        std::uint32_t* dst = &band[static_cast<size_t>(y) * static_cast<size_t>(width)];
        if (linear) {
          const std::uint32_t* top = scaledAcross(ty.first[oy]);
          const std::uint32_t* bottom = scaledAcross(ty.second[oy]);
          mixRows(dst, top, bottom, ty.weight[oy], width);
        } else {
          const std::uint32_t* a = premultipliedRow(ty.first[oy]);
          for (int x = 0; x < width; ++x) dst[x] = a[firstAt[static_cast<size_t>(x)]];
        }
      }
      for (int bc = 0; bc < out->columns_; ++bc) {
        const int bw = out->blockWidth(bc);
        // The starting values alphaOfSpan expects, set afresh for each block and then gathered
        // over all its rows.
        std::uint32_t any = 0, all = 0xFF000000u;
        for (int y = 0; y < bh; ++y) {
          alphaOfSpan(&band[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(bc * kBlock)], bw,
                      any, all);
        }
        Block& block = out->blocks_[static_cast<size_t>(br * out->columns_ + bc)];
        const bool allOpaque = all == 0xFF000000u;
        // This comes before clear blocks are skipped, because a clear block also means the copy as
        // a whole is not opaque.
        opaque = opaque && allOpaque;
        // A fully clear block gets no pixels, costs nothing in bytes and is passed over when
        // drawing.
        if (any == 0) continue;
        block.kind = allOpaque ? Kind::Opaque : Kind::Mixed;
        block.pixels = std::make_unique<std::uint32_t[]>(static_cast<size_t>(bw * bh));
        for (int y = 0; y < bh; ++y) {
          std::memcpy(&block.pixels[static_cast<size_t>(y * bw)],
                      &band[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(bc * kBlock)],
                      static_cast<size_t>(bw) * 4);
        }
        bytes += static_cast<size_t>(bw * bh) * 4;
      }
    }
  };

  // A window-sized picture (a backdrop's layer) is scaled by two threads, each taking half the
  // rows: the first frame of a level waits for these.
  bool opaque = true, opaqueBelow = true;
  // The second thread has its own flag and count, so neither is written by both; they are added up
  // after the join. Without a split the lower pair keeps its starting values and changes nothing.
  std::size_t bytes = 0, bytesBelow = 0;
  // Five rows of blocks split into rows 0 and 1 here and 2 to 4 in the other thread. A single row
  // gives half = 0 and is not split.
  const int half = out->rows_ / 2;
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) >= kSplitPixels && half > 0 && kThreads &&
      std::thread::hardware_concurrency() > 1) {
    // An exception leaving a thread's function would end the program, so one thrown in makeRows,
    // such as for lack of memory, is carried over and thrown again on this thread.
    std::exception_ptr failed;
    std::thread below;
    try {
      below = std::thread([&] {
        try {
          makeRows(half, out->rows_, opaqueBelow, bytesBelow);
        } catch (...) {
          failed = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had (an address-space limit): this thread scales both halves.
      makeRows(half, out->rows_, opaqueBelow, bytesBelow);
    }
    makeRows(0, half, opaque, bytes);
    // The join must come before failed, opaqueBelow and bytesBelow are read, since the other
    // thread may write them until then. When no thread could be started there is nothing to join.
    if (below.joinable()) below.join();
    if (failed) std::rethrow_exception(failed);
  } else {
    makeRows(0, out->rows_, opaque, bytes);
  }
  out->opaque_ = opaque && opaqueBelow;
  out->bytes_ = bytes + bytesBelow;
  return out;
}

std::unique_ptr<ScaledPicture> ScaledPicture::makeDoubled(const SourcePixels& source, const float rect[4], int width,
                                                          int height, bool linear, bool flipX, bool flipY) {
  // Odd sizes round up: a shown width of 5 holds 3 columns, which could show 6, and drawDoubled
  // clips to the 5 kept in shown_w_.
  auto out = make(source, rect, (width + 1) / 2, (height + 1) / 2, linear, flipX, flipY);
  if (out) {
    out->doubled_ = true;
    out->shown_w_ = width;
    out->shown_h_ = height;
  }
  return out;
}

void ScaledPicture::draw(SDL_Surface* target, int fromX, int fromY, int w, int h, int toX, int toY,
                         Modulation mod) const {
  if (mod.a == 0) return;
  if (doubled_) {
    drawDoubled(target, fromX, fromY, w, h, toX, toY, mod);
    return;
  }
  // Clip the part to this copy, then to the target.
  if (!clipPart(fromX, fromY, w, h, toX, toY, width_, height_, target)) return;

  const Tint tint = tintOf(mod);
  auto* base = static_cast<std::uint8_t*>(target->pixels);
  // The first and last columns of blocks the clipped part touches; since w is above zero here, c1
  // is not below c0.
  const int c0 = fromX / kBlock, c1 = (fromX + w - 1) / kBlock;
  for (int y = 0; y < h; ++y) {
    const int sy = fromY + y;
    const int br = sy / kBlock, ry = sy - br * kBlock;
    auto* dstRow = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(toY + y) * target->pitch);
    for (int bc = c0; bc <= c1; ++bc) {
      const Block& block = blocks_[static_cast<size_t>(br * columns_ + bc)];
      // Must come before block.pixels is used, because a clear block has none.
      if (block.kind == Kind::Empty) continue;
      const int bw = blockWidth(bc);
      // Where the part and this block overlap, in the copy's own coordinates. The same xa then
      // gives both the offset in the block and the place on the target.
      const int xa = std::max(fromX, bc * kBlock), xb = std::min(fromX + w, bc * kBlock + bw);
      const std::uint32_t* src = &block.pixels[static_cast<size_t>(ry * bw + (xa - bc * kBlock))];
      std::uint32_t* dst = dstRow + (toX + xa - fromX);
      putRun(dst, src, xb - xa, block.kind == Kind::Opaque, tint);
    }
  }
}

void ScaledPicture::drawStretched(SDL_Surface* target, int fromX, int fromY, int w, int h, int toX, int toY,
                                  int stretchW, int stretchH, Modulation mod) const {
  // The part is given in stretched coordinates and scaled by nearest pixel from the held ones. A
  // doubled copy is thus stretched straight from its half-size pixels, without regard to its shown
  // size.
  if (mod.a == 0 || stretchW <= 0 || stretchH <= 0) return;
  if (!clipPart(fromX, fromY, w, h, toX, toY, stretchW, stretchH, target)) return;
  const Tint tint = tintOf(mod);
  // The held pixel each shown column comes from.
  std::vector<int> columns(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    // With 100 held columns stretched to 150, column 75 shows pixel 75 x 100 / 150 = 50. The
    // product is taken in 64 bits because it can exceed an int at large sizes.
    columns[static_cast<size_t>(x)] =
        std::min(width_ - 1, static_cast<int>(static_cast<std::int64_t>(fromX + x) * width_ / stretchW));
  }
  std::vector<std::uint32_t> line(static_cast<size_t>(w));
  auto* base = static_cast<std::uint8_t*>(target->pixels);
  for (int y = 0; y < h; ++y) {
    const int sy = std::min(height_ - 1, static_cast<int>(static_cast<std::int64_t>(fromY + y) * height_ / stretchH));
    const int br = sy / kBlock, ry = sy - br * kBlock;
    for (int x = 0; x < w; ++x) {
      const int sx = columns[static_cast<size_t>(x)], bc = sx / kBlock;
      const Block& block = blocks_[static_cast<size_t>(br * columns_ + bc)];
      // Zero for a clear block is a clear premultiplied pixel, which leaves the target unchanged
      // when blended.
      line[static_cast<size_t>(x)] =
          block.kind == Kind::Empty ? 0u : block.pixels[static_cast<size_t>(ry * blockWidth(bc) + sx - bc * kBlock)];
    }
    auto* dst = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(toY + y) * target->pitch) + toX;
    // A line may cross blocks of different kinds, so it is not declared opaque; blendRow still
    // finds opaque groups by itself.
    putRun(dst, line.data(), w, false, tint);
  }
}

void ScaledPicture::drawDoubled(SDL_Surface* target, int fromX, int fromY, int w, int h, int toX, int toY,
                                Modulation mod) const {
  if (!clipPart(fromX, fromY, w, h, toX, toY, shown_w_, shown_h_, target)) return;
  const Tint tint = tintOf(mod);
  // One row of the shown size, every pixel of the half-size blocks doubled, made once for the two
  // rows that show it, with its runs of empty, opaque and mixed blocks.
  struct Run {
    // Positions in line, from inclusive and to exclusive, counted from the left of the clipped
    // part.
    int from, to;
    Kind kind;
  };
  std::vector<std::uint32_t> line(static_cast<size_t>(w));
  std::vector<Run> runs;
  int madeRow = -1;
  auto* base = static_cast<std::uint8_t*>(target->pixels);
  for (int y = 0; y < h; ++y) {
    // Shown rows 6 and 7 both come from held row 3. If the part starts on an odd row, its first
    // held row is shown only once.
    const int sy = (fromY + y) >> 1;
    if (sy != madeRow) {
      madeRow = sy;
      runs.clear();
      const int br = sy / kBlock, ry = sy - br * kBlock;
      for (int x = 0; x < w;) {
        const int sx = (fromX + x) >> 1, bc = sx / kBlock;
        const Block& block = blocks_[static_cast<size_t>(br * columns_ + bc)];
        const int bw = blockWidth(bc);
        // The block's end in shown columns, counted from the left of the part and cut to its
        // width. It lies beyond x, so the loop moves on by at least one pixel.
        const int shownEnd = std::min(w, ((bc * kBlock + bw) << 1) - fromX);
        if (block.kind != Kind::Empty) {
          const std::uint32_t* row = &block.pixels[static_cast<size_t>(ry * bw)];
          // The start is counted from the block's first shown column, so an odd one tells
          // doubledRow to begin on the second half of a pair.
          doubledRow(&line[static_cast<size_t>(x)], row, fromX + x - 2 * bc * kBlock, shownEnd - x);
        }
        if (!runs.empty() && runs.back().kind == block.kind) {
          // Neighbouring blocks of one kind join into a single run, so fewer and longer calls to
          // putRun follow.
          runs.back().to = shownEnd;
        } else {
          runs.push_back({x, shownEnd, block.kind});
        }
        x = shownEnd;
      }
    }
    auto* dst = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(toY + y) * target->pitch) + toX;
    for (const Run& run : runs) {
      // For a clear block line is not written and may still hold pixels of an earlier row, so
      // these runs must not be drawn.
      if (run.kind == Kind::Empty) continue;
      putRun(dst + run.from, &line[static_cast<size_t>(run.from)], run.to - run.from, run.kind == Kind::Opaque, tint);
    }
  }
}

}  // namespace astro::detail
