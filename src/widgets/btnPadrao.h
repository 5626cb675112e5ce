// The click of a button: every press plays the click sound while the stored setting "som" is 1.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace astro {
class AudioSource;
class Button;
class Scene;
}  // namespace astro

class btnPadrao : public astro::Behaviour {
 public:
  /// The click sound (set when the button is built).
  std::shared_ptr<astro::AudioClip> somBotao;

  /// Adds the audio source that plays the click to the button's object and a press handler
  /// that calls clickPadrao() after the button's own handlers.
  void start() override;
  /// Plays the click once (clicks overlap) when "som" is 1, on the scene's click source when the
  /// press has hidden the button; logs "SOM MUTE " and the value
  /// otherwise, and "SOM NULL" when there is no sound to play.
  void clickPadrao();

 private:
  astro::AudioSource* som = nullptr;
};

/// The always-shown object of a scene whose source plays the clicks of buttons hidden by their
/// own press.
inline constexpr const char* kFonteDosCliques = "fonteDosCliques";
/// That source, made on first use.
astro::AudioSource& fonteDosCliques(astro::Scene& cena);

/// Gives a button its click: a btnPadrao on the button's object with the game's click sound.
/// Every button of every screen and panel gets one.
btnPadrao& adicionaBtnPadrao(astro::Button& botao);
