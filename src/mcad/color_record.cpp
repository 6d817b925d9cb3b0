#include "mcad/color_record.h"

void clsColor::SetColor(std::int32_t value) {
  value_ = value;
  red_ = static_cast<std::uint8_t>(value & 255);
  green_ = static_cast<std::uint8_t>((value / 256) & 255);
  blue_ = static_cast<std::uint8_t>((value / 65536) & 255);
}

std::int32_t clsColor::Color() {
  value_ = red_ + 256 * green_ + 65536 * blue_;
  return value_;
}
