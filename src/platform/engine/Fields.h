// Named public fields of a behaviour, so content (level properties) can set them by name.
#pragma once

#include <string>
#include <string_view>

namespace astro {

/// Visits a behaviour's public fields; a behaviour lists them in describeFields().
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(std::string_view name, int& value) = 0;
  virtual void field(std::string_view name, float& value) = 0;
  virtual void field(std::string_view name, bool& value) = 0;
  virtual void field(std::string_view name, std::string& value) = 0;
};

}  // namespace astro
