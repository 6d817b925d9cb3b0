#pragma once
// STEP model files read with Open CASCADE and meshed into triangles, face by face, in
// millimetres. Open CASCADE lives in the reader's module (step_module.h), loaded the first time a
// STEP file is read: from the program's folder, else from where the build put it. The rest of
// the program sees the body (platform/cad_standin/mesh_top_view.h) and the reader installed as
// the program's.

#include <QString>
#include <optional>

#include "platform/cad_standin/mesh_top_view.h"

// The body of every shape a STEP file holds, meshed finely enough for a picture of a few hundred
// pixels. None when the file cannot be read, holds no face, or the reader's module cannot be
// loaded; the reason goes to error.
std::optional<MeshBody> ReadStepMesh(const QString& path, QString* error = nullptr);

// Makes ReadStepMesh the program's STEP reader: the stand-ins and the preview components then
// draw the top view of a STEP model, titled with its file name.
void InstallStepReader();
