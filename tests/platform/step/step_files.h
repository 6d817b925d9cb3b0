#pragma once
// STEP models written by Open CASCADE for the tests: what another CAD program would save.

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <QFile>
#include <QString>
#include <STEPControl_Writer.hxx>
#include <gp_Ax2.hxx>

// A box of 10 x 6 x 2 mm on the XY plane with a cylinder of radius 2 mm and the given height
// standing on the middle of its top. False when the file was not written.
inline bool WriteBoxAndCylinder(const QString& path, double cylinderHeight = 4) {
  // The writer reports its transfer on the standard output; the tests keep theirs quiet.
  Message::DefaultMessenger()->ChangePrinters().Clear();
  STEPControl_Writer writer;
  writer.Transfer(BRepPrimAPI_MakeBox(10, 6, 2).Shape(), STEPControl_AsIs);
  writer.Transfer(
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 3, 2), gp::DZ()), 2, cylinderHeight).Shape(),
      STEPControl_AsIs);
  return writer.Write(QFile::encodeName(path).constData()) == IFSelect_RetDone;
}
