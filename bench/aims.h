#pragma once
// A benchmark figure beside its aim, one line each and in one shape for every benchmark, so
// that `make bench` can be read (or searched for "aim:") at a glance:
//   aim: final checks, 50,000 vias / 200,000 segments         0.412 s  (aim <= 0.6 s)  reached
// Figures are never judged by the build; a line only says whether this run reached its aim.

#include <cstdio>
#include <string>

// What is measured, the figure and its unit, and the aim it is held against (at most by default;
// atLeast for figures that should be large).
inline void PrintAim(const std::string& what, double figure, const char* unit, double aim,
                     bool atLeast = false) {
  const bool reached = atLeast ? figure >= aim : figure <= aim;
  // Padded by letters, not bytes: the texts are partly Cyrillic.
  size_t letters = 0;
  for (unsigned char c : what) letters += (c & 0xC0) != 0x80;
  const std::string padding(letters < 64 ? 64 - letters : 1, ' ');
  std::printf("aim: %s%s%9.3f %-3s (aim %s %g %s)  %s\n", what.c_str(), padding.c_str(), figure,
              unit, atLeast ? ">=" : "<=", aim, unit, reached ? "reached" : "NOT reached");
  std::fflush(stdout);
}
