// The one interface kit every screen and the level's display are drawn with: canvases, pictures of
// the interface atlas, panels drawn in nine slices so their corners keep their shape at any size,
// the round and wide buttons (each with its click sound), on/off switches, titles and the night
// sky behind the menus.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/ui/UiBuilder.h"

namespace astro {
class Button;
class GameObject;
class Image;
class Panel;
class Text;
class Toggle;
}  // namespace astro

namespace telas {

/// The atlas of the interface pictures.
inline constexpr const char* kAtlasInterface = "sprites/interface";
/// The reference size of the interface's canvases: the interface art is drawn for it.
inline constexpr glm::vec2 kResolucaoDeReferencia{1920.0f, 1080.0f};
/// The least size a label shrinks to, canvas units: 14 pixels on a screen whose short side is
/// 720 pixels (every canvas of the kit is then at two thirds of the reference).
inline constexpr int kMenorFonte = 21;
/// The warm yellow of panel titles.
inline constexpr glm::vec4 kCorTitulo{1.0f, 0.86f, 0.35f, 1.0f};
/// A round button's width for its height: the proportions of its art (160 x 168 pixels).
inline constexpr float larguraDoBotaoRedondo(float altura) {
  return altura * 160.0f / 168.0f;
}

/// A canvas scaled from the reference resolution by the window's smaller side against it: the
/// reference rectangle (turned upright in a portrait window, 1080 x 1920) always fits whole, and
/// the canvas grows along the window's longer side.
astro::GameObject& criaCanvas(astro::Scene& scene, std::string nome, int ordem = 0);
/// A canvas over a level (its display, panels, on-screen controls, tutorial): scaled by the
/// window's short side against 1080, so it reads the same on a landscape and a portrait screen.
/// Its layouts fit any canvas at least 1080 units across.
astro::GameObject& criaCanvasDaFase(astro::Scene& scene, std::string nome, int ordem = 0);
/// An image showing one frame of the interface atlas; it takes no pointer unless asked.
astro::Image& criaFigura(astro::GameObject& pai, std::string nome, const astro::ui::Layout& layout,
                         std::string_view frame, bool recebePonteiro = false);
/// A panel (listed in the state file) drawn with the nine-sliced "ui/painel" frame. Its own
/// graphic is clear and takes the pointer, so nothing behind it is pressed through it.
astro::Panel& criaPainel(astro::GameObject& pai, std::string nome, const astro::ui::Layout& layout);
/// A round button with its icon ("ui/btn_" + icone), its click sound and no label; named after
/// the operation it calls. Size it with larguraDoBotaoRedondo so the icon keeps its shape.
astro::Button& criaBotaoRedondo(astro::GameObject& pai, std::string nome, const astro::ui::Layout& layout,
                                std::string_view icone);
/// The wide orange button with a label named nomeDoTexto, and its click sound.
astro::Button& criaBotaoLargo(astro::GameObject& pai, std::string nome, const astro::ui::Layout& layout,
                              std::string nomeDoTexto, std::string texto);
/// An on/off switch drawn with "ui/toggle_off" and, while on, "ui/toggle_on" over it.
astro::Toggle& criaInterruptor(astro::GameObject& pai, std::string nome, const astro::ui::Layout& layout);
/// A label in the rounded title face.
astro::Text& criaTitulo(astro::GameObject& pai, std::string nome, const astro::ui::Layout& layout, std::string texto,
                        int tamanho);
/// The night sky behind the menus, over the frame's dark blue: a scatter of small stars placed
/// from a fixed seed. It needs no picture, so it can be drawn before any is decoded.
void criaCeu(astro::GameObject& canvas);

}  // namespace telas
