#pragma once
// Copper areas of an Altium file: pours from the solid regions of the outer layers and polygons
// from the Fill records.

#include <QByteArrayView>
#include <QString>

#include "model/polygon.h"

struct ADRead;

// Appends one pour per kept Region line of the side ("TOP" or "BOTTOM").
void FindADPours(ADRead& read, PolygonArray& pours, const QString& side);
// Appends the pour of one Region line (its UTF-8 bytes) on side +1 or -1.
void AddADPour(ADRead& read, PolygonArray& pours, QByteArrayView line, double side);
// Appends one rectangle polygon per Fill record of the side ("TOP" or "BOTTOM", exact case).
void FindADPolygons(ADRead& read, PolygonArray& polys, const QString& side);
