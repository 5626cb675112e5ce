// Picture decoding and textures, the scaled-copy cache of the software renderer, and what is
// let go when it goes unused.
#include "platform/render/detail/TextureStore.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstring>
#include <set>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Atlas.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/render/detail/PictureDecoder.h"

namespace astro::detail {

namespace {
constexpr std::uint64_t kUnusedFrames = 120;         // a scaled copy unused this many frames goes
constexpr std::uint64_t kUnusedPictureFrames = 600;  // a picture unused this many frames goes
constexpr std::uint64_t kSweepEvery = 30;            // frames between sweeps
constexpr std::size_t kMaxScaledBytes = 64u << 20;   // scaled copies held at most
constexpr std::uint64_t kSettleFrames = 2;           // sizes changing this often are drawn on the fly
constexpr std::size_t kLargeCopyBytes = 1u << 20;
constexpr std::uint64_t kNever = ~std::uint64_t{0};
constexpr int kLargestScaled = 4096;       // pixels; beyond this a frame is scaled on the fly
constexpr float kStraightDegrees = 0.01f;  // turns smaller than this are drawn straight
constexpr int kHalfSizeUpTo = 1018;        // target heights the half-size art serves (720 x sqrt 2)

std::unique_ptr<TextureStore>& theStore() {
  static std::unique_ptr<TextureStore> store;
  return store;
}

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

glm::ivec2 outputSize(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return {w, h};
}

void reportOnce(const std::string& key, const std::string& message) {
  static std::set<std::string> reported;
  if (reported.insert(key).second) log::error(message);
}

// Large copies let go give their memory back to the system. Their blocks come from the heap,
// which would otherwise keep the pages: every zoom of the camera would leave the run larger by
// the backdrop's old copies.
void giveBack(std::size_t freed) {
#if defined(__GLIBC__)
  if (freed >= kLargeCopyBytes) malloc_trim(0);
#else
  (void)freed;
#endif
}

// The pixel edge nearest a place on the screen. Two pictures meeting at a place get the same edge
// even when their sums round it a hair apart: the tie between two pixels is moved off the half,
// where a view centred on a joint would put it.
int pixelEdge(float v) {
  return static_cast<int>(std::floor(v + 0.5f + 1e-3f));
}

// The store's key of an atlas's picture: its image file, or for a picture made in memory the
// atlas itself.
std::string keyOf(const Atlas& atlas) {
  if (atlas.inMemory()) return fmt::format("memory:{}:{}", atlas.name(), static_cast<const void*>(&atlas));
  return atlas.imagePath().string();
}

// The file decoded for an atlas image at an art scale, and the scale it comes at.
std::pair<std::filesystem::path, float> fileFor(const std::filesystem::path& image, float artScale) {
  if (artScale < 1.0f) {
    if (auto half = Atlas::halfImageOf(image); !half.empty()) return {half, 0.5f};
  }
  return {image, 1.0f};
}
}  // namespace

std::size_t TextureStore::KeyHash::operator()(const Key& k) const noexcept {
  std::size_t h = std::hash<std::uint64_t>()(k.picture);
  for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH, k.flips}) h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

float TextureStore::artScaleFor(glm::ivec2 targetSize) {
#if defined(__EMSCRIPTEN__)
  // The web build ships only the half-size art of the atlases that have it, to keep the
  // download small: every window draws from it.
  (void)targetSize;
  return 0.5f;
#else
  return targetSize.y <= kHalfSizeUpTo ? 0.5f : 1.0f;
#endif
}

TextureStore& TextureStore::of(SDL_Renderer* renderer) {
  auto& store = theStore();
  if (store && store->renderer_ == renderer) {
    float scale = artScaleFor(outputSize(renderer));
    // A window grown past what the half-size art serves, or shrunk below: pictures again.
    if (scale != store->artScale_) {
      store->release(true);
      store->artScale_ = scale;
    }
    return *store;
  }
  if (store) store->release(false);
  store.reset(new TextureStore(renderer, renderer && isSoftware(renderer)));
  return *store;
}

void TextureStore::forgetRenderer(SDL_Renderer* renderer) {
  auto& store = theStore();
  if (store && store->renderer_ == renderer) {
    store->release(true);
    store.reset();
  }
}

TextureStore::TextureStore(SDL_Renderer* renderer, bool software)
    : renderer_(renderer), software_(software), artScale_(renderer ? artScaleFor(outputSize(renderer)) : 1.0f) {}

TextureStore::~TextureStore() {
  release(false);
}

std::uint64_t TextureStore::now() const {
  return Engine::exists() ? static_cast<std::uint64_t>(Engine::current().time().frameCount) : 0;
}

SDL_Surface* TextureStore::directTarget() const {
  if (!software_ || !renderer_) return nullptr;
  SDL_Surface* s = SoftwareTarget::directSurface(renderer_);
  if (!s) {
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) s = SDL_GetWindowSurface(window);
  }
  if (!s || !ScaledPicture::drawable(s)) return nullptr;
  glm::ivec2 size = outputSize(renderer_);
  return s->w == size.x && s->h == size.y ? s : nullptr;
}

TextureStore::Picture* TextureStore::picture(const std::shared_ptr<const Atlas>& atlas) {
  if (!atlas) return nullptr;
  if (atlas->inMemory()) return find(keyOf(*atlas), {}, atlas.get(), &atlas);
  return find(keyOf(*atlas), atlas->imagePath(), atlas.get(), nullptr);
}

TextureStore::Picture* TextureStore::picture(const std::filesystem::path& file) {
  return find(file.string(), file, nullptr, nullptr);
}

TextureStore::Picture* TextureStore::find(const std::string& key, const std::filesystem::path& file, const Atlas* atlas,
                                          const std::shared_ptr<const Atlas>* memory) {
  if (!renderer_) return nullptr;
  std::uint64_t t = now();
  if (t >= lastSweep_ + kSweepEvery || t < lastSweep_) sweep();
  auto it = pictures_.find(key);
  if (it != pictures_.end() && memory && it->second->memory.expired()) {
    // An atlas made at the address of one that is gone.
    drop(it->second->id);
    if (it->second->texture) SDL_DestroyTexture(it->second->texture);
    pictures_.erase(it);
    it = pictures_.end();
  }
  if (it == pictures_.end()) {
    auto made = std::make_unique<Picture>();
    made->id = nextId_++;
    made->file = file;
    if (memory) made->memory = *memory;
    if (atlas) {
      made->linear = atlas->filter() == Atlas::Filter::Linear;
      made->single = atlas->frameCount() == 1;
    }
    it = pictures_.emplace(key, std::move(made)).first;
    if (!load(*it->second)) it->second->failed = true;
  }
  Picture& p = *it->second;
  p.lastUsed = t;
  return p.failed ? nullptr : &p;
}

bool TextureStore::load(Picture& p) {
  // The software renderer keeps an atlas, which stays for the frames still to be drawn, without
  // its clear blocks; it reads the decoded pixels as they are, and makes a texture only for a
  // frame drawn turned or scaled on the fly.
  const bool asBlocks = software_ && !p.single;
  decoder::Decoded decoded;
  std::string error;
  p.scale = 1.0f;
  if (auto memory = p.memory.lock()) {
    decoded.surface.reset(memory->decodeImage());
    if (!decoded.surface) return false;
    if (decoded.surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      decoded.surface.reset(SDL_ConvertSurfaceFormat(decoded.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      if (!decoded.surface) return false;
    }
    if (asBlocks) {
      decoded.blocks = BlockPixels::from(*decoded.surface);
      decoded.surface.reset();
      if (!decoded.blocks) return false;
    }
  } else if (!p.file.empty()) {
    auto [file, scale] = fileFor(p.file, artScale_);
    decoded = decoder::take(file, asBlocks, error);
    if (!decoded.surface && !decoded.blocks) {
      reportOnce("image:" + file.string(), fmt::format("PICTURE {} CANNOT BE READ: {}", file.string(), error));
      return false;
    }
    p.scale = scale;
  } else {
    return false;
  }
  if (decoded.blocks) {
    p.width = decoded.blocks->width();
    p.height = decoded.blocks->height();
    p.blocks = std::move(decoded.blocks);
    return true;
  }
  p.width = decoded.surface->w;
  p.height = decoded.surface->h;
  if (software_) {
    p.pixels = std::move(decoded.surface);
    return true;
  }
  return makeTexture(p, decoded.surface.release());
}

bool TextureStore::makeTexture(Picture& p, SDL_Surface* image) {
  if (software_) {
    // One copy: a streaming texture, whose pixels the scaled copies are read from from now on.
    p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image->w, image->h);
    if (p.texture) SDL_UpdateTexture(p.texture, nullptr, image->pixels, image->pitch);
  } else {
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    p.texture = SDL_CreateTextureFromSurface(renderer_, image);
  }
  SDL_FreeSurface(image);
  if (!p.texture) {
    reportOnce("texture:" + p.file.string(),
               fmt::format("PICTURE {} HAS NO TEXTURE: {}", p.file.string(), SDL_GetError()));
    return false;
  }
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(p.texture, p.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return true;
}

bool TextureStore::ensureTexture(Picture& p) {
  if (p.texture) return true;
  // A one-frame picture asked for again after it kept only its copy (zoomed, or drawn turned):
  // read once more, until its next copy.
  if (!p.pixels && !load(p)) return false;
  return p.texture || (p.pixels && makeTexture(p, p.pixels.release()));
}

const ScaledPicture* TextureStore::scaled(Picture& p, const SDL_Rect& frame, int w, int h, bool flipX, bool flipY,
                                          bool& stretched) {
  stretched = false;
  Key key{p.id, frame.x, frame.y, frame.w, frame.h, w, h, (flipX ? 1 : 0) | (flipY ? 2 : 0)};
  std::uint64_t t = now();
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = t;
    return it->second.copy.get();
  }
  // A frame asked for at another size than a frame or two ago is being zoomed or animated:
  // drawn on the fly until its size settles, rather than scaled anew every frame. (Sizes a
  // pixel apart are the rounding of tiles and of pictures at their place.)
  Key last = key;
  last.outW = last.outH = 0;
  Recent& recent = recent_[last];
  if (recent.w == 0 || std::abs(recent.w - w) > 1 || std::abs(recent.h - h) > 1) {
    bool changing = recent.w != 0 && recent.asked + kSettleFrames >= t;
    recent = {w, h, changing ? t : kNever, t, recent.madeW, recent.madeH};
  }
  recent.asked = t;
  // The last copy made, shown stretched, which needs neither the picture's pixels nor a texture.
  auto lastCopyStretched = [&](bool onlyNear) -> const ScaledPicture* {
    Key made = key;
    made.outW = recent.madeW;
    made.outH = recent.madeH;
    auto near = [](int held, int wanted) { return held * 4 >= wanted * 3 && held * 3 <= wanted * 4; };
    bool shows = recent.madeW > 0 && (!onlyNear || (near(recent.madeW, w) && near(recent.madeH, h)));
    auto it = shows ? scaled_.find(made) : scaled_.end();
    if (it == scaled_.end()) return nullptr;
    it->second.lastUsed = t;
    stretched = true;
    return it->second.copy.get();
  };
  // Zooming: the last copy stretched while it is near the size asked. Past that a copy at this
  // size is made, as it would look blocky or grainy stretched far; a frame shown at two sizes at
  // once (an icon in two panels) so gets a copy at each.
  if (recent.changed == t) {
    if (const ScaledPicture* shown = lastCopyStretched(true)) return shown;
  }
  if (!p.pixels && !p.blocks && !p.texture) {
    // A picture that kept only its copy (a backdrop's layer) is read again in the background:
    // its last copy shows stretched until the picture is there, so neither a zoom nor its end
    // waits, and the picture is held only while its new copy is made.
    if (!p.file.empty()) {
      const auto file = fileFor(p.file, artScale_).first;
      if (!decoder::ready(file)) {
        if (const ScaledPicture* shown = lastCopyStretched(false)) {
          decoder::request(file);
          return shown;
        }
      }
    }
    if (!load(p)) return nullptr;
  }
  const float rect[4] = {static_cast<float>(frame.x) * p.scale, static_cast<float>(frame.y) * p.scale,
                         static_cast<float>(frame.w) * p.scale, static_cast<float>(frame.h) * p.scale};
  SourcePixels source;
  std::vector<std::uint32_t> part;  // an atlas's frame, out of its blocks
  bool locked = false;
  if (p.blocks) {
    int reads[4];
    ScaledPicture::reads(rect, p.width, p.height, reads);
    part.resize(static_cast<std::size_t>(reads[2]) * static_cast<std::size_t>(reads[3]));
    p.blocks->copy(reads[0], reads[1], reads[2], reads[3], part.data(), reads[2] * 4);
    source = {reinterpret_cast<const std::uint8_t*>(part.data()), reads[2] * 4, p.width, p.height, reads[0], reads[1]};
  } else if (p.pixels) {
    source = {static_cast<const std::uint8_t*>(p.pixels->pixels), p.pixels->pitch, p.width, p.height};
  } else {
    void* pixels = nullptr;
    int pitch = 0;
    if (!p.texture || SDL_LockTexture(p.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    locked = true;
    source = {static_cast<const std::uint8_t*>(pixels), pitch, p.width, p.height};
  }
  // Pictures enlarged two times or more (soft backdrops drawn at a low resolution) lose
  // nothing when held at half the size and doubled.
  bool enlarged = !p.linear && static_cast<float>(w) >= 2.0f * rect[2] && static_cast<float>(h) >= 2.0f * rect[3];
  // Copies of this frame at other sizes go before the new one is made. A large picture keeps one
  // size: the one it had before a zoom goes first, so the two are never held together. Others
  // keep the sizes drawn this frame or the last (tiles a pixel apart at their places), not every
  // size a zoom went through.
  auto large = [](int cw, int ch) {
    return static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch) * 4 >= kLargeCopyBytes;
  };
  const bool makingLarge = large(w, h);
  std::size_t freed = 0;
  std::erase_if(scaled_, [&](const auto& e) {
    Key other = e.first;
    other.outW = other.outH = 0;
    if (other != last) return false;
    bool stale = (makingLarge && large(e.first.outW, e.first.outH)) || e.second.lastUsed + 1 < t;
    if (stale) freed += e.second.copy->bytes();
    return stale;
  });
  scaledBytes_ -= freed;
  giveBack(freed);
  auto copy = enlarged ? ScaledPicture::makeDoubled(source, rect, w, h, false, flipX, flipY)
                       : ScaledPicture::make(source, rect, w, h, p.linear, flipX, flipY);
  if (locked) SDL_UnlockTexture(p.texture);
  if (!copy) return nullptr;
  if (p.single) {
    // A backdrop or a screen's picture: the copy at the window's scale is all it needs.
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
    p.pixels.reset();
  }
  recent.madeW = w;
  recent.madeH = h;
  scaledBytes_ += copy->bytes();
  Scaled& entry = scaled_[key];
  entry.copy = std::move(copy);
  entry.lastUsed = t;
  if (scaledBytes_ > kMaxScaledBytes) sweepScaled(true);
  return scaled_[key].copy.get();
}

void TextureStore::draw(Picture& p, const SDL_Rect& frame, const FramePart& part, const SDL_FRect& dst, bool flipX,
                        bool flipY, float angle, const Color& color) {
  if (color.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
  const bool straight = std::fabs(angle) < kStraightDegrees;
  SDL_Surface* target = straight ? directTarget() : nullptr;
  if (target) {
    // Pixel-for-pixel copy of the frame scaled once to its screen size. The size is rounded
    // apart from the place, so a picture moving by parts of a pixel keeps one copy (tiles come
    // with whole-pixel edges, so neighbours still meet without seams).
    int x0 = pixelEdge(dst.x), y0 = pixelEdge(dst.y);
    int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
    if (dw <= 0 || dh <= 0) return;
    float su = part.u1 - part.u0, sv = part.v1 - part.v0;
    if (su <= 0.0f || sv <= 0.0f) return;
    int w = su >= 0.9999f ? dw : static_cast<int>(std::lround(dst.w / su));
    int h = sv >= 0.9999f ? dh : static_cast<int>(std::lround(dst.h / sv));
    if (w > 0 && h > 0 && w <= kLargestScaled && h <= kLargestScaled) {
      bool stretched = false;
      if (const ScaledPicture* s = scaled(p, frame, w, h, flipX, flipY, stretched)) {
        float ua = flipX ? 1.0f - part.u1 : part.u0;
        float va = flipY ? 1.0f - part.v1 : part.v0;
        int sx = static_cast<int>(std::lround(ua * static_cast<float>(w)));
        int sy = static_cast<int>(std::lround(va * static_cast<float>(h)));
        int cw = std::min(dw, w - sx), ch = std::min(dh, h - sy);
        // A whole picture ends where the next one beside it starts: its far edges are rounded
        // from the place too, so copies side by side (backdrop layers, tiles) neither overlap
        // nor leave a pixel's gap at any zoom. A picture one pixel short repeats its last column
        // or row; one pixel long leaves it out.
        int padX = 0, padY = 0;
        if (su >= 0.9999f && sx == 0) {
          const int edge = pixelEdge(dst.x + dst.w) - x0;
          padX = std::clamp(edge - cw, -1, 1);
          if (padX < 0) cw += padX;
        }
        if (sv >= 0.9999f && sy == 0) {
          const int edge = pixelEdge(dst.y + dst.h) - y0;
          padY = std::clamp(edge - ch, -1, 1);
          if (padY < 0) ch += padY;
        }
        if (SDL_RenderIsClipEnabled(renderer_)) {
          padX = padY = 0;
          // A scrolling list's window: nothing of the copy outside it.
          SDL_Rect clip{};
          SDL_RenderGetClipRect(renderer_, &clip);
          const int left = std::max(x0, clip.x), top = std::max(y0, clip.y);
          const int right = std::min(x0 + cw, clip.x + clip.w), bottom = std::min(y0 + ch, clip.y + clip.h);
          if (right <= left || bottom <= top) return;
          sx += left - x0;
          sy += top - y0;
          cw = right - left;
          ch = bottom - top;
          x0 = left;
          y0 = top;
        }
        SDL_RenderFlush(renderer_);  // what SDL has queued goes under this
        const Modulation mod{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
        auto copyPart = [&](int fromX, int fromY, int pw, int ph, int toX, int toY) {
          if (stretched) {
            s->drawStretched(target, fromX, fromY, pw, ph, toX, toY, w, h, mod);
          } else {
            s->draw(target, fromX, fromY, pw, ph, toX, toY, mod);
          }
        };
        copyPart(sx, sy, cw, ch, x0, y0);
        if (padX > 0 && cw > 0) copyPart(sx + cw - 1, sy, 1, ch, x0 + cw, y0);
        if (padY > 0 && ch > 0) copyPart(sx, sy + ch - 1, cw, 1, x0, y0 + ch);
        return;
      }
    }
  }
  // On the fly: the picture's texture, or for an atlas kept in blocks, a texture of the frame.
  SDL_Texture* texture = nullptr;
  int originX = 0, originY = 0, limitX = p.width, limitY = p.height;
  if (p.blocks) {
    const FrameTexture* t = frameTexture(p, frame);
    if (!t) return;
    texture = t->texture;
    originX = t->x;
    originY = t->y;
    SDL_QueryTexture(texture, nullptr, nullptr, &limitX, &limitY);
    limitX += originX;
    limitY += originY;
  } else {
    if (!ensureTexture(p)) return;
    texture = p.texture;
  }
  auto px = [&](float v, int lo, int hi) { return std::clamp(static_cast<int>(std::lround(v * p.scale)), lo, hi); };
  const float fx = static_cast<float>(frame.x), fy = static_cast<float>(frame.y);
  const float fw = static_cast<float>(frame.w), fh = static_cast<float>(frame.h);
  int sx0 = px(fx + part.u0 * fw, originX, limitX), sx1 = px(fx + part.u1 * fw, originX, limitX);
  int sy0 = px(fy + part.v0 * fh, originY, limitY), sy1 = px(fy + part.v1 * fh, originY, limitY);
  if (sx1 <= sx0 || sy1 <= sy0) return;
  SDL_Rect from{sx0 - originX, sy0 - originY, sx1 - sx0, sy1 - sy0};
  SDL_SetTextureColorMod(texture, toByte(color.r), toByte(color.g), toByte(color.b));
  SDL_SetTextureAlphaMod(texture, toByte(color.a));
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // Straight pictures on whole pixels, each edge rounded on its own, so neighbours meet edge to
  // edge here too.
  SDL_FRect to = dst;
  if (straight) {
    to.x = static_cast<float>(pixelEdge(dst.x));
    to.y = static_cast<float>(pixelEdge(dst.y));
    to.w = static_cast<float>(pixelEdge(dst.x + dst.w)) - to.x;
    to.h = static_cast<float>(pixelEdge(dst.y + dst.h)) - to.y;
    if (to.w <= 0.0f || to.h <= 0.0f) return;
  }
  SDL_RenderCopyExF(renderer_, texture, &from, &to, straight ? 0.0 : angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

const TextureStore::FrameTexture* TextureStore::frameTexture(Picture& p, const SDL_Rect& frame) {
  const Key key{p.id, frame.x, frame.y, frame.w, frame.h, 0, 0, 0};
  const std::uint64_t t = now();
  if (auto it = frameTextures_.find(key); it != frameTextures_.end()) {
    it->second.lastUsed = t;
    return &it->second;
  }
  auto edge = [&](int v, int limit, bool up) {
    float at = static_cast<float>(v) * p.scale;
    return std::clamp(static_cast<int>(up ? std::ceil(at) : std::floor(at)), 0, limit);
  };
  const int x0 = edge(frame.x, p.width, false), x1 = std::max(x0, edge(frame.x + frame.w, p.width, true));
  const int y0 = edge(frame.y, p.height, false), y1 = std::max(y0, edge(frame.y + frame.h, p.height, true));
  if (x1 <= x0 || y1 <= y0) return nullptr;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0));
  p.blocks->copy(x0, y0, x1 - x0, y1 - y0, pixels.data(), (x1 - x0) * 4);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, x1 - x0, y1 - y0);
  if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.data(), (x1 - x0) * 4) != 0) {
    reportOnce("texture:" + p.file.string(),
               fmt::format("PICTURE {} HAS NO TEXTURE: {}", p.file.string(), SDL_GetError()));
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, p.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return &(frameTextures_[key] = FrameTexture{texture, x0, y0, t});
}

SDL_Texture* TextureStore::streaming(int w, int h) {
  if (streaming_ && streamingW_ == w && streamingH_ == h) return streaming_;
  if (streaming_) SDL_DestroyTexture(streaming_);
  streaming_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  streamingW_ = w;
  streamingH_ = h;
  return streaming_;
}

void TextureStore::drop(std::uint64_t pictureId) {
  std::erase_if(recent_, [&](const auto& r) { return r.first.picture == pictureId; });
  std::erase_if(frameTextures_, [&](const auto& f) {
    if (f.first.picture != pictureId) return false;
    SDL_DestroyTexture(f.second.texture);
    return true;
  });
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (it->first.picture == pictureId) {
      scaledBytes_ -= it->second.copy->bytes();
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureStore::sweepScaled(bool overBudget) {
  // Drop what went unused; when still over budget, the least recently used half.
  std::uint64_t t = now();
  std::uint64_t oldest = t > kUnusedFrames ? t - kUnusedFrames : 0;
  if (overBudget && !scaled_.empty()) {
    std::vector<std::uint64_t> uses;
    for (const auto& [key, e] : scaled_) uses.push_back(e.lastUsed);
    std::sort(uses.begin(), uses.end());
    oldest = std::max(oldest, uses[uses.size() / 2]);
  }
  std::size_t freed = 0;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    bool old = it->second.lastUsed < oldest || (overBudget && it->second.lastUsed <= oldest && it->second.lastUsed < t);
    if (old) {
      freed += it->second.copy->bytes();
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  scaledBytes_ -= freed;
  giveBack(freed);
  std::erase_if(frameTextures_, [&](const auto& f) {
    if (f.second.lastUsed + kUnusedFrames >= t && f.second.lastUsed <= t) return false;
    SDL_DestroyTexture(f.second.texture);
    return true;
  });
}

void TextureStore::sweep() {
  std::uint64_t t = now();
  lastSweep_ = t;
  sweepScaled(scaledBytes_ > kMaxScaledBytes);
  std::erase_if(recent_, [&](const auto& r) { return r.second.asked + kUnusedFrames < t; });
  std::uint64_t oldest = t > kUnusedPictureFrames ? t - kUnusedPictureFrames : 0;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    Picture& p = *it->second;
    bool gone = (!p.file.empty() || !p.memory.expired()) ? p.lastUsed < oldest : true;
    if (p.lastUsed > t) gone = true;  // a new run of the engine's clock
    if (gone) {
      drop(p.id);
      if (p.texture) SDL_DestroyTexture(p.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureStore::release(bool rendererAlive) {
  scaled_.clear();
  recent_.clear();
  scaledBytes_ = 0;
  if (rendererAlive) {
    for (auto& [key, p] : pictures_) {
      if (p->texture) SDL_DestroyTexture(p->texture);
    }
    for (auto& [key, f] : frameTextures_) SDL_DestroyTexture(f.texture);
    if (streaming_) SDL_DestroyTexture(streaming_);
  }
  frameTextures_.clear();
  pictures_.clear();
  streaming_ = nullptr;
  streamingW_ = streamingH_ = 0;
}

void prefetchPicture(const Atlas& atlas) {
  if (atlas.inMemory() || atlas.imagePath().empty() || !Engine::exists()) return;
  Engine& engine = Engine::current();
  // Headless runs without a render target draw nothing: nothing to read ahead.
  if (engine.headless() && !engine.renderer()) return;
  auto& store = theStore();
  if (store && store->renderer() == engine.renderer() && store->holds(atlas.imagePath())) return;
  glm::ivec2 size = engine.renderer() ? outputSize(engine.renderer()) : engine.viewSize();
  // An atlas of many frames is read into blocks, as the software renderer keeps it (the window
  // that tells which renderer draws may not be made yet); another renderer has it made whole.
  decoder::request(fileFor(atlas.imagePath(), TextureStore::artScaleFor(size)).first, atlas.frameCount() != 1);
}

bool TextureStore::opaqueCopy(const Atlas& atlas, const SDL_Rect& frame) const {
  if (!software_) return false;
  auto it = pictures_.find(keyOf(atlas));
  if (it == pictures_.end()) return false;
  const std::uint64_t id = it->second->id;
  for (const auto& [key, entry] : scaled_) {
    if (key.picture == id && key.x == frame.x && key.y == frame.y && key.w == frame.w && key.h == frame.h &&
        entry.copy->opaque()) {
      return true;
    }
  }
  return false;
}

bool TextureStore::holds(const std::filesystem::path& file) const {
  return pictures_.count(file.string()) != 0;
}

}  // namespace astro::detail
