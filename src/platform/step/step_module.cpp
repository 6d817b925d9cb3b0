#include "platform/step/step_module.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Poly_Triangulation.hxx>
#include <QFile>
#include <QFileInfo>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <cmath>
#include <utility>

namespace {

// The mesh may stray from the surface by this part of the model's diagonal: a few pixels' worth
// on the largest preview asked for (500 pixels).
constexpr double kDeflectionOfDiagonal = 0.002;
// And a curved surface turns by at most this much (radians) between two triangles.
constexpr double kAngularDeflection = 0.5;

MeshPoint PointOf(const gp_Pnt& p) { return {p.X(), p.Y(), p.Z()}; }

MeshFace FaceTriangles(const TopoDS_Face& face) {
  MeshFace out;
  TopLoc_Location location;
  const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, location);
  if (mesh.IsNull()) return out;
  const gp_Trsf placed = location.Transformation();
  // A face used reversed has its outside on the other side of its surface.
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  out.triangles.reserve(mesh->NbTriangles());
  for (int i = 1; i <= mesh->NbTriangles(); ++i) {
    int a = 0, b = 0, c = 0;
    mesh->Triangle(i).Get(a, b, c);
    if (reversed) std::swap(b, c);
    out.triangles.push_back({PointOf(mesh->Node(a).Transformed(placed)),
                             PointOf(mesh->Node(b).Transformed(placed)),
                             PointOf(mesh->Node(c).Transformed(placed))});
  }
  return out;
}

bool Fail(QString& error, const QString& why) {
  error = why;
  return false;
}

}  // namespace

extern "C" Q_DECL_EXPORT bool VelmoraReadStepMesh(const QString& path, MeshBody& body,
                                                  QString& error) {
  try {
    body = MeshBody();
    if (!QFileInfo(path).isFile()) return Fail(error, QStringLiteral("Файл не найден: ") + path);
    STEPControl_Reader reader;
    if (reader.ReadFile(QFile::encodeName(path).constData()) != IFSelect_RetDone)
      return Fail(error, QStringLiteral("Не удалось прочитать файл STEP: ") + path);
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    if (shape.IsNull()) return Fail(error, QStringLiteral("В файле STEP нет тел: ") + path);
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    if (box.IsVoid()) return Fail(error, QStringLiteral("В файле STEP нет тел: ") + path);
    const double diagonal = std::sqrt(box.SquareExtent());
    BRepMesh_IncrementalMesh(shape, std::max(diagonal * kDeflectionOfDiagonal, 1e-6), false,
                             kAngularDeflection, false);
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
      MeshFace face = FaceTriangles(TopoDS::Face(it.Current()));
      if (!face.triangles.isEmpty()) body.faces.push_back(std::move(face));
    }
    if (body.faces.isEmpty())
      return Fail(error, QStringLiteral("В файле STEP нет граней: ") + path);
    return true;
  } catch (const Standard_Failure& failure) {
    return Fail(error, QString::fromLocal8Bit(failure.GetMessageString()));
  } catch (const std::exception& failure) {
    return Fail(error, QString::fromLocal8Bit(failure.what()));
  }
}
