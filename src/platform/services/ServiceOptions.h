// Command-line options of the local services: --games-signin OUTCOME and --ads MODE.
#pragma once

namespace astro {
void registerServiceOptions();
}
