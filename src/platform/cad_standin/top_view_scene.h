#pragma once
// A part's bodies as seen from above, for pictures of what a stand-in MCAD server built: areas
// given by closed outlines (filled even-odd), each raised from one height to another, either
// material added or material cut away. Areas are listed in the order they were made; a cut takes
// away from what was made before it. Units are the server's (lengths and heights alike).

#include <QPointF>
#include <QString>
#include <QVector>
#include <cmath>

// A text written on an area: its first line stands on the baseline from the origin in the
// direction of the angle (radians); mirrored across the baseline when written for the other side.
struct TopViewText {
  QString text;  // lines separated by CR LF
  QPointF origin;
  double angle = 0;
  double length = 0;  // of the baseline
  double height = 0;  // of a line's characters
  double lineSpacing = 0;
  bool mirrored = false;
  int color = -1;  // red + 256 × green + 65536 × blue; -1: dark grey
};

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
  QVector<TopViewText> texts{};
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
    for (TopViewText& t : a.texts) {
      t.origin.setX(-t.origin.x());
      t.angle = M_PI - t.angle;
      t.mirrored = !t.mirrored;
    }
  }
  return scene;
}
