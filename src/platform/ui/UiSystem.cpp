// Layout, pointer events, navigation and drawing of a scene's canvases.
#include "platform/ui/UiSystem.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/base/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pressable.h"
#include "platform/engine/Scene.h"
#include "platform/render/Atlas.h"
#include "platform/render/Pictures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace astro {

namespace {

constexpr float kSidewaysWeight = 2.0f;  // arrow navigation: a unit sideways costs two ahead

/// The first object from start up through its parents with a live component implementing T.
template <class T>
GameObject* findHandlerObject(GameObject* start) {
  // Starting at the object hit and climbing lets a press on a child picture or label reach the
  // button that holds it. The nearest match wins, and a disabled component doesn't count, so the
  // search goes on past it.
  for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    for (const auto& c : o->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return o;
    }
  }
  return nullptr;
}

/// Calls fn on every live component of the object implementing T.
template <class T>
void sendTo(GameObject* object, const std::function<void(T&)>& fn) {
  if (!object) return;
  // The targets are gathered before the first call, because a handler may add components to this
  // object and that would upset a loop over its component list.
  std::vector<T*> targets;
  for (const auto& c : object->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) targets.push_back(t);
  }
  for (T* t : targets) fn(*t);
}

bool isUnder(const GameObject& o, const GameObject& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

bool isOrUnderCanvasChild(const GameObject& o) {
  // Starts at the parent, so a canvas doesn't count as being under itself.
  for (const Transform* p = o.transform().parent(); p; p = p->parent()) {
    if (p->gameObject().getComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

UiSystem::~UiSystem() = default;

// Hands out the cache itself, so a call after a component change refills the same vector in place.
// The list is unfiltered: callers check for destroyed or inactive components themselves, since
// hiding an object need not change the version.
template <class T>
const std::vector<T*>& UiSystem::allOf(Found<T>& found) {
  if (found.version != scene_.componentsVersion()) {
    found.version = scene_.componentsVersion();
    found.all.clear();
    for (const auto& o : scene_.objects()) {
      for (T* t : o->getComponents<T>()) found.all.push_back(t);
    }
  }
  return found.all;
}

std::vector<Canvas*> UiSystem::canvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : allOf(canvasesFound_)) {
    // A canvas nested in another is left out because the walk over the outer canvas already
    // reaches it; listing it as well would lay it out and draw it twice.
    if (!c->destroyed() && c->isActiveAndEnabled() && !isOrUnderCanvasChild(c->gameObject())) out.push_back(c);
  }
  // Lower orders come first and are drawn underneath. Being stable, the sort leaves canvases of
  // equal order in scene order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

glm::vec2 UiSystem::pixelToWorld(glm::vec2 pixel) const {
  // The flip is its own inverse, which is why worldToPixel can call it too: in a view 720 high, y
  // 100 becomes 620, and 620 becomes 100 again.
  return {pixel.x, static_cast<float>(scene_.engine().viewSize().y) - pixel.y};
}

void UiSystem::updateLayout() {
  layOut(canvases());
}

void UiSystem::layOut(const std::vector<Canvas*>& canvases) {
  // Works from the parent down, since a child's rectangle depends on its parent's. A grid is
  // applied after its own rectangle is reflowed and before its children are visited. An inactive
  // object ends the walk for everything below it.
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (!o.activeSelf()) return;
    if (auto* rt = o.getComponent<RectTransform>()) rt->reflow();
    if (auto* grid = o.getComponent<GridLayoutGroup>(); grid && grid->enabled()) grid->apply();
    for (Transform* child : o.transform().children()) visit(child->gameObject());
  };
  for (Canvas* c : canvases) {
    c->refresh();
    visit(c->gameObject());
  }
}

void UiSystem::buildDrawList(const std::vector<Canvas*>& canvases) {
  drawList_.clear();
  // Depth first with the parent before its children, so the list runs from the bottommost graphic
  // to the topmost. The clip is passed by value: narrowing it for one branch leaves the siblings'
  // clip alone.
  std::function<void(GameObject&, Canvas*, bool, Rect)> visit = [&](GameObject& o, Canvas* canvas, bool clipped,
                                                                    Rect clip) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (const auto& c : o.components()) {
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
        drawList_.push_back({g, canvas, clipped, clip});
      }
    }
    // A mask clips its children, not its own graphic.
    if (auto* mask = o.getComponent<RectMask>(); mask && mask->enabled()) {
      if (auto* rt = o.getComponent<RectTransform>()) {
        Rect r = rt->worldRect();
        if (clipped) {
          // Nested masks intersect. Along one axis, a clip of 0 to 100 and a mask of 80 to 200
          // leave 80 to 100. When they don't meet, as with 150 to 200, hi is raised to lo, giving
          // a width of 0 and not a negative one.
          glm::vec2 lo = glm::max(r.min(), clip.min()), hi = glm::max(lo, glm::min(r.max(), clip.max()));
          r = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        clipped = true;
        clip = r;
      }
    }
    for (Transform* child : o.transform().children()) visit(child->gameObject(), canvas, clipped, clip);
  };
  for (Canvas* c : canvases) visit(c->gameObject(), c, false, Rect{});
}

Graphic* UiSystem::raycast(glm::vec2 world) {
  // Laying out may show or hide parts of a canvas, not add or remove canvases.
  const std::vector<Canvas*> shown = canvases();
  // Laid out again on each call, so a pointer event sees what the handlers of an earlier event in
  // the same frame moved, showed or hid.
  layOut(shown);
  buildDrawList(shown);
  // Walks the draw list backwards, so the graphic drawn last, on top, is tested first. One that
  // isn't a raycast target lets the pointer through to whatever lies beneath.
  for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
    if (!it->canvas->blocksRaycasts || !it->graphic->raycastTarget) continue;
    if (it->clipped && !it->clip.contains(world)) continue;
    RectTransform* rt = it->graphic->rectTransform();
    if (rt && rt->containsWorldPoint(world)) return it->graphic;
  }
  return nullptr;
}

void UiSystem::beginFrame() {
  Input& input = scene_.engine().input();
  // Needed even in a frame without pointer events: navigation compares the rectangles set here.
  updateLayout();
  for (const PointerEvent& e : input.pointerEvents()) handlePointer(e);
  handleNavigation(input);
  // The on-screen controls may have changed the virtual source: this frame should see it.
  input.refresh();
}

void UiSystem::handlePointer(const PointerEvent& event) {
  glm::vec2 world = pixelToWorld(event.pixel);
  PointerState& p = pointers_[event.pointer];
  // Built before p.last moves on, so the last field is the distance travelled since this pointer's
  // previous event. The press position is still the old one here, and a Down event corrects it
  // below.
  UiPointer info{event.pointer, world, p.pressPosition, world - p.last};
  p.last = world;
  Graphic* hit = raycast(world);
  GameObject* hitObject = hit ? &hit->gameObject() : nullptr;

  GameObject* hover = event.kind == PointerEvent::Kind::Up && event.pointer != 0
                          ? nullptr  // a lifted finger hovers nothing
                          : findHandlerObject<PointerEnterHandler>(hitObject);
  // Exit goes to the old object before Enter goes to the new one. Moving between two children of
  // the same handler object changes nothing, as both resolve to that object.
  if (hover != p.hover.get()) {
    sendTo<PointerExitHandler>(p.hover.get(), [&](PointerExitHandler& h) { h.onPointerExit(info); });
    sendTo<PointerEnterHandler>(hover, [&](PointerEnterHandler& h) { h.onPointerEnter(info); });
    p.hover = hover;
  }

  switch (event.kind) {
    case PointerEvent::Kind::Down: {
      p.down = true;
      p.dragging = false;
      p.eligibleForClick = true;
      p.pressPosition = world;
      info.pressPosition = world;
      // A down handler anywhere up the chain is preferred to a click handler, even a nearer one;
      // the click handler is the fallback for objects that take clicks alone.
      GameObject* press = findHandlerObject<PointerDownHandler>(hitObject);
      if (!press) press = findHandlerObject<PointerClickHandler>(hitObject);
      p.press = press;
      // Looked up separately from the press, so a button inside a draggable list can be the
      // pressed object while the list is the one to drag.
      p.drag = findHandlerObject<DragHandler>(hitObject);
      sendTo<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(info); });
      break;
    }
    case PointerEvent::Kind::Move: {
      if (!p.down) break;
      // Measured from the press position and not from the last event, so slow movement adds up,
      // while a small tremble stays a click.
      if (p.drag && !p.dragging && glm::length(world - p.pressPosition) >= kDragThresholdPixels) {
        p.dragging = true;
        sendTo<BeginDragHandler>(p.drag.get(), [&](BeginDragHandler& h) { h.onBeginDrag(info); });
        // When the same object is both pressed and dragged it keeps its press, and releasing over
        // it still clicks after the drag.
        if (p.press.get() != p.drag.get()) {
          // The drag takes the pointer over: what was pressed is released without a click.
          sendTo<PointerUpHandler>(p.press.get(), [&](PointerUpHandler& h) { h.onPointerUp(info); });
          p.eligibleForClick = false;
          p.press.reset();
        }
      }
      if (p.dragging) sendTo<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.onDrag(info); });
      break;
    }
    case PointerEvent::Kind::Up: {
      if (!p.down) break;
      // Null when nothing was pressed, a drag took over or the object has been removed; sendTo
      // ignores null.
      GameObject* pressed = p.press.get();
      sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(info); });
      // A click needs the release to resolve to the object that was pressed: pressing one button
      // and letting go over another clicks neither.
      if (pressed && p.eligibleForClick && findHandlerObject<PointerClickHandler>(hitObject) == pressed) {
        // A recording of the run writes it as a scripted click on the object's name.
        if (pressed->getComponent<Pressable>()) scene_.engine().input().noteClick(pressed->name);
        sendTo<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(info); });
      }
      if (p.dragging) sendTo<EndDragHandler>(p.drag.get(), [&](EndDragHandler& h) { h.onEndDrag(info); });
      // Clears the press and drag for the next gesture but puts hover back; without it the next
      // move would send a second Enter with no Exit between.
      p = PointerState{};
      p.last = world;
      p.hover = hover;
      break;
    }
  }
}

Selectable* UiSystem::selected() const {
  return selected_.get();
}

void UiSystem::setSelected(Selectable* selectable) {
  selected_ = selectable;
}

std::vector<Selectable*> UiSystem::navigable() {
  struct Item {
    Selectable* s;
    Rect r;
  };
  std::vector<Item> items;
  const GameObject* scope = scope_.get();
  for (Selectable* s : scene_.findObjectsOfType<Selectable>()) {
    if (!s->isInteractable() || s->navigation == Selectable::Navigation::None) continue;
    if (scope && !isUnder(s->gameObject(), *scope)) continue;
    auto* rt = s->gameObject().getComponent<RectTransform>();
    if (!rt || !s->gameObject().getComponentInParent<Canvas>()) continue;
    items.push_back({s, rt->worldRect()});
  }
  // Rows from the top: a new row begins when a centre is lower than half the row's first height.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.r.center().y > b.r.center().y; });
  std::vector<Selectable*> out;
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    // The limit comes from the row's first item alone. With a centre at 500 and a height of 40 it
    // is 480: a centre at 490 joins the row, one at 480 starts the next. Rows therefore can't
    // creep downward through a staircase of items.
    float limit = items[i].r.center().y - items[i].r.height / 2;
    while (j < items.size() && items[j].r.center().y > limit) ++j;
    std::stable_sort(items.begin() + static_cast<long>(i), items.begin() + static_cast<long>(j),
                     [](const Item& a, const Item& b) { return a.r.center().x < b.r.center().x; });
    for (size_t k = i; k < j; ++k) out.push_back(items[k].s);
    i = j;
  }
  return out;
}

void UiSystem::navigate(NavCommand command) {
  Selectable* current = selected();
  if (current && !current->isActiveAndEnabled()) {
    // A hidden or disabled selection is forgotten for good, whereas one merely outside the scope
    // is ignored for this command and stays in selected_.
    selected_.reset();
    current = nullptr;
  }
  if (current && scope_ && !isUnder(current->gameObject(), *scope_)) current = nullptr;
  if (command == NavCommand::Submit) {
    if (current) current->submit();
    return;
  }
  std::vector<Selectable*> order = navigable();
  if (order.empty()) return;
  const bool arrow = command != NavCommand::Next && command != NavCommand::Previous;
  if (!current) {
    // With nothing selected, an arrow selects the first item whose canvas has
    // arrowsStartSelection, or nothing if there is none. Next and Previous start at the two ends
    // regardless of that setting.
    if (arrow) {
      auto it = std::find_if(order.begin(), order.end(), [](Selectable* s) {
        Canvas* c = s->gameObject().getComponentInParent<Canvas>();
        return c && c->arrowsStartSelection;
      });
      if (it != order.end()) setSelected(*it);
    } else {
      setSelected(command == NavCommand::Next ? order.front() : order.back());
    }
    return;
  }
  auto at = std::find(order.begin(), order.end(), current);
  if (!arrow) {
    // The selection can be shown yet missing from the order, for instance when it has stopped
    // being interactable. Both Next and Previous then restart at the first item.
    if (at == order.end()) {
      setSelected(order.front());
      return;
    }
    auto index = static_cast<long>(at - order.begin());
    long n = static_cast<long>(order.size());
    // Wraps at both ends. With n = 4, Next from 3 gives 0 and Previous from 0 gives (0 + 4 - 1) %
    // 4 = 3; adding n keeps the remainder from going negative.
    long next = command == NavCommand::Next ? (index + 1) % n : (index + n - 1) % n;
    setSelected(order[static_cast<size_t>(next)]);
    return;
  }
  // The best candidate lies in the direction asked for: the nearest along it, where straying
  // sideways counts double, so the button straight below wins over a nearer one off to the side.
  glm::vec2 dir = command == NavCommand::Up     ? glm::vec2(0, 1)
                  : command == NavCommand::Down ? glm::vec2(0, -1)
                  : command == NavCommand::Left ? glm::vec2(-1, 0)
                                                : glm::vec2(1, 0);
  // Dereferences without a check because navigable() returns just objects with a RectTransform.
  // The current selection may not come from that list, so it is checked separately.
  auto centre = [](Selectable* s) { return s->gameObject().getComponent<RectTransform>()->worldRect().center(); };
  auto* currentRect = current->gameObject().getComponent<RectTransform>();
  if (!currentRect) return;
  glm::vec2 from = currentRect->worldRect().center();
  Selectable* best = nullptr;
  float bestCost = 0;
  for (Selectable* s : order) {
    if (s == current) continue;
    glm::vec2 v = centre(s) - from;
    float along = glm::dot(dir, v);
    // Drops whatever is level with or behind the current item, so arrows stop at the edge and
    // don't wrap as Next and Previous do.
    if (along <= 0) continue;
    // The size of the 2D cross product; as dir has length 1, this is the sideways distance in the
    // same units as along.
    float across = std::abs(dir.x * v.y - dir.y * v.x);
    float cost = along + kSidewaysWeight * across;
    // An item straight ahead at 100 costs 100; one 60 ahead and 30 aside costs 60 + 2 * 30 = 120
    // and loses. On equal cost the earlier in reading order stays.
    if (!best || cost < bestCost) {
      bestCost = cost;
      best = s;
    }
  }
  if (best) setSelected(best);
}

void UiSystem::handleNavigation(const Input& input) {
  // Several commands may arrive in one frame and run in this order. Submit is last, so it acts on
  // the selection the others have just moved.
  for (NavCommand c : {NavCommand::Up, NavCommand::Down, NavCommand::Left, NavCommand::Right, NavCommand::Next,
                       NavCommand::Previous, NavCommand::Submit}) {
    if (input.navigationDown(c)) navigate(c);
  }
}

// Remembers both outcomes by path: a found picture skips the disk search, and a missing one
// returns empty at once, which keeps the error to a single line per path.
std::filesystem::path UiSystem::pictureFile(const std::string& path) {
  if (auto found = foundPictures_.find(path); found != foundPictures_.end()) return found->second;
  if (missingPictures_.count(path)) return {};
  auto file = assetPath(path);
  if (file.empty()) {
    // An atlas's picture that the build ships only at half size (the web build's): the texture
    // store draws it from that.
    std::error_code ec;
    const auto half = Atlas::halfImageOf(path);
    // The returned path is then the asset path as given, not a file known to exist. Callers may
    // take it as non-empty, meaning the picture can be asked for, but shouldn't open it directly.
    if (!half.empty() && std::filesystem::is_regular_file(half, ec)) file = path;
  }
  if (!file.empty()) {
    foundPictures_.emplace(path, file);
  } else {
    missingPictures_.insert(path);
    log::error(fmt::format("UI IMAGE {} NOT LOADED: no such asset", path));
  }
  return file;
}

std::optional<glm::ivec2> UiSystem::pictureSize(const std::string& path) {
  auto file = pictureFile(path);
  return file.empty() ? std::nullopt : pictures::size(scene_.engine().renderer(), file);
}

bool UiSystem::drawPicture(const std::string& path, const SDL_Rect& region, const SDL_FRect& dst,
                           const glm::vec4& color) {
  auto file = pictureFile(path);
  return !file.empty() &&
         pictures::draw(scene_.engine().renderer(), file, region, dst, Color{color.x, color.y, color.z, color.w});
}

void UiSystem::render() {
  SDL_Renderer* renderer = scene_.engine().renderer();
  if (!renderer) return;
  // Laying out may show or hide parts of a canvas, not add or remove canvases.
  const std::vector<Canvas*> shown = canvases();
  layOut(shown);
  buildDrawList(shown);
  // Tints are set before the draw loop so that this frame shows them. The test is on the object,
  // not the component, so a disabled selectable on a shown object is tinted as well.
  for (Selectable* s : allOf(selectablesFound_)) {
    if (!s->destroyed() && s->gameObject().activeInHierarchy()) s->applyTint();
  }
  UiDrawContext context{renderer, this, static_cast<float>(scene_.engine().viewSize().y)};
  bool clipping = false;
  for (const DrawEntry& e : drawList_) {
    if (e.clipped) {
      // SDL measures y down from the top, so the world top edge gives the pixel y: in a view 720
      // high, a clip at y 100 with height 200 starts at 720 - 100 - 200 = 420.
      SDL_Rect pixels{static_cast<int>(std::floor(e.clip.x)),
                      static_cast<int>(std::floor(context.viewHeight - e.clip.y - e.clip.height)),
                      static_cast<int>(std::ceil(e.clip.width)), static_cast<int>(std::ceil(e.clip.height))};
      // Nothing can show through an empty clip. Skipping before the renderer is touched keeps the
      // clipping flag in step with the clip actually set.
      if (e.clip.width <= 0 || e.clip.height <= 0) continue;
      SDL_RenderSetClipRect(renderer, &pixels);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer, nullptr);
      clipping = false;
    }
    e.graphic->draw(context);
  }
  // The clip belongs to the renderer and outlasts this call; left set, it would cut whatever is
  // drawn next.
  if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
}

void UiSystem::objectRemoved(GameObject& object) {
  // The entries hold plain pointers to graphics, so the whole list is dropped; the next raycast or
  // render builds it again.
  drawList_.clear();
  for (auto& [id, p] : pointers_) {
    // Forgetting the object here means a later Up or Move for this pointer sends it no release,
    // click or drag.
    if (p.press.get() == &object) p.press.reset();
    if (p.drag.get() == &object) p.drag.reset();
    if (p.hover.get() == &object) p.hover.reset();
  }
}

}  // namespace astro
