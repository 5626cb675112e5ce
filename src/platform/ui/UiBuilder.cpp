// Building interface objects in code.
#include "platform/ui/UiBuilder.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace astro::ui {

namespace {
// Assembles interface objects from scene objects and components. createRect() is the base step,
// making a child with a RectTransform placed by a Layout; the panel, image and text functions add
// one component to it, and buttons and toggles combine several such pieces. The returned
// references are to components or objects living in the scene.
constexpr glm::vec4 kButtonColor{0.16f, 0.36f, 0.72f, 1.0f};
constexpr glm::vec4 kBoxColor{0.95f, 0.95f, 1.0f, 1.0f};
constexpr glm::vec4 kCheckColor{0.16f, 0.6f, 0.3f, 1.0f};
constexpr float kToggleLabelGap = 12.0f;  // canvas units between the box and the label
}  // namespace

void applyLayout(RectTransform& rect, const Layout& layout) {
  rect.setPivot(layout.pivot);
  rect.setAnchors(layout.anchorMin, layout.anchorMax);
  rect.setSizeDelta(layout.size);
  rect.setAnchoredPosition(layout.position);
}

GameObject& createCanvas(Scene& scene, std::string name, glm::vec2 referenceResolution, int sortOrder) {
  GameObject& o = scene.createObject(std::move(name));
  o.addComponent<RectTransform>();
  auto& canvas = o.addComponent<Canvas>();
  canvas.referenceResolution = referenceResolution;
  canvas.sortOrder = sortOrder;
  // Runs after the fields are set, so that it works from the resolution passed in.
  canvas.refresh();
  return o;
}

GameObject& createRect(GameObject& parent, std::string name, const Layout& layout) {
  GameObject& o = parent.scene().createObject(std::move(name), &parent);
  applyLayout(o.addComponent<RectTransform>(), layout);
  return o;
}

Panel& createPanel(GameObject& parent, std::string name, const Layout& layout) {
  return createRect(parent, std::move(name), layout).addComponent<Panel>();
}

Image& createImage(GameObject& parent, std::string name, const Layout& layout, std::string sprite) {
  auto& image = createRect(parent, std::move(name), layout).addComponent<Image>();
  image.sprite = std::move(sprite);
  return image;
}

Text& createText(GameObject& parent, std::string name, const Layout& layout, std::string text, int fontSize,
                 FontFace font) {
  auto& label = createRect(parent, std::move(name), layout).addComponent<Text>();
  label.setText(std::move(text));
  label.fontSize = fontSize;
  label.font = font;
  return label;
}

Button& createButton(GameObject& parent, std::string name, const Layout& layout, std::string label,
                     std::string labelName) {
  // Must come before name is moved from below; "Play" gives "PlayText".
  if (labelName.empty()) labelName = name + "Text";
  GameObject& o = createRect(parent, std::move(name), layout);
  auto& background = o.addComponent<Image>();
  background.color = kButtonColor;
  auto& button = o.addComponent<Button>();
  button.setTargetGraphic(&background);
  auto& text = createText(o, std::move(labelName), Layout::stretch(4.0f), std::move(label), 30, FontFace::TitleBold);
  // A caption too long for the button shrinks from 30 towards the label's minFontSize.
  text.bestFit = true;
  return button;
}

Toggle& createToggle(GameObject& parent, std::string name, const Layout& layout, std::string label, bool isOn,
                     std::string labelName) {
  if (labelName.empty()) labelName = name + "Text";
  GameObject& o = createRect(parent, std::move(name), layout);
  // The whole row takes the pointer; the box shows the state.
  auto& hit = o.addComponent<Image>();
  hit.color = glm::vec4(0.0f);
  // The box is a square as high as the row. This expects the row's vertical anchors to be
  // together; with them apart, size.y is only the excess over their span.
  float box = layout.size.y;
  Image& boxImage = createImage(o, "Background", Layout::at({0.0f, 0.5f}, {0.0f, 0.0f}, {box, box}));
  boxImage.color = kBoxColor;
  // A margin of a fifth on each side: a box of 40 gets a mark of 24.
  Image& mark = createImage(boxImage.gameObject(), "Checkmark", Layout::stretch(box * 0.2f));
  mark.color = kCheckColor;
  auto& toggle = o.addComponent<Toggle>();
  // Without this the tint would go to the row's own graphic, which is fully transparent.
  toggle.setTargetGraphic(&boxImage);
  // Spans the row less the box and gap: in a row of 300 by 40 the caption starts at 52 and is 248
  // wide, ending at the right edge.
  Layout text{
      {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {box + kToggleLabelGap, 0.0f}, {-(box + kToggleLabelGap), 0.0f}};
  auto& caption = createText(o, std::move(labelName), text, std::move(label), 28, FontFace::Title);
  caption.alignment = TextAnchor::MiddleLeft;
  toggle.setCheckmark(&mark.gameObject());
  // Sets the starting state and shows or hides the mark to match.
  toggle.setIsOnWithoutNotify(isOn);
  return toggle;
}

}  // namespace astro::ui
