// The click of a button: every press plays the click sound while the stored setting "som" is 1.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace astro {
class AudioSource;
class Button;
class Scene;
class Toggle;
}  // namespace astro

class btnPadrao : public astro::Behaviour {
 public:
  /// The click sound (set when the button is built).
  std::shared_ptr<astro::AudioClip> somBotao;
  /// Seconds of the press effect: the button dips to kEscalaApertado of its size and comes back,
  /// in real time (a paused level's buttons too).
  static constexpr float kDuracaoDoAperto = 0.18f;
  static constexpr float kEscalaApertado = 0.88f;

  /// Adds the audio source that plays the click to the button's object and a press handler
  /// that calls clickPadrao() after the button's own handlers (on a switch, after each flip by
  /// the player).
  void start() override;
  /// The press effect, so that every press is seen: by mouse, finger, keyboard or gamepad.
  void update() override;
  void onDisable() override;
  /// Starts the press effect (every press and flip does).
  void aperta();
  /// The button's size now, of its own: 1 at rest.
  float escala() const;
  /// Plays the click once (clicks overlap) when "som" is 1, on the scene's click source when the
  /// press has hidden the button; logs "SOM MUTE " and the value
  /// otherwise, and "SOM NULL" when there is no sound to play.
  void clickPadrao();

 private:
  astro::AudioSource* som = nullptr;
  float aperto_ = 0.0f;  // seconds of the press effect left
};

/// The always-shown object of a scene whose source plays the clicks of buttons hidden by their
/// own press.
inline constexpr const char* kFonteDosCliques = "fonteDosCliques";
/// That source, made on first use.
astro::AudioSource& fonteDosCliques(astro::Scene& cena);

/// Gives a button its click: a btnPadrao on the button's object with the game's click sound.
/// Every button of every screen and panel gets one.
btnPadrao& adicionaBtnPadrao(astro::Button& botao);
/// The same for a switch: the click and the press effect on every flip by the player.
btnPadrao& adicionaBtnPadrao(astro::Toggle& interruptor);
