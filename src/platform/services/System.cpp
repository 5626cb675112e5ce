// Device language and web pages through SDL.
#include "platform/services/System.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace astro {

namespace {
// Answers which language the device prefers and opens web pages, both through SDL. The language
// comes from the first source that names one: the override, SDL's list, the locale variables, then
// a fixed default. The override, the record of addresses and the switch for real opening are
// shared state that lasts for the whole run.
std::string g_languageOverride;
std::vector<std::string> g_opened;
bool g_openForReal = true;

// "pt_BR.UTF-8" -> "pt-BR"; "C" and "POSIX" say nothing.
std::string fromPosixLocale(std::string value) {
  if (auto dot = value.find_first_of(".@"); dot != std::string::npos) value.erase(dot);
  if (value.empty() || value == "C" || value == "POSIX") return {};
  for (char& c : value) {
    if (c == '_') c = '-';
  }
  return value;
}
}  // namespace

std::string deviceLanguage() {
  if (!g_languageOverride.empty()) return g_languageOverride;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    if (locales[0].language) {
      // Copied before the list is freed: "pt" and "BR" become "pt-BR", and "pt" without a country
      // stays "pt".
      code = locales[0].language;
      if (locales[0].country) code += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(var); v && *v) {
      std::string code = fromPosixLocale(v);
      // A variable that names no language passes the search on: LC_ALL=C with LANG=fr_FR.UTF-8
      // gives "fr-FR".
      if (!code.empty()) return code;
    }
  }
  return "en-US";
}

void setDeviceLanguageOverride(std::string code) {
  g_languageOverride = std::move(code);
}

bool openUrl(const std::string& address) {
  auto startsWith = [&](const char* prefix) { return address.rfind(prefix, 0) == 0; };
  if (!startsWith("https://") && !startsWith("http://")) {
    log::error("URL REFUSED " + address);
    return false;
  }
  // Recorded before the attempt, so an address that SDL then fails to open is listed too.
  g_opened.push_back(address);
  if (!g_openForReal) return true;
  if (SDL_OpenURL(address.c_str()) != 0) {
    log::error(std::string("URL NOT OPENED ") + address + ": " + SDL_GetError());
    return false;
  }
  return true;
}

const std::vector<std::string>& openedUrls() {
  return g_opened;
}
void setOpenUrlsForReal(bool on) {
  g_openForReal = on;
}

}  // namespace astro
