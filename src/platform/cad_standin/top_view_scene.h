#pragma once
// A part's bodies as seen from above, for pictures of what a stand-in MCAD server built: areas
// given by closed outlines (filled even-odd), each raised from one height to another, either
// material added or material cut away. Areas are listed in the order they were made; a cut takes
// away from what was made before it. Units are the server's (lengths and heights alike).

#include <QPointF>
#include <QString>
#include <QVector>

struct TopViewArea {
  QString name;
  QVector<QVector<QPointF>> outlines;
  double bottom = 0;
  double top = 0;
  int color = -1;  // red + 256 × green + 65536 × blue; -1: coloured by its height
  bool cut = false;
  // The part an area belongs to in a scene of several parts: a cut takes away only from the
  // areas of its own part.
  int group = 0;
};

struct TopViewScene {
  QString title;
  QVector<TopViewArea> areas;
};

// The scene seen from below: X mirrored, heights turned upside down.
inline TopViewScene SeenFromBelow(TopViewScene scene) {
  for (TopViewArea& a : scene.areas) {
    for (QVector<QPointF>& o : a.outlines)
      for (QPointF& p : o) p.setX(-p.x());
    const double bottom = a.bottom;
    a.bottom = -a.top;
    a.top = -bottom;
  }
  return scene;
}
