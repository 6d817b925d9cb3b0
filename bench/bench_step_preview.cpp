// The preview of a STEP model in the model library under each MCAD system, as the user waits for
// it: SolidWorks' first display (the model imported, drawn and saved into the preview cache), its
// later displays (the cache's CRC and bitmap), and the Autodesk Inventor and CATIA displays (the
// preview components read and draw the model every time). Also the reading and meshing alone.
// Two models written by Open CASCADE: a box with a cylinder and a connector of 2 x 40 round pins
// with domed ends on a body (its size, faces and triangles are printed). Best of a few runs;
// nothing fails on time.
// Runs without a display when QT_QPA_PLATFORM=offscreen is set.

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <STEPControl_Writer.hxx>
#include <cstdio>
#include <gp_Ax2.hxx>

#include "aims.h"
#include "app/program_startup.h"
#include "best_time.h"
#include "library/crc.h"
#include "library/model_library.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/qt/top_view_previews.h"
#include "platform/step/step_mesh.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "ui/library/model_preview.h"

namespace {

bool WriteBoxAndCylinder(const QString& path) {
  STEPControl_Writer writer;
  writer.Transfer(BRepPrimAPI_MakeBox(10, 6, 2).Shape(), STEPControl_AsIs);
  writer.Transfer(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 3, 2), gp::DZ()), 2, 4).Shape(),
                  STEPControl_AsIs);
  return writer.Write(QFile::encodeName(path).constData()) == IFSelect_RetDone;
}

// A body of 50 x 8 x 6 mm with two rows of 40 pins of 0.8 mm standing 4 mm out of its top, each
// pin ending in a dome.
bool WriteConnector(const QString& path) {
  STEPControl_Writer writer;
  writer.Transfer(BRepPrimAPI_MakeBox(50, 8, 6).Shape(), STEPControl_AsIs);
  for (int row = 0; row < 2; ++row)
    for (int pin = 0; pin < 40; ++pin) {
      const gp_Pnt foot(0.625 + pin * 1.25, 2 + row * 4, 6);
      writer.Transfer(BRepPrimAPI_MakeCylinder(gp_Ax2(foot, gp::DZ()), 0.4, 4).Shape(),
                      STEPControl_AsIs);
      writer.Transfer(
          BRepPrimAPI_MakeSphere(gp_Pnt(foot.X(), foot.Y(), 10), 0.4, 0, M_PI / 2).Shape(),
          STEPControl_AsIs);
    }
  return writer.Write(QFile::encodeName(path).constData()) == IFSelect_RetDone;
}

void Measure(const char* model, const QString& path, const QString& folder) {
  const double kb = QFileInfo(path).size() / 1024.0;
  const std::optional<MeshBody> body = ReadStepMesh(path);
  int triangles = 0;
  for (const MeshFace& f : body ? body->faces : QVector<MeshFace>())
    triangles += f.triangles.size();
  std::printf("%s: %.0f KiB, %lld faces, %d triangles\n", model, kb,
              body ? static_cast<long long>(body->faces.size()) : 0LL, triangles);
  const double read = BestMs([&] { ReadStepMesh(path); });
  QLabel image;
  image.resize(120, 90);
  clsCRC crc;
  auto show = [&](int system) {
    Library().McadSelected = {system == 0, system == 1, system == 2};
    if (system == 2)
      ViewPictureBySW(&image, path, crc);
    else
      ShowModelPreview(&image, path);
    if (image.toolTip().isEmpty()) std::fprintf(stderr, "%s: no picture\n", model);
  };
  auto removeCaches = [&] {
    for (const QString& cache :
         QDir(folder).entryList({QFileInfo(path).fileName() + "_*.bmp"}, QDir::Files))
      QFile::remove(folder + "/" + cache);
  };
  const double first = BestMs([&] {
    removeCaches();
    show(2);
  });
  const double cached = BestMs([&] { show(2); });
  const double inventor = BestMs([&] { show(0); });
  const double catia = BestMs([&] { show(1); });
  const std::string name(model);
  std::printf("%s: read and mesh %.1f ms\n", model, read);
  PrintAim(name + ", SolidWorks first preview", first, "ms", 1000);
  PrintAim(name + ", SolidWorks preview from the cache", cached, "ms", 100);
  PrintAim(name + ", Autodesk Inventor preview", inventor, "ms", 1000);
  PrintAim(name + ", CATIA preview (120 x 90)", catia, "ms", 1000);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Message::DefaultMessenger()->ChangePrinters().Clear();
  QTemporaryDir dir;
  const QString folder = dir.path();
  const QString small = folder + "/box_cylinder.step";
  const QString connector = folder + "/connector.step";
  if (!WriteBoxAndCylinder(small) || !WriteConnector(connector)) {
    std::fprintf(stderr, "cannot write the STEP models\n");
    return 1;
  }
  Platform().messages = std::make_unique<RecordingMessageSink>();
  InstallProgramStartup();
  Platform().previews = std::make_unique<TopViewPreviewComponents>();
  InstallStepReader();
  NewMcadLinks(Links());
  App().AppPath = folder + "/program";
  QDir().mkpath(App().AppPath);
  Measure("box and cylinder", small, folder);
  Measure("connector", connector, folder);
  // The stand-ins' end is no part of a display; the models' folder goes first, as no destructor
  // runs after _Exit.
  std::fflush(stdout);
  dir.remove();
  std::_Exit(0);
}
