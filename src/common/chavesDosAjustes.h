// The keys of the stored settings, each written once. An absent key reads as 0 or ""; every flag
// is on only when it reads 1.
#pragma once

namespace chaves {

inline constexpr const char* kFirstOpen = "_firstOpen";  ///< int: the first-launch defaults are stored
inline constexpr const char* kLang = "lang";             ///< string: "pt-BR", "es-ES" or "en-US"
inline constexpr const char* kSom = "som";               ///< int flag: sound effects on
inline constexpr const char* kMusica = "musica";         ///< int flag: music on
inline constexpr const char* kVibracao = "vibracao";     ///< int flag: vibration on
inline constexpr const char* kPlayGames = "play_games";  ///< int flag: a games-service sign-in went through
inline constexpr const char* kEstrelas = "estrelas";     ///< int: written at first launch, read by nothing
inline constexpr const char* kFase = "fase";             ///< int: written at first launch, read by nothing
/// int flag: the on-screen controls shown (1) or hidden (0); absent, they show on touch screens and
/// once a touch is seen.
inline constexpr const char* kControlesTela = "controlesTela";
/// int: the on-screen controls' size in percent of their normal size (absent: 100).
inline constexpr const char* kControlesTamanho = "controlesTamanho";
/// int: the on-screen controls' opacity in percent (absent: 70).
inline constexpr const char* kControlesOpacidade = "controlesOpacidade";
/// object: the keyboard keys of each action, {"left": ["Left", "A"], "right": [...], "jump",
/// "fire", "pause"}, in SDL's key names (absent: the default keys).
inline constexpr const char* kTeclas = "teclas";
/// object: the gamepad buttons of each action, {"left": ["dpleft"], ..., "fire": ["x", "b",
/// "righttrigger"], "pause": ["back"]}, in SDL's gamepad names (absent: the default buttons).
inline constexpr const char* kBotoes = "botoes";

/// int flag: reduced flashes: hurt animations show a steady, soft tint instead of flashing, and
/// bursts are fewer and fainter.
inline constexpr const char* kMenosFlashes = "menosFlashes";
/// int flag: reduced camera shake: the view eases into every change of speed (hits, landings,
/// turns) instead of jolting.
inline constexpr const char* kMenosTremor = "menosTremor";
/// int flag: larger interface text: every label drawn up to 125 % where its place has room, and
/// the settings rows taller.
inline constexpr const char* kTextoGrande = "textoGrande";

}  // namespace chaves
