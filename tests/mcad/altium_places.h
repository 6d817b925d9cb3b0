#pragma once
// The places an MCAD assembly gives the components of an Altium board read into Board(), and the
// comparison with them, for the tests that write moves back and read the board again.

#include <gtest/gtest.h>

#include <QMap>
#include <QPointF>
#include <random>

#include "mcad/component_placement.h"
#include "model/board_model.h"
#include "model/component_pcb.h"

// Every component of Board() by its identifier; each identifier once.
inline QMap<QString, clsComponentPCB*> ComponentsById() {
  QMap<QString, clsComponentPCB*> byId;
  for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const ComponentPtr& c : *side)
      if (c) {
        EXPECT_FALSE(byId.contains(c->CompID)) << c->CompID.toStdString();
        byId.insert(c->CompID, c.get());
      }
  return byId;
}

// Where the assembly has the components: each somewhere else, by a random move of up to `reach`
// mm along each axis that is no whole micrometre, and not turned.
inline QMap<QString, QPointF> RandomPlaces(std::mt19937& random, double reach) {
  std::uniform_real_distribution<double> move(-reach, reach);
  QMap<QString, QPointF> places;
  for (clsComponentPCB* c : ComponentsById())
    places.insert(c->CompID, QPointF(c->Pad1X + move(random), c->Pad1Y + move(random)));
  return places;
}

// The comparison with the assembly: the number of components found moved.
inline int CompareWithPlaces(const QMap<QString, QPointF>& places) {
  const QMap<QString, clsComponentPCB*> byId = ComponentsById();
  EXPECT_EQ(byId.keys(), places.keys());
  int moved = 0;
  for (clsComponentPCB* c : byId) {
    const QPointF at = places.value(c->CompID);
    moved += DetectMovedComponent(*c, at.x(), at.y(), c->RotationAng, nullptr);
  }
  return moved;
}
