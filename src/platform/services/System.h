// The rest of the outside world: the device language, opening web pages, leaving the game.
#pragma once

#include <string>
#include <vector>

namespace astro {

/// The device's preferred language as "ll-CC" or "ll" ("pt-BR", "fr"), from SDL's preferred
/// locales, then the LANG variable; "en-US" when nothing says.
std::string deviceLanguage();
/// Replaces what deviceLanguage() answers (tests; empty returns to the device's own).
void setDeviceLanguageOverride(std::string code);

/// Opens a web address in the player's browser. Only http and https addresses are opened; any
/// other is refused with an error line, so a setting can never start another program.
bool openUrl(const std::string& address);
/// Every address opened so far (tests check what a button opened).
const std::vector<std::string>& openedUrls();
/// Headless runs record addresses without opening a browser.
void setOpenUrlsForReal(bool on);

}  // namespace astro
