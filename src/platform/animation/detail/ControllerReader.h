// Reads a state machine's JSON document into a controller.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"

namespace astro::detail {

/// Fills the controller from its document; throws std::runtime_error naming the fault's place.
void readController(AnimatorController& controller, const nlohmann::json& doc);

}  // namespace astro::detail
