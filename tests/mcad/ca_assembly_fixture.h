#pragma once
// A CATIA link on the stand-in CATIA with a small board: the board part saved beside the ECAD
// file, model files in a library folder, and components on both sides.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "library/library_scan.h"
#include "mcad/catia/ca_link.h"
#include "mcad/export_driver.h"
#include "mcad_fixture.h"
#include "platform/catia/ca_standin_shapes.h"
#include "shell/elements.h"

class TestCA : public cls_CA {
 public:
  using cls_CA::AsmDoc;
  using cls_CA::AssemblyComponentAdd;
  using cls_CA::AttrsAdd;
  using cls_CA::BoardDoc;
  using cls_CA::CatiaApp;
  using cls_CA::ComponentTransform;
  using cls_CA::Create3DComponents;
  using cls_CA::InsertBoardIntoAssembly;
  using cls_CA::ModelPartDoc;
  using cls_CA::SetStringParameter;
  // The connection itself is the board part's business; here CATIA is reached when it runs.
  bool IsOpen(StatusSink*, bool) override { return reachable; }
  bool reachable = true;
};

class CaBoardTest : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    app = cls.Start();
    link.CatiaApp = app;
    Library().McadOutputFolder = dir.path();
    // Library models are found in the library; the ComponentsPCB folder takes made models.
    QDir().mkpath(Path("ComponentsPCB"));
    QDir().mkpath(Path("lib"));
    Library().SetMcadMasks(QStringLiteral("1"));
    Library().McadSelected = {false, true, false};
    Load().EcadFileName = QStringLiteral("x.PcbDoc");
    Load().SourceAD = true;
    Load().ElemChecked[15] = Load().ElemChecked[16] = true;
    Elements().ElemThickness[1][0] = QStringLiteral("1,5");
    Elements().ElemThickness[1][1] = QStringLiteral("0,035");
    Elements().ElemThickness[1][2] = QStringLiteral("0,05");
    auto* board = dynamic_cast<CaDocument*>(app->Add("Part"));
    board->SaveAs(Path("x.CATPart"));
    link.BoardDoc = board;
    r0805 = Model("R0805");
  }
  void TearDown() override {
    StandInLifetime::End();
    McadTest::TearDown();
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // A model part of that part number saved into the library; closed again, as a library file
  // is.
  QString Model(const QString& type) {
    auto* doc = dynamic_cast<CaDocument*>(app->Add("Part"));
    doc->product->number = type + "-PN";
    const QString path = Path("lib/" + type + ".CATPart");
    doc->SaveAs(path);
    doc->Close();
    AddModelFileMatch(Library().Models, Path("lib"), type + ".CATPart");
    return path;
  }
  static ComponentPtr Placed(ComponentArray& side, const QString& refDes, const QString& type,
                             double x, double y, double rotation, double offset = 0) {
    ComponentPtr c = Comp(refDes, type, offset);
    c->Checked = true;
    c->Pad1X = x;
    c->Pad1Y = y;
    c->RotationAng = rotation;
    side.push_back(c);
    return c;
  }
  CaProductDocument* Assembly() const { return dynamic_cast<CaProductDocument*>(link.AsmDoc); }
  // The instance whose description names the designator.
  CaProduct* Instance(const QString& refDes) const {
    for (CaProduct* p : Assembly()->product->children)
      if (p->description == "ECAD_REF_DES " + refDes) return p;
    return nullptr;
  }

  QTemporaryDir dir;
  CaStandInClass cls{dir.path()};
  CaApplication* app = nullptr;
  TestCA link;
  QString r0805;
};

// Each of the 12 values equal to 1e-9.
inline ::testing::AssertionResult SamePosition(const CaPosition& got, const CaPosition& want) {
  for (size_t i = 0; i < 12; ++i)
    if (std::abs(got[i] - want[i]) > 1e-9)
      return ::testing::AssertionFailure()
             << "value " << i + 1 << ": " << got[i] << " instead of " << want[i];
  return ::testing::AssertionSuccess();
}
