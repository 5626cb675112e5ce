// The three web addresses the main menu and the thanks screen open: the game's page in the store,
// the maker's social-network profile and the maker's games in the store. Settings of the build.
#pragma once

#include <string>

class ConfiguracaoLinks {
 public:
  ConfiguracaoLinks() = delete;

  static inline const std::string urlAvaliar = "https://play.google.com/store/apps/details?id=com.kovani.astronauta";
  static inline const std::string urlInstagram = "https://www.instagram.com/kovanigames/";
  static inline const std::string urlMaisJogos = "https://play.google.com/store/apps/developer?id=Kovani+Games";
};

/// Opens one of these addresses; a headless run only records it (no browser starts).
void abreEndereco(const std::string& endereco);
