#pragma once
// Where a component's library box stands on the board: its box in its own frame (LibrMinX0 to
// LibrMaxY0, pad 1 at the origin) carried onto the board about pad 1 as its part stands there
// (FrameOnBoard: the bottom mirror of its source, then the turn). The IDF export writes this box
// as the body, and the MCAD bodies grown from the corners must stand on it too.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "model/component_pcb.h"

// The board point of the point (lx, ly) of the component's own frame.
inline std::array<double, 2> LibraryPointOnBoard(const clsComponentPCB& c, double lx, double ly) {
  const clsComponentPCB::PartFrame f = c.FrameOnBoard();
  const double fx = f.mirrorX * lx, fy = f.mirrorY * ly;
  return {c.Pad1X + fx * std::cos(f.turn) - fy * std::sin(f.turn),
          c.Pad1Y + fx * std::sin(f.turn) + fy * std::cos(f.turn)};
}

// Whether the corners X1..Y4 are the four corners of the placed library box (in any order) and
// the centre Xc, Yc its middle, each within `tolerance` (mm).
inline testing::AssertionResult StandsOnItsLibraryBox(const clsComponentPCB& c,
                                                      double tolerance = 0.001) {
  const std::array<double, 2> got[4] = {{c.X1, c.Y1}, {c.X2, c.Y2}, {c.X3, c.Y3}, {c.X4, c.Y4}};
  const double box[4][2] = {{c.LibrMinX0, c.LibrMaxY0},
                            {c.LibrMaxX0, c.LibrMaxY0},
                            {c.LibrMaxX0, c.LibrMinY0},
                            {c.LibrMinX0, c.LibrMinY0}};
  auto text = [](const std::array<double, 2>& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ")";
  };
  std::string corners;
  for (const auto& g : got) corners += " " + text(g);
  // Four distinct corners each matched: the two sets are the same.
  bool matched[4] = {false, false, false, false};
  for (const auto& b : box) {
    const std::array<double, 2> want = LibraryPointOnBoard(c, b[0], b[1]);
    int k = 0;
    while (k < 4 &&
           (matched[k] || std::hypot(got[k][0] - want[0], got[k][1] - want[1]) > tolerance))
      ++k;
    if (k == 4)
      return testing::AssertionFailure()
             << c.RefDes.toStdString() << ": no corner at " << text(want) << "; corners" << corners;
    matched[k] = true;
  }
  const std::array<double, 2> centre =
      LibraryPointOnBoard(c, (c.LibrMinX0 + c.LibrMaxX0) / 2, (c.LibrMinY0 + c.LibrMaxY0) / 2);
  if (std::hypot(c.Xc - centre[0], c.Yc - centre[1]) > tolerance)
    return testing::AssertionFailure() << c.RefDes.toStdString() << ": centre "
                                       << text({c.Xc, c.Yc}) << ", box middle " << text(centre);
  return testing::AssertionSuccess();
}
