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
};

struct TopViewScene {
  QString title;
  QVector<TopViewArea> areas;
};
