// The advertising settings of the build: the rewarded advert unit that revives the player and
// the devices that receive test adverts.
#pragma once

#include <string>
#include <vector>

class ConfiguracaoAds {
 public:
  ConfiguracaoAds() = delete;

  static inline const std::string PREMIADO_Id = "ca-app-pub-astronauta/reviver";
  static inline const std::vector<std::string> deviceIds = {"ASTRONAUTA-TESTE-1", "ASTRONAUTA-TESTE-2"};
};
