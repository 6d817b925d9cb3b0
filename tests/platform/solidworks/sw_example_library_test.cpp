// The SolidWorks model library of the examples: stand-in parts with bodies for the demo board's
// footprints and two mounting-view drawings beside their models, where the export finds the
// views of a model. The test builds the library and holds the files in
// examples/solidworks_library to what they show; VELMORA_WRITE_EXAMPLES=1 writes them anew.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/cad_standin/text_document.h"
#include "platform/solidworks/sw_standin.h"
#include "sw_standin_base.h"

namespace {

struct Box {
  double x0, y0, x1, y1;  // mm
  double z0, z1;          // mm above the front plane
  int color;              // red + 256 × green + 65536 × blue
};

constexpr int kBlack = 0x202020;
constexpr int kTin = 0xC8C8C8;
constexpr int kCeramic = 0x5A8CB4;  // a brownish body
constexpr int kGold = 0x20B0E0;

struct ExampleModel {
  const char* name;
  QVector<Box> boxes;
};

QVector<ExampleModel> Models() {
  QVector<ExampleModel> m;
  // SOIC-8: body 4.9 x 3.9 x 1.75 mm, four leads on each long side.
  ExampleModel soic{"SOIC-8", {{-2.45, -1.95, 2.45, 1.95, 0.1, 1.75, kBlack}}};
  for (int i = 0; i < 4; ++i) {
    const double x = -1.905 + i * 1.27;
    soic.boxes << Box{x - 0.2, 1.95, x + 0.2, 3.0, 0, 0.25, kTin}
               << Box{x - 0.2, -3.0, x + 0.2, -1.95, 0, 0.25, kTin};
  }
  m << soic;
  m << ExampleModel{"R0805",
                    {{-0.6, -0.625, 0.6, 0.625, 0, 0.5, kBlack},
                     {-1.0, -0.625, -0.6, 0.625, 0, 0.5, kTin},
                     {0.6, -0.625, 1.0, 0.625, 0, 0.5, kTin}}};
  m << ExampleModel{"C0805",
                    {{-0.6, -0.625, 0.6, 0.625, 0, 0.8, kCeramic},
                     {-1.0, -0.625, -0.6, 0.625, 0, 0.8, kTin},
                     {0.6, -0.625, 1.0, 0.625, 0, 0.8, kTin}}};
  ExampleModel hdr{"HDR1X3", {{-3.81, -1.27, 3.81, 1.27, 0, 2.5, kBlack}}};
  for (int i = 0; i < 3; ++i) {
    const double x = -2.54 + i * 2.54;
    hdr.boxes << Box{x - 0.32, -0.32, x + 0.32, 0.32, -3.0, 8.5, kGold};
  }
  m << hdr;
  return m;
}

QString Folder() { return QStringLiteral(VELMORA_EXAMPLES "/solidworks_library"); }

class SwExampleLibraryTest : public SwStandInBase {
 protected:
  // The part of a model: one sketch and one boss per box, each from a plane at its bottom.
  TextDocument Part(const ExampleModel& model) {
    auto* doc = static_cast<SwDocument*>(app->NewPart());
    const QString front = doc->StandardPlane(SwPlane::Standard::Front)->name();
    int n = 0;
    for (const Box& b : model.boxes) {
      ++n;
      QString plane = front;
      if (b.z0 != 0) {
        plane = QStringLiteral("Плоскость%1").arg(n);
        doc->AddPlane(plane, front, std::abs(b.z0) * 0.001, b.z0 < 0);
      }
      const QString sketch = QStringLiteral("Эскиз%1").arg(n);
      SwSketch* s = doc->AddSketch(sketch, plane);
      const double m = 0.001;
      const QPointF p0(b.x0 * m, b.y0 * m), p1(b.x1 * m, b.y0 * m), p2(b.x1 * m, b.y1 * m),
          p3(b.x0 * m, b.y1 * m);
      s->AddSegment(ProfileCurve::Line(p0, p1));
      s->AddSegment(ProfileCurve::Line(p1, p2));
      s->AddSegment(ProfileCurve::Line(p2, p3));
      s->AddSegment(ProfileCurve::Line(p3, p0));
      doc->AddExtrusion(QStringLiteral("Бобышка-Вытянуть%1").arg(n), sketch, true,
                        (b.z1 - b.z0) * m, 0, false, {}, QString(), b.color);
    }
    doc->configurations.front().parameters.insert(QStringLiteral("$СВОЙСТВО@PartNo"),
                                                  QStringLiteral("DEMO-") + model.name);
    TextDocument text = doc->ToText();
    app->Close(doc);
    return text;
  }
  // A mounting-view drawing: the model from below on a small sheet, 25 mm wide.
  TextDocument Drawing(const ExampleModel& model, const QString& modelPath) {
    auto* doc = static_cast<SwDocument*>(app->NewDrawing2(13, QString(), 12, 0.08, 0.08));
    SwDrawingView* v = doc->AddModelView(modelPath, "*Снизу", QPointF(0.04, 0.04), 1);
    EXPECT_TRUE(v);
    if (v) {
      v->scale = 0.025 / v->modelWidth;
      v->model = QString::fromUtf8(model.name) + QStringLiteral(".sldprt");
    }
    TextDocument text = doc->ToText();
    app->Close(doc);
    return text;
  }
};

}  // namespace

TEST_F(SwExampleLibraryTest, ExampleLibraryIsTheBuiltOne) {
  const bool write = qEnvironmentVariableIntValue("VELMORA_WRITE_EXAMPLES") == 1;
  for (const ExampleModel& model : Models()) {
    const QString name = QString::fromUtf8(model.name);
    SCOPED_TRACE(name.toStdString());
    const TextDocument part = Part(model);
    const QString path = Folder() + "/" + name + ".sldprt";
    if (write) {
      ASSERT_TRUE(WriteTextDocument(path, part));
    }
    // The file holds the bodies and the part number the library is built with.
    SwDocument built(app, SwDocType::Part);
    built.LoadText(part);
    SwDocument* file = app->Open(path, true);
    ASSERT_TRUE(file);
    const TopViewScene a = built.TopView(), b = file->TopView();
    ASSERT_EQ(a.areas.size(), b.areas.size());
    for (int i = 0; i < a.areas.size(); ++i) {
      EXPECT_EQ(a.areas[i].outlines, b.areas[i].outlines);
      EXPECT_EQ(a.areas[i].top, b.areas[i].top);
      EXPECT_EQ(a.areas[i].color, b.areas[i].color);
    }
    EXPECT_EQ(file->configurations.front().parameters, built.configurations.front().parameters);
    app->Close(file);
    if (name == "SOIC-8" || name == "HDR1X3") {
      const QString scratch = dir.filePath(name + ".sldprt");
      ASSERT_TRUE(WriteTextDocument(scratch, part));
      const QString drawing = Folder() + "/" + name + ".slddrw";
      if (write) {
        ASSERT_TRUE(WriteTextDocument(drawing, Drawing(model, scratch)));
      }
      SwDocument* d = app->Open(drawing, true);
      ASSERT_TRUE(d);
      ASSERT_EQ(d->sheets.front().views.size(), 1);
      EXPECT_EQ(d->sheets.front().views.front().model, name + ".sldprt");
      app->Close(d);
    }
  }
}

TEST_F(SwExampleLibraryTest, ExampleDrawingsShowTheirModelsFromBelow) {
  for (const char* name : {"SOIC-8", "HDR1X3"}) {
    SCOPED_TRACE(name);
    const QString path = Folder() + "/" + name + ".slddrw";
    long errors = 0, warnings = 0;
    ISwModelDoc* doc = app->OpenDoc6(path, SwDocType::Drawing, 2, QString(), errors, warnings);
    ASSERT_TRUE(doc);
    ISwView* view = dynamic_cast<ISwDrawingDoc*>(doc)->GetCurrentSheet()->GetViews().value(0);
    ASSERT_TRUE(view);
    EXPECT_EQ(QFileInfo(view->GetReferencedModelName()).canonicalFilePath(),
              QFileInfo(Folder() + "/" + name + ".sldprt").canonicalFilePath());
    const std::array<double, 4> o = view->GetOutline();
    EXPECT_NEAR(o[2] - o[0], 0.025, 1e-9);
    app->CloseDoc(doc->GetTitle());
  }
}
