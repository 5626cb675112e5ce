// Wires the local services' test switches into the command line.
#include "platform/services/ServiceOptions.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/App.h"
#include "platform/services/Adverts.h"
#include "platform/services/GamesService.h"

namespace astro {

// Registers two command-line options whose handlers check the value and pass it to the local games
// service or to the adverts module. A refused value gives back a message and changes no setting;
// an accepted one is stored and gives back nothing.
void registerServiceOptions() {
  App::addOption({"--games-signin", "OUTCOME",
                  "how every games-service sign-in ends (SUCCESS, FAILED, CANCELED, NETWORK_ERROR)",
                  [](const std::string& v) -> std::optional<std::string> {
                    // Checks the spelling only: "success" is refused, while "NETWORK_ERROR" and
                    // even an unlisted "MAYBE" pass. An empty value needs its own test, since
                    // all_of is true for an empty range.
                    if (v.empty() ||
                        !std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isupper(c) || c == '_'; })) {
                      return "the outcome is a name in capitals, such as SUCCESS or CANCELED";
                    }
                    LocalGamesService::setSignInOutcome(v);
                    return std::nullopt;
                  }});
  App::addOption({"--ads", "MODE", "rewarded adverts: off, fail, instant or normal",
                  [](const std::string& v) -> std::optional<std::string> {
                    adverts::Mode m;
                    if (!adverts::parseMode(v, m)) return "the mode is off, fail, instant or normal";
                    adverts::setMode(m);
                    return std::nullopt;
                  }});
}

}  // namespace astro
