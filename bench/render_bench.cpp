// A level's worth of drawing in the software renderer at 1280 x 720: a 200 x 30 tile layer, 300
// sprites, a scrolling backdrop, 10 point lights under a global light, about 200 particles and a
// head-up display, with the camera running along the level.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/render/TilemapRenderer.h"

using namespace astro;

namespace {

// A synthetic level is drawn into a software target, with its art generated in code so that no
// picture file is needed. The art goes into one atlas, buildLevel places everything that uses it,
// and a behaviour moves the camera so that the visible part keeps changing. Fixed random seeds
// make the art and the layout repeat from run to run. Frames drawn before the timed loop bring the
// scene to a steady load.
constexpr int kColumns = 200, kRows = 30;
constexpr float kFrame = 1.0f / 60.0f;

// Art drawn in code: 64-pixel tiles, 128-pixel sprites with soft edges, a backdrop.
std::shared_ptr<const Atlas> makeArt() {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 1024, 512, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<std::uint32_t*>(image->pixels);
  // The surface gives its row length in bytes; dividing by 4 turns it into pixels, the unit of the
  // indexing below.
  const int pitch = image->pitch / 4;
  std::mt19937 rng(7);
  std::vector<AtlasFrame> frames;
  for (int t = 0; t < 8; ++t) {  // tiles: opaque
    int ox = t * 64;
    for (int y = 0; y < 64; ++y) {
      // The mask caps each colour channel at 0x7F and the last term lifts it to at least 0x20, so
      // tiles are dark but never black.
      for (int x = 0; x < 64; ++x) px[y * pitch + ox + x] = 0xFF000000u | (rng() & 0x7F7F7Fu) | 0x202020u;
    }
    frames.push_back({std::to_string(t), ox, 0, 64, 64, {0.5f, 0.5f}});
  }
  for (int s = 0; s < 4; ++s) {  // sprites: round, transparent outside
    int ox = s * 128, oy = 64;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        int dx = x - 64, dy = y - 64;
        // The radius of 60 in a 128-pixel cell leaves at least 4 clear pixels on every side.
        bool inside = dx * dx + dy * dy < 60 * 60;
        // The shift picks the channel raised from 0x80 to 0xC0: blue, green and red for sprites 0
        // to 2. For sprite 3, 24 % 24 is 0, so it is blue again.
        px[(oy + y) * pitch + ox + x] = inside ? 0xFF000000u | (0x40u << (8 * s % 24)) | 0x808080u : 0;
      }
    }
    frames.push_back({"sprite" + std::to_string(s), ox, oy, 128, 128, {0.5f, 0.0f}});
  }
  // The backdrop fills the atlas's lower right quarter, clear of the tiles (rows 0 to 63) and the
  // sprites (rows 64 to 191).
  for (int y = 0; y < 256; ++y) {  // backdrop: opaque stars on dark blue
    for (int x = 0; x < 512; ++x) px[(256 + y) * pitch + 512 + x] = (rng() % 97 == 0) ? 0xFFFFFFFFu : 0xFF0A0C30u;
  }
  frames.push_back({"fundo", 512, 256, 512, 256, {0.5f, 0.5f}});
  auto atlas = Atlas::fromSurface("bench-art", image, std::move(frames), 64.0f);
  SDL_FreeSurface(image);
  return atlas;
}

// Runs the camera along the level and back, and keeps the backdrop on the view.
class Percurso : public Behaviour {
 public:
  // Must be set before the first update, to an object that has a SpriteRenderer.
  GameObject* fundo = nullptr;
  float direcao = 1.0f;
  void update() override {
    glm::vec3 p = transform().position();
    p.x += 8.0f * direcao * deltaTime();
    // The turn relies on even frame times: the step back must be as long as the one that crossed
    // the limit, or the direction flips again. At 60 frames a second, 187.9 becomes 188.03, turns,
    // and returns to 187.9.
    if (p.x > kColumns - 12.0f || p.x < 12.0f) direcao = -direcao;
    transform().setPosition(p);
    fundo->transform().setPosition({p.x, p.y, 5});
    // The texture moves 1/40 of its width per unit, so x = 20 gives an offset of 0.5.
    fundo->getComponent<SpriteRenderer>()->material().setTextureOffset("_MainTex", {p.x / 40.0f, 0});
  }
};

// Lives, stars, a label and the on-screen buttons, drawn after the world like the interface.
class Hud : public SceneSystem {
 public:
  explicit Hud(Scene& scene) : scene_(scene) {}
  // SDL destroys a renderer's textures along with it, so they are freed here only while the engine
  // still has the renderer that made them.
  ~Hud() override {
    if (icon_ && scene_.engine().renderer() == owner_) SDL_DestroyTexture(icon_);
    if (label_ && scene_.engine().renderer() == owner_) SDL_DestroyTexture(label_);
  }
  int order() const override { return 100; }
  void render() override {
    SDL_Renderer* r = scene_.engine().renderer();
    // Textures need a renderer, so they are made at the first draw instead of in the constructor.
    if (!icon_) make(r);
    for (int i = 0; i < 4; ++i) {
      SDL_Rect d{20 + i * 56, 20, 48, 48};
      SDL_RenderCopy(r, icon_, nullptr, &d);
    }
    SDL_Rect text{1000, 24, 240, 40};
    SDL_RenderCopy(r, label_, nullptr, &text);
    for (int i = 0; i < 4; ++i) {
      // The buttons sit in two pairs, at x = 40 and 190 on the left and 880 and 1070 on the right.
      SDL_Rect b{i < 2 ? 40 + i * 150 : 880 + (i - 2) * 190, 560, 120, 120};
      SDL_SetTextureAlphaMod(icon_, 128);
      SDL_RenderCopy(r, icon_, nullptr, &b);
      // The alpha setting stays with the texture; without this reset the next frame's top icons
      // would be drawn half transparent too.
      SDL_SetTextureAlphaMod(icon_, 255);
    }
  }

 private:
  void make(SDL_Renderer* r) {
    owner_ = r;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xC0FFD040u);
    icon_ = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(icon_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    s = SDL_CreateRGBSurfaceWithFormat(0, 240, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x00000000u);
    // A white bar stands in for text; the clear border around it is still part of the blended
    // copy.
    SDL_Rect glyphs{0, 8, 200, 24};
    SDL_FillRect(s, &glyphs, 0xFFFFFFFFu);
    label_ = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(label_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  Scene& scene_;
  SDL_Renderer* owner_ = nullptr;
  SDL_Texture* icon_ = nullptr;
  SDL_Texture* label_ = nullptr;
};

// Both variants get identical objects, because the tile loop draws nothing from the random
// generator. An extra random call would shift every value after it.
void buildLevel(Scene& scene, const std::shared_ptr<const Atlas>& art, bool fullLayer) {
  std::mt19937 rng(42);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };

  GameObject& layer = scene.createObject("chao");
  layer.transform().setPosition({0, kRows, 0});
  auto& map = layer.addComponent<Tilemap>(kColumns, kRows, art);
  layer.addComponent<TilemapRenderer>();
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      // Rows 26 to 29 are solid ground. Row 22 has platforms 5 columns long in every 11 and row 19
      // has 4 in every 13, while walls rise from the ground to row 22 at every 25th column.
      bool ground = y >= kRows - 4;
      bool platform = (y == kRows - 8 && x % 11 < 5) || (y == kRows - 11 && (x + 5) % 13 < 4);
      bool wall = x % 25 == 0 && y >= kRows - 8;
      if (fullLayer || ground || platform || wall) map.setTile(x, y, (x * 7 + y * 3) % 8);
    }
  }

  GameObject& fundo = scene.createObject("fundo");
  // At 64 pixels per unit the picture is 8 by 4 units, which the scale of 2.8 below makes 22.4 by
  // 11.2.
  auto& backdrop = fundo.addComponent<SpriteRenderer>(Sprite::find(art, "fundo"));
  backdrop.setSortingLayerName("Background");
  fundo.transform().setLocalScale({2.8f, 2.8f, 1});  // a little more than the 19.6 x 11 view

  for (int i = 0; i < 300; ++i) {
    GameObject& o = scene.createObject("objeto");
    o.transform().setPosition({uniform(2, kColumns - 2), uniform(4, 13), 0});
    float size = uniform(0.6f, 1.0f);
    // A negative width mirrors every third sprite, and every twentieth is also rotated, so those
    // drawing paths get their share of the work.
    o.transform().setLocalScale({i % 3 == 0 ? -size : size, size, 1});
    if (i % 20 == 0) o.transform().setEulerAngles({0, 0, uniform(-40, 40)});
    o.addComponent<SpriteRenderer>(Sprite::find(art, "sprite" + std::to_string(i % 4))).sortingOrder = i % 3;
  }

  GameObject& cam = scene.createObject("Main Camera");
  cam.transform().setPosition({12, 7, -10});
  cam.addComponent<Camera>().orthographicSize = 5.5f;
  cam.addComponent<Percurso>().fundo = &fundo;

  GameObject& sol = scene.createObject("luzGlobal");
  auto& global = sol.addComponent<Light2D>();
  global.type = Light2D::Type::Global;
  global.intensity = 0.9f;
  for (int i = 0; i < 10; ++i) {
    GameObject& o = scene.createObject("luz");
    // Lights stand at x = 10, 29 and so on to 181, nearly one view width apart, so few are in view
    // at once.
    o.transform().setPosition({10.0f + i * 19.0f, 7.0f, 0});
    auto& l = o.addComponent<Light2D>();
    l.color = {1.0f, 0.8f, 0.5f, 1};
    l.intensity = 0.8f;
    l.radius = 3.5f;
  }
  for (int i = 0; i < 4; ++i) {
    GameObject& o = scene.createObject("fumaca", &cam);
    // The emitters are the camera's children: the local depth of 10 cancels its -10. Four of them
    // at 50 particles a second, each living about 1 s, keep some 200 alive.
    o.transform().setLocalPosition({-6.0f + i * 4.0f, -2.0f, 10});
    auto& p = o.addComponent<ParticleSystem>();
    p.rateOverTime = 50;
    p.startLifetime = {0.8f, 1.2f};
    p.startSpeed = {1, 3};
    p.startSize = {0.08f, 0.2f};
    p.startColor = {1, 0.9f, 0.4f, 1};
    p.endColor = {1, 0.2f, 0.1f, 0};
    p.gravityModifier = 0.3f;
  }
  scene.system<Hud>();
}

void BM_RenderFrameSoftware(benchmark::State& state) {
  log::setConsole(false);
  Engine engine;
  engine.setHeadless(true);
  SoftwareTarget target(1280, 720);
  target.attach(engine);
  auto art = makeArt();
  engine.loadSceneNow("Fase_bench", [&](Scene& s) { buildLevel(s, art, state.range(0) == 1); });
  // Two seconds of frames outlast the longest particle life of 1.2 s, so births and deaths balance
  // before timing.
  for (int i = 0; i < 120; ++i) target.drawFrame(engine, kFrame);  // particles fill up, caches warm
  for (auto _ : state) target.drawFrame(engine, kFrame);
  const RenderStats& stats = engine.scene().system<RenderSystem>().stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["tiles"] = stats.tiles;
  state.counters["sprites"] = stats.drawn;
  state.counters["particles"] = stats.particles;
  state.counters["lights"] = stats.lights;
  // Replaces the level while the target still exists, so the Hud can free its textures. The target
  // is declared after the engine and is therefore destroyed first. The stats reference belongs to
  // the old scene and must be read before this.
  engine.loadSceneNow("vazia", [](Scene&) {});
  log::setConsole(true);
}

}  // namespace

// 0: a level's tile layer (ground, platforms, walls); 1: every cell of the layer filled.
BENCHMARK(BM_RenderFrameSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
