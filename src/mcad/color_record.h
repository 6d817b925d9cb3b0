#pragma once
// A colour as its red, green and blue bytes and as one 32-bit value (red in the low byte, then
// green, then blue). The Inventor and CATIA links split element and component colours with it.

#include <cstdint>

class clsColor {
 public:
  void SetRed(std::uint8_t red) { red_ = red; }
  void SetGreen(std::uint8_t green) { green_ = green; }
  void SetBlue(std::uint8_t blue) { blue_ = blue; }
  // Stores the value and splits it into the three bytes; the divisions truncate towards zero,
  // so -1 gives red 255 and nothing else.
  void SetColor(std::int32_t value);

  std::uint8_t Red() const { return red_; }
  std::uint8_t Green() const { return green_; }
  std::uint8_t Blue() const { return blue_; }
  // The value composed from the three bytes, which becomes the stored value.
  std::int32_t Color();

 private:
  std::uint8_t red_ = 0, green_ = 0, blue_ = 0;
  std::int32_t value_ = 0;
};
