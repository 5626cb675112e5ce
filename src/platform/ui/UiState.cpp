// State-file sections of the interface. Several objects may share a name: the first shown label
// in scene order gives the text; a panel name reads shown when any panel of that name is.
#include "platform/ui/UiState.h"

#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualControls.h"

namespace astro {

std::optional<nlohmann::json> labelsState(Scene& scene) {
  nlohmann::json out = nlohmann::json::object();
  for (Text* t : scene.findObjectsOfType<Text>()) {
    if (!t->isActiveAndEnabled()) continue;
    const std::string& name = t->gameObject().name;
    // Keeps the first label of a name: a plain assignment would let each later one overwrite it.
    if (!out.contains(name)) out[name] = t->text();
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<nlohmann::json> panelsState(Scene& scene) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& o : scene.objects()) {
    // Hidden panels stay in the list and read false; just destroyed objects and those without a
    // Panel are left out.
    if (o->destroyed() || !o->getComponent<Panel>()) continue;
    bool shown = o->activeInHierarchy();
    // Once true, a name stays true: hidden then shown gives false || true, and shown then hidden
    // gives true || false.
    out[o->name] = out.contains(o->name) ? (out[o->name].get<bool>() || shown) : shown;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

namespace {
nlohmann::json onScreen(const std::string& name, const RectTransform& rect, int screenHeight) {
  const Rect r = rect.worldRect();
  // World y grows upward from the bottom edge, so the top of the rectangle is r.y + r.height. On a
  // screen 720 high, y 100 and height 50 come out as 720 - 150 = 570.
  return {{"name", name},
          {"x", r.x},
          {"y", static_cast<float>(screenHeight) - (r.y + r.height)},
          {"width", r.width},
          {"height", r.height}};
}
}  // namespace

std::optional<nlohmann::json> controlsState(Engine& engine) {
  const int screenHeight = engine.viewSize().y;
  nlohmann::json out = nlohmann::json::array();
  for (Selectable* s : engine.scene().findObjectsOfType<Selectable>()) {
    if (!s->isActiveAndEnabled()) continue;
    // An object without a RectTransform has no rectangle to report, so it is passed over.
    if (RectTransform* rect = s->gameObject().getComponent<RectTransform>()) {
      nlohmann::json entry = onScreen(s->gameObject().name, *rect, screenHeight);
      // A shown control that can't be used at present is still listed; this field tells the two
      // cases apart.
      entry["interactable"] = s->isInteractable();
      out.push_back(std::move(entry));
    }
  }
  // A second pass, so these entries follow all the selectables in the array.
  for (VirtualButton* b : engine.scene().findObjectsOfType<VirtualButton>()) {
    if (!b->isActiveAndEnabled()) continue;
    if (RectTransform* rect = b->gameObject().getComponent<RectTransform>()) {
      nlohmann::json entry = onScreen(b->gameObject().name, *rect, screenHeight);
      entry["control"] = b->control();
      out.push_back(std::move(entry));
    }
  }
  if (out.empty()) return std::nullopt;
  return out;
}

void registerUiStateSections() {
  // The flag lasts for the whole process, so later calls add nothing, whichever scene is running.
  static bool registered = false;
  if (registered) return;
  registered = true;
  App::addStateSection("panels", [](Engine& e) { return panelsState(e.scene()); });
  App::addStateSection("labels", [](Engine& e) { return labelsState(e.scene()); });
}

void registerOnScreenStateSection() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  App::addStateSection("onScreen", controlsState);
}

}  // namespace astro
