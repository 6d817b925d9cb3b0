#pragma once
// A body given as triangles, face by face (a STEP model read and meshed), seen from above as the
// stand-in servers see their own documents: each face that turns towards the viewer becomes one
// area between its lowest and its highest point; faces standing on edge or turned down are
// hidden by what stands over them and add nothing.
//
// The stand-ins read STEP files through the program's reader (StepTopView), which the program
// installs; tests that do not install one see STEP files as unreadable.

#include <QString>
#include <QVector>
#include <array>
#include <optional>

#include "platform/cad_standin/top_view_scene.h"

struct MeshPoint {
  double x = 0, y = 0, z = 0;
};

// Corners counter-clockwise seen from outside the body.
using MeshTriangle = std::array<MeshPoint, 3>;

struct MeshFace {
  QVector<MeshTriangle> triangles;
};

struct MeshBody {
  QVector<MeshFace> faces;
};

// The top view of a body, its units kept; an area per face that shows from above, named "Face"
// and the face's number from 1.
TopViewScene MeshTopView(const MeshBody& body, const QString& title);

// The top view of a STEP model file (millimetres) by the program's STEP reader; none when the
// file cannot be read or no reader is installed.
std::optional<TopViewScene> StepTopView(const QString& path);

// A STEP file by its name: ".stp" or ".step" in any letter case.
bool IsStepFile(const QString& path);
