// The SolidWorks stand-in's drawings, configuration parameters, opened documents and pictures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "common/fake_step_reader.h"
#include "common/sw_box_part.h"
#include "common/test_support.h"
#include "platform/platform.h"
#include "platform/qt/cad_top_view.h"
#include "platform/solidworks/sw_standin.h"
#include "sw_standin_base.h"

namespace {

class SwStandInDrawingTest : public SwStandInBase {
 protected:
  // A part with a box body (mm) saved at the path and closed.
  QString BoxPart(const QString& name, double w, double h, double depth) {
    return SaveBoxPart(app, Path(name), w, h, depth, 255 * 65536);  // blue
  }
};

}  // namespace

TEST_F(SwStandInDrawingTest, NamedViewsHaveTheModelsExtentAtTheirScale) {
  const QString model = BoxPart("R.sldprt", 5, 3, 2);
  SwDocument* d = Drawing();
  struct Case {
    const char* view;
    double w, h;  // mm at scale 1
  };
  const Case cases[] = {{"*Спереди", 5, 3}, {"*Снизу", 5, 2}, {"*Слева", 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    ISwView* view = d->CreateDrawViewFromModelView3(model, c.view, 0.1, 0.1, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Type(), 7);
    view->SetScaleDecimal(2);
    const std::array<double, 4> o = view->GetOutline();
    EXPECT_NEAR(o[2] - o[0], c.w * 0.002, 1e-12);
    EXPECT_NEAR(o[3] - o[1], c.h * 0.002, 1e-12);
    EXPECT_NEAR((o[0] + o[2]) / 2, 0.1, 1e-12);
    EXPECT_THROW(view->SetScaleDecimal(0), AutomationError);
  }
  // Names of the running SolidWorks' language only; a model that cannot be read gives none.
  EXPECT_EQ(d->CreateDrawViewFromModelView3(model, "*Bottom", 0, 0, 0), nullptr);
  EXPECT_EQ(d->CreateDrawViewFromModelView3(Path("none.sldprt"), "*Снизу", 0, 0, 0), nullptr);
  EXPECT_EQ(d->sheets.front().views.size(), 3);
  // A part has no drawing views.
  auto* part = static_cast<SwDocument*>(app->NewPart());
  EXPECT_EQ(part->CreateDrawViewFromModelView3(model, "*Снизу", 0, 0, 0), nullptr);
  EXPECT_EQ(part->GetCurrentSheet(), nullptr);
}

TEST_F(SwStandInDrawingTest, DrawingKeepsViewsNotesAndBlocksThroughItsFile) {
  const QString model = BoxPart("R.sldprt", 5, 3, 2);
  SwDocument* d = Drawing();
  const SwDrawingView base = *d->AddModelView(model, "*Спереди", QPointF(0.1, 0.1), 1);
  SwSheet& sheet = d->sheets.front();
  SwDrawingView detail = base;
  detail.name = "Вид A";
  detail.type = 3;
  detail.baseView = base.name;
  detail.detail << ProfileCurve::Circle({0.002, 0.001}, 0.001);
  detail.loaded = false;
  sheet.views << detail;
  ASSERT_TRUE(d->ActivateView("Вид A"));
  ISwNote* note = d->InsertNote("<FONT effect=U>R1<FONT effect=RU>\r\n10k");
  ASSERT_TRUE(note);
  ISwNoteFormat* format = d->GetUserPreferenceTextFormat(0);
  format->SetCharHeight(0.005);
  format->SetEscapement(1.5);
  format->SetTypeFaceName("Arial");
  ISwAnnotation* a = note->GetAnnotation();
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->SetTextFormat(0, false, format));
  EXPECT_TRUE(a->SetLeader3(0, 0, true, false, false, false));
  EXPECT_TRUE(a->SetPosition(0.05, 0.06, 0));
  EXPECT_TRUE(note->SetTextJustification(2));
  EXPECT_TRUE(a->Select2(true, 0));
  ISwNote* second = d->InsertNote("R2");
  EXPECT_EQ(d->Extension()->MultiSelect2({second}, true, nullptr), 1);
  EXPECT_EQ(d->GetSelectedObjectCount(), 2);
  ISwSketchBlockDefinition* block = d->MakeSketchBlockFromSelected(app->CreatePoint(0.01, 0.02, 0));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->GetFeature()->Name(), "Блок1");
  // The extent of the two-line note: 3 characters at 5 mm, two lines.
  const std::array<double, 6> e = note->GetExtent();
  EXPECT_NEAR(e[3] - e[0], 3 * 0.005 * 0.7, 1e-12);
  EXPECT_NEAR(e[4] - e[1], 2 * 0.005 * 1.4, 1e-12);
  ASSERT_EQ(d->SaveAs3(Path("D.slddrw"), 0, 0), 0);
  app->Close(d);

  SwDocument* back = app->Open(Path("D.slddrw"));
  ASSERT_TRUE(back);
  const SwSheet& s = back->sheets.front();
  ASSERT_EQ(s.views.size(), 2);
  EXPECT_EQ(s.views[1].type, 3);
  EXPECT_EQ(s.views[1].baseView, base.name);
  EXPECT_FALSE(s.views[1].loaded);
  ASSERT_EQ(s.views[1].detail.size(), 1);
  EXPECT_DOUBLE_EQ(s.views[1].detail[0].radius, 0.001);
  EXPECT_EQ(s.views[0].namedView, "*Спереди");
  EXPECT_NEAR(s.views[0].modelWidth, 0.005, 1e-12);
  ASSERT_EQ(s.notes.size(), 2);
  const SwNote& n = s.notes[0];
  EXPECT_EQ(n.view, "Вид A");
  EXPECT_EQ(n.at, QPointF(0.05, 0.06));
  EXPECT_DOUBLE_EQ(n.height, 0.005);
  EXPECT_DOUBLE_EQ(n.angle, 1.5);
  EXPECT_EQ(n.font, "Arial");
  EXPECT_FALSE(n.leader);
  EXPECT_EQ(n.justification, 2);
  auto* blockFeature = dynamic_cast<SwGroupFeature*>(back->Find("Блок1"));
  ASSERT_TRUE(blockFeature);
  EXPECT_EQ(blockFeature->members, QStringList({"note 1", "note 2"}));
  EXPECT_EQ(blockFeature->at, QPointF(0.01, 0.02));
  // The detail boundary as the automation hands it out, and the views' order from the sheet.
  ISwView* sheetView = back->GetFirstView();
  EXPECT_EQ(sheetView->Type(), 1);
  ISwView* first = sheetView->GetNextView();
  ISwView* second2 = first->GetNextView();
  EXPECT_EQ(second2->GetNextView(), nullptr);
  EXPECT_EQ(second2->GetBaseView()->GetName2(), first->GetName2());
  EXPECT_FALSE(second2->IsLoaded());
  const QVector<ISwSketchSegment*> segs = second2->GetDetailCircle()->GetSegments();
  ASSERT_EQ(segs.size(), 1);
  auto* arc = dynamic_cast<ISwSketchArc*>(segs[0]);
  ASSERT_TRUE(arc);
  EXPECT_TRUE(arc->IsCircle());
  EXPECT_DOUBLE_EQ(arc->GetCenterPoint2()->X(), 0.002);
  EXPECT_EQ(first->GetDetailCircle(), nullptr);
}

// A detail boundary's segment kind is a whole number: one beyond an int is refused, never cast.
TEST(SwDrawingViewRecord, ASegmentKindBeyondAnIntIsRefused) {
  SwDrawingView view;
  view.name = "Вид A";
  view.detail << ProfileCurve::Circle({0.002, 0.001}, 0.001);
  TextRecord record("view");
  WriteDrawingView(record, view);
  EXPECT_EQ(ReadDrawingView(record).detail.size(), 1);
  QVector<double> detail = record.Numbers("detail");
  detail[0] = 1e300;
  record.SetNumbers("detail", detail);
  try {
    ReadDrawingView(record);
    ADD_FAILURE() << "the view was read";
  } catch (const TextDocumentError& e) {
    EXPECT_STREQ(e.what(), "view: detail is out of range");
  }
}

TEST_F(SwStandInDrawingTest, ConfigurationParametersInTheRunningLanguage) {
  for (SwLanguage language : {SwLanguage::Russian, SwLanguage::English}) {
    StandInLifetime::End();
    cls = std::make_shared<SwStandInClass>(dir.path(), language);
    app = cls->Start();
    auto* doc = static_cast<SwDocument*>(app->NewPart());
    const QString config = doc->ActiveConfigurationName();
    const bool ru = language == SwLanguage::Russian;
    EXPECT_EQ(doc->SetConfigurationParams(config, {"$СВОЙСТВО@PartNo"}, {"A"}), ru);
    EXPECT_EQ(doc->SetConfigurationParams(config, {"$PROPERTY@PartNo"}, {"B"}), !ru);
    EXPECT_FALSE(doc->SetConfigurationParams("нет такой", {"$PROPERTY@X"}, {"1"}));
    QStringList names, values;
    ASSERT_TRUE(doc->GetConfigurationParams(config, names, values));
    EXPECT_EQ(names, QStringList{ru ? "$СВОЙСТВО@PartNo" : "$PROPERTY@PartNo"});
    EXPECT_EQ(values, QStringList{ru ? "A" : "B"});
    EXPECT_EQ(doc->GetConfigurationNames(), QStringList{config});
  }
}

TEST_F(SwStandInDrawingTest, OpensReadOnlyByTypeAndClosesByTitle) {
  const QString model = BoxPart("R.sldprt", 5, 3, 2);
  long errors = 0, warnings = 0;
  EXPECT_EQ(app->OpenDoc6(model, SwDocType::Assembly, 2, QString(), errors, warnings), nullptr);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(app->OpenDoc6(Path("none.sldprt"), 1, 2, QString(), errors, warnings), nullptr);
  EXPECT_EQ(errors, 2);
  auto* doc = dynamic_cast<SwDocument*>(app->OpenDoc6(model, 1, 2, QString(), errors, warnings));
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->readOnly());
  EXPECT_EQ(doc->SaveAs3(model, 0, 0), 2);
  EXPECT_EQ(app->OpenDoc6(model, 1, 2, QString(), errors, warnings), doc);
  app->CloseDoc("R.sldprt");
  EXPECT_TRUE(app->Documents().isEmpty());
}

// A STEP model is imported, not opened: a new part named after the file holds the body that the
// program's STEP reader gives, and keeps where it came from through a save and a reopening. Without
// a reader, or for a file the reader cannot read, nothing is imported; the STEP file is never
// written.
TEST_F(SwStandInDrawingTest, AStepModelIsImportedIntoANewPartThroughTheProgramsReader) {
  const QString step = Path("HDR1X3.STEP");
  const QByteArray content = "ISO-10303-21;\n";
  QFile file(step);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  long errors = 0;
  EXPECT_EQ(app->LoadFile4(step, "r", errors), nullptr);
  EXPECT_EQ(errors, 2);
  const std::shared_ptr<QStringList> read = InstallFakeStepReader();
  EXPECT_EQ(app->LoadFile4(Path("none.step"), "r", errors), nullptr);
  EXPECT_EQ(errors, 2);
  auto* doc = dynamic_cast<SwDocument*>(app->LoadFile4(step, "r", errors));
  ASSERT_TRUE(doc);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(doc->GetType(), SwDocType::Part);
  EXPECT_EQ(doc->title(), "HDR1X3");
  EXPECT_TRUE(doc->path().isEmpty());
  ASSERT_EQ(doc->TopView().areas.size(), 1);
  EXPECT_EQ(doc->TopView().areas[0].top, 2);
  EXPECT_EQ(doc->SaveAs3(step, 0, 0), 1);
  ASSERT_EQ(doc->SaveAs3(Path("HDR1X3.sldprt"), 0, 0), 0);
  app->CloseDoc("HDR1X3.sldprt");
  SwDocument* again = app->Open(Path("HDR1X3.sldprt"));
  ASSERT_TRUE(again);
  ASSERT_EQ(again->TopView().areas.size(), 1);
  EXPECT_EQ(*read, QStringList({Path("none.step"), step, step}));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), content);
}

TEST_F(SwStandInDrawingTest, BitmapIsTheRenderedPictureOfTheBodies) {
  InstallSwBitmapRenderer(
      [](const TopViewScene& scene, int w, int h) { return TopViewBmpBytes(scene, QSize(w, h)); });
  const QString model = BoxPart("R.sldprt", 5, 3, 2);
  SwDocument* doc = app->Open(model);
  ASSERT_TRUE(doc->SaveBMP(Path("R.bmp"), 500, 500));
  QImage picture(Path("R.bmp"));
  ASSERT_EQ(picture.size(), QSize(500, 500));
  // The body's colour (blue) fills the middle of the picture.
  const QColor middle = picture.pixelColor(250, 250);
  EXPECT_GT(middle.blue(), middle.red());
  EXPECT_FALSE(doc->SaveBMP(Path("no/such/folder/R.bmp"), 500, 500));
  app->failures.FailAt("SaveBMP", app->failures.Calls("SaveBMP") + 1, PlannedFailure::Nothing);
  EXPECT_FALSE(doc->SaveBMP(Path("R2.bmp"), 500, 500));
  EXPECT_FALSE(QFile::exists(Path("R2.bmp")));
  // A drawing's picture shows its views' models.
  SwDocument* d = Drawing();
  d->AddModelView(model, "*Спереди", QPointF(0.1, 0.1), 1);
  ASSERT_TRUE(d->SaveBMP(Path("D.bmp"), 500, 500));
  QDir().mkpath(VELMORA_SCREENSHOTS);
  picture.save(QStringLiteral(VELMORA_SCREENSHOTS "/sw_standin_part_bitmap.png"));
}
