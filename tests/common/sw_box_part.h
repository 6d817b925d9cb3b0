#pragma once
// A part of one box body, made on the stand-in SolidWorks for the tests that need a model.

#include <gtest/gtest.h>

#include <QPointF>
#include <QString>
#include <utility>

#include "platform/solidworks/sw_standin.h"

// A part with one box body w x h mm on the front plane, depth mm high (in the colour, -1 for
// none), saved at the path and closed. Gives the path.
inline QString SaveBoxPart(SwApplication* app, const QString& path, double w, double h,
                           double depth, int color = -1) {
  auto* doc = static_cast<SwDocument*>(app->NewPart());
  SwSketch* s = doc->AddSketch("Box", doc->StandardPlane(SwPlane::Standard::Front)->name());
  const double m = 0.001;
  const QPointF a(0, 0), b(w * m, 0), c(w * m, h * m), d(0, h * m);
  for (auto [p, q] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}})
    s->AddSegment(ProfileCurve::Line(p, q));
  EXPECT_TRUE(doc->AddExtrusion("Body", "Box", true, depth * m, 0, false, {}, QString(), color));
  EXPECT_EQ(doc->SaveAs3(path, 0, 0), 0);
  app->Close(doc);
  return path;
}
