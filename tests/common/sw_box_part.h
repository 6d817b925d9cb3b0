#pragma once
// Parts of one box body, made on the stand-in SolidWorks for the tests that need a model.

#include <gtest/gtest.h>

#include <QPointF>
#include <QString>
#include <utility>

#include "model/component_pcb.h"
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

// A box model of the component: its library outline (footprint coordinates; 2 x 2 mm when the
// outline is narrower than 0.2 mm) as high as the component (1 mm when it has no height), saved
// at the path and closed.
inline void SaveComponentBoxModel(SwApplication* app, const clsComponentPCB& c,
                                  const QString& path) {
  auto* d = static_cast<SwDocument*>(app->NewPart());
  const QString front = d->StandardPlane(SwPlane::Standard::Front)->name();
  SwSketch* s = d->AddSketch(QStringLiteral("Контур"), front);
  double x0 = c.LibrMinX0, y0 = c.LibrMinY0, x1 = c.LibrMaxX0, y1 = c.LibrMaxY0;
  if (x1 - x0 < 0.2 || y1 - y0 < 0.2) x0 = -1, y0 = -1, x1 = 1, y1 = 1;
  const QPointF p[4] = {{x0 * 0.001, y0 * 0.001},
                        {x1 * 0.001, y0 * 0.001},
                        {x1 * 0.001, y1 * 0.001},
                        {x0 * 0.001, y1 * 0.001}};
  for (int i = 0; i < 4; ++i) s->AddSegment(ProfileCurve::Line(p[i], p[(i + 1) % 4]));
  const double h = c.Height() > 0 ? c.Height() : 1;
  d->AddExtrusion(QStringLiteral("Корпус"), s->name(), true, h * 0.001);
  EXPECT_EQ(d->SaveAs3(path, 0, 0), 0);
  app->Close(d);
}
