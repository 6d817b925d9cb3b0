// The CATIA model library of the examples: stand-in parts with bodies for the demo board's
// footprints, each with a part number, so that an export to CATIA places the library's models.
// The test builds the library and holds the files in examples/catia_library to what they show;
// VELMORA_WRITE_EXAMPLES=1 writes them anew.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "ca_standin_base.h"
#include "common/test_support.h"
#include "platform/catia/ca_standin.h"
#include "platform/catia/ca_standin_shapes.h"

namespace {

struct Box {
  double x0, y0, x1, y1;  // mm
  double z0, z1;          // mm above the XY plane
  int r, g, b;
};

struct ExampleModel {
  const char* name;
  QVector<Box> boxes;
};

constexpr Box Body(double x0, double y0, double x1, double y1, double z0, double z1, int r, int g,
                   int b) {
  return {x0, y0, x1, y1, z0, z1, r, g, b};
}

QVector<ExampleModel> Models() {
  // Black bodies, tin leads, a ceramic capacitor and gold pins, as in the SolidWorks library.
  QVector<ExampleModel> m;
  ExampleModel soic{"SOIC-8", {Body(-2.45, -1.95, 2.45, 1.95, 0.1, 1.75, 32, 32, 32)}};
  for (int i = 0; i < 4; ++i) {
    const double x = -1.905 + i * 1.27;
    soic.boxes << Body(x - 0.2, 1.95, x + 0.2, 3.0, 0, 0.25, 200, 200, 200)
               << Body(x - 0.2, -3.0, x + 0.2, -1.95, 0, 0.25, 200, 200, 200);
  }
  m << soic;
  m << ExampleModel{"R0805",
                    {Body(-0.6, -0.625, 0.6, 0.625, 0, 0.5, 32, 32, 32),
                     Body(-1.0, -0.625, -0.6, 0.625, 0, 0.5, 200, 200, 200),
                     Body(0.6, -0.625, 1.0, 0.625, 0, 0.5, 200, 200, 200)}};
  m << ExampleModel{"C0805",
                    {Body(-0.6, -0.625, 0.6, 0.625, 0, 0.8, 180, 140, 90),
                     Body(-1.0, -0.625, -0.6, 0.625, 0, 0.8, 200, 200, 200),
                     Body(0.6, -0.625, 1.0, 0.625, 0, 0.8, 200, 200, 200)}};
  ExampleModel hdr{"HDR1X3", {Body(-3.81, -1.27, 3.81, 1.27, 0, 2.5, 32, 32, 32)}};
  for (int i = 0; i < 3; ++i) {
    const double x = -2.54 + i * 2.54;
    hdr.boxes << Body(x - 0.32, -0.32, x + 0.32, 0.32, -3.0, 8.5, 224, 176, 32);
  }
  m << hdr;
  return m;
}

QString Folder() { return QStringLiteral(VELMORA_EXAMPLES "/catia_library"); }

class CaExampleLibraryTest : public CaStandInBase {
 protected:
  // The part of a model: one sketch and one pad per box, from the XY plane or from a plane at
  // the box's bottom; a box reaching below the XY plane is padded both ways.
  CaPartDocument* Part(const ExampleModel& model) {
    auto* doc = dynamic_cast<CaPartDocument*>(app->Add(QStringLiteral("Part")));
    CaPart* part = doc->part;
    doc->product->number = QStringLiteral("DEMO-") + QString::fromUtf8(model.name);
    for (const Box& b : model.boxes) {
      ICaObject* plane = part->xy;
      if (b.z0 > 0) {
        auto* raised = dynamic_cast<CaPlane*>(part->AddNewPlaneOffset(part->xy, b.z0, false));
        part->body->InsertHybridShape(raised);
        plane = raised;
      }
      auto* s = dynamic_cast<CaSketch*>(part->body->sketches->Add(plane));
      ICaFactory2D* f = s->OpenEdition();
      f->CreateLine(b.x0, b.y0, b.x1, b.y0);
      f->CreateLine(b.x1, b.y0, b.x1, b.y1);
      f->CreateLine(b.x1, b.y1, b.x0, b.y1);
      f->CreateLine(b.x0, b.y1, b.x0, b.y0);
      s->CloseEdition();
      auto* pad = dynamic_cast<CaPrism*>(part->AddNewPadFromRef(
          part->CreateReferenceFromName(QString()), b.z1 - std::max(b.z0, 0.0)));
      pad->SetProfileElement(part->CreateReferenceFromObject(s));
      if (b.z0 < 0) pad->SecondLimit()->Dimension()->SetValue(-b.z0);
      doc->selection->Clear();
      doc->selection->Add(pad);
      doc->selection->SetRealColor(b.r, b.g, b.b, 1);
    }
    doc->selection->Clear();
    part->Update();
    return doc;
  }
};

}  // namespace

TEST_F(CaExampleLibraryTest, ExampleLibraryIsTheBuiltOne) {
  const bool write = qEnvironmentVariableIntValue("VELMORA_WRITE_EXAMPLES") == 1;
  for (const ExampleModel& model : Models()) {
    const QString name = QString::fromUtf8(model.name);
    SCOPED_TRACE(name.toStdString());
    const QString path = Folder() + "/" + name + ".CATPart";
    CaPartDocument* built = Part(model);
    const TopViewScene a = built->part->TopView();
    if (write) {
      built->SaveAs(path);
    }
    built->Close();
    // The file holds the bodies, their colours and the part number the library is built with.
    auto* file = dynamic_cast<CaPartDocument*>(app->Open(path));
    ASSERT_NE(file, nullptr);
    const TopViewScene b = file->part->TopView();
    ASSERT_EQ(a.areas.size(), model.boxes.size());
    ASSERT_EQ(b.areas.size(), a.areas.size());
    for (int i = 0; i < a.areas.size(); ++i) {
      EXPECT_EQ(a.areas[i].outlines, b.areas[i].outlines);
      EXPECT_DOUBLE_EQ(a.areas[i].bottom, b.areas[i].bottom);
      EXPECT_DOUBLE_EQ(a.areas[i].top, b.areas[i].top);
      EXPECT_EQ(a.areas[i].color, b.areas[i].color);
      const Box& box = model.boxes[i];
      EXPECT_NEAR(b.areas[i].bottom, box.z0, 1e-9);
      EXPECT_NEAR(b.areas[i].top, box.z1, 1e-9);
    }
    EXPECT_EQ(file->product->number, "DEMO-" + name);
    file->Close();
  }
}
