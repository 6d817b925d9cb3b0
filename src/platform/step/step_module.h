#pragma once
// The STEP reader's module: the code that includes Open CASCADE, built as a library of its own
// that the program loads the first time it reads a STEP file (step_mesh.h), so that a start of
// the program does not pay for loading Open CASCADE. Its one entry is found by name.

#include <QString>

#include "platform/cad_standin/mesh_top_view.h"

// Reads the STEP file into body (every shape it holds, meshed finely enough for a picture of a
// few hundred pixels, in millimetres); false with the reason in error when the file cannot be
// read or holds no face.
using ReadStepMeshEntry = bool (*)(const QString& path, MeshBody& body, QString& error);
inline constexpr char kReadStepMeshEntry[] = "VelmoraReadStepMesh";
