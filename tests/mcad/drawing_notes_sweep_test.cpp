// The drawing notes of every link through the job window, in each of the export dialog's four
// notes choices and on both drawings notes go into: the user's drawing (notes of the Top side on
// the view chosen there, which already holds notes of an earlier run) and the drawings the export
// makes (the board drawing, and the assembly drawing with the notes of both sides on its first and
// third views). Every call of the two jobs is given as nothing, and fails, in turn, once and for
// good: no run may end the program, each job ends, and a run that made fewer views or notes must
// have said so and ended a job with errors. The runs of each sweep are printed
// (ctest -V -R DrawingNotesSweep).

#include <gtest/gtest.h>

#include <QFileInfo>
#include <cmath>
#include <iostream>
#include <string>
#include <tuple>

#include "common/nothing_sweep.h"
#include "common/sketch_entities.h"
#include "mcad/export_road_host.h"
#include "mcad/stand_in_job_fixture.h"
#include "shell/messages.h"

namespace {

const char* const kSystemNames[] = {"Inventor", "CATIA", "SolidWorks"};
const char* const kChoiceNames[] = {"Designators", "Values", "DesignatorsThenValues",
                                    "DesignatorsOverValues"};

class DrawingNotesSweep : public StandInJobTest,
                          public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    StandInJobTest::SetUp();
    Board().BoardLAC = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                        Line(0, 30, 0, 0)};
    Board().BoardCenterX = 20;
    Board().BoardCenterY = 15;
    Place(*Board().CompsTop[0], 10, 10, QStringLiteral("10k"));
    Place(*Board().CompsBot[0], 30, 20, QStringLiteral("1u"));
    for (int unit : {1, 2, 3})
      Elements().ElemThickness[size_t(unit)][0] = QString::number(1.5 / std::pow(10, unit - 1));
    c.attrPosition2D = QStringLiteral("0");
    c.drawPlateScale = c.drawAsseScale = QStringLiteral("1 : 1");
    c.tmplDrawPlate.clear();
    c.tmplDrawAsse.clear();
  }

  static void Place(clsComponentPCB& comp, double x, double y, const QString& value) {
    comp.Checked = true;
    comp.Xc = comp.Pad1X = x;
    comp.Yc = comp.Pad1Y = y;
    comp.LibrMinX0 = comp.LibrMinY0 = -1;
    comp.LibrMaxX0 = comp.LibrMaxY0 = 1;
    comp.SetHeight(1);
    comp.HeightTotal = 1;
    comp.Value = value;
  }

  // The export of the action from the execute command through the job window.
  void Export(const ExportChoices& x) {
    ExportDriver driver(x);
    if (!driver.cmdExecute(nullptr)) return;
    ExportRoadHost host(&driver);
    ProcessJob job(host, host, {&lbl1, &lbl2, nullptr, nullptr});
    job.Load();
    job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
    job.ProcStart();
  }

  // The board part and the assembly of both components, which the drawings show.
  void BoardAndAssembly() {
    ExportChoices x = c;
    x.action = 2;
    for (int i : {0, 15, 16}) x.gridOn[size_t(i)] = true;
    const char* names[] = {"board.ipt", "board.CATPart", "board.sldprt"};
    Doubles().dialogs->files = {dir.filePath(QString::fromLatin1(names[c.mcad]))};
    Export(x);
    ASSERT_EQ(MessageTexts().size(), 1) << MessageTexts().join('|').toStdString();
    ASSERT_TRUE(MessageTexts()[0].contains("Готово!")) << MessageTexts()[0].toStdString();
  }

  // Every drawing closed; the user's drawing of the board made and left active, its second view
  // chosen for the notes. In Inventor that view holds the designators of an earlier run, whose
  // sketch takes the name the new one asks for.
  void UsersDrawing() {
    if (sw) {
      for (SwDocument* d : sw->Documents())
        if (d->type() == SwDocType::Drawing) sw->Close(d);
    } else if (ai) {
      for (AiDocument* d : ai->OpenDocuments())
        if (d->type() == AiValue::kDrawingDocument) d->Close(true);
    } else {
      for (CaDocument* d : QVector<CaDocument*>(ca->documents))
        if (d->kind == QLatin1String("Drawing")) d->Close();
    }
    link->CreateDrawingViews({1, true, false, false, QString(), QString(), &lbl1, &lbl2});
    if (sw) {
      SwDocument* d = sw->active();
      ASSERT_TRUE(d && d->type() == SwDocType::Drawing);
      ASSERT_EQ(d->sheets.front().views.size(), 3);
      d->activeDrawingView = d->sheets.front().views[1].name;
    } else if (ai) {
      AiDocument* d = ai->active();
      ASSERT_TRUE(d && d->type() == AiValue::kDrawingDocument);
      ASSERT_EQ(d->sheets[0].views.size(), 3);
      AiDrawingView& v = d->sheets[0].views[1];
      AiViewSketch earlier;
      earlier.name = QStringLiteral("БПО");
      earlier.textBoxes << AiViewTextBox{QPointF(), 1, 1, QStringLiteral("R1"), QString(), 0, 0, 0};
      v.sketches << earlier;
      d->selectedViews = {v.id};
    } else {
      auto* d = dynamic_cast<CaDrawingDocument*>(ca->active);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->sheets[0]->views->items.size(), 3);
      d->selection->items = {d->sheets[0]->views->items[1]};
    }
  }

  // The views of the drawings open and the notes on them.
  QStringList Made() const {
    QStringList made;
    if (sw) {
      for (SwDocument* d : sw->Documents()) {
        for (const SwSheet& s : d->sheets) {
          for (const SwDrawingView& v : s.views) made << "view " + QFileInfo(v.model).fileName();
          for (const SwNote& n : s.notes) made << "note " + n.text;
        }
        for (const auto& f : d->features())
          if (f->kind() == SwFeatureKind::Block) made << QStringLiteral("block");
      }
    } else if (ai) {
      for (AiDocument* d : ai->OpenDocuments())
        for (const AiSheet& s : d->sheets)
          for (const AiDrawingView& v : s.views) {
            made << "view " + QFileInfo(v.model).fileName();
            for (const AiViewSketch& k : v.sketches)
              for (const AiViewTextBox& b : k.textBoxes) made << "note " + b.text;
          }
    } else {
      for (CaDocument* d : ca->documents)
        if (auto* drawing = dynamic_cast<CaDrawingDocument*>(d))
          for (const CaSheet* s : drawing->sheets)
            for (const CaDrawingView* v : s->views->items) {
              made << QStringLiteral("view");
              for (const CaDrawingText* t : v->texts->items) made << "note " + t->text;
            }
    }
    return made;
  }
};

TEST_P(DrawingNotesSweep, NoCallGivingNothingEndsTheProgramOrLosesNotesInSilence) {
  const auto [mcad, choice] = GetParam();
  Start(mcad);
  BoardAndAssembly();
  // The notes of the Top side on the user's drawing.
  ExportChoices onView = c;
  onView.action = 5;
  onView.attrFromLayerChecked = true;
  onView.attrFromLayerIndex = 0;
  onView.attr2DOnlyIndex = choice;
  // The board and assembly drawings, the notes of both sides on the assembly drawing.
  ExportChoices drawings = c;
  drawings.action = 6;
  drawings.drawPlateOn = drawings.drawAsseOn = true;
  drawings.applyAttrIndex = choice;

  NothingSweep sweep;
  sweep.failing = true;
  sweep.jobs = true;
  sweep.prepare = [&] {
    UsersDrawing();
    Messages().shown.clear();
  };
  sweep.act = [&] {
    Export(onView);
    Export(drawings);
  };
  sweep.after = [&](const QString&) {
    const QStringList shown = MessageTexts();
    EXPECT_EQ(JobsEnded(shown) + shown.filter(QStringLiteral("Остановлено пользователем.")).size(),
              2)
        << shown.join('|').toStdString();
  };
  QStringList full;
  sweep.work = [&] {
    const QStringList made = Made();
    if (full.isEmpty()) full = made;
    return made;
  };
  const QStringList operations = sw   ? SweepCallsGivingNothing(*sw, sweep)
                                 : ai ? SweepCallsGivingNothing(*ai, sweep)
                                      : SweepCallsGivingNothing(*ca, sweep);
  // The run with no call failing: three views on each of the three drawings, the notes of the
  // Top side on the user's drawing (beside Inventor's earlier designator) and of both sides on
  // the assembly drawing; designators then values make two notes of each component.
  EXPECT_EQ(full.filter(QStringLiteral("view")).size(), 9) << full.join('|').toStdString();
  EXPECT_EQ(full.filter(QStringLiteral("note ")).size(), (choice == 2 ? 6 : 3) + (ai ? 1 : 0))
      << full.join('|').toStdString();
  std::cout << kSystemNames[mcad] << ", " << kChoiceNames[choice] << ": " << operations.size()
            << " operations, " << sweep.runs << " runs\n";
}

INSTANTIATE_TEST_SUITE_P(EveryLinkAndChoice, DrawingNotesSweep,
                         ::testing::Combine(::testing::Values(kMcadInventor, kMcadCatia,
                                                              kMcadSolidWorks),
                                            ::testing::Values(0, 1, 2, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kSystemNames[std::get<0>(info.param)]) +
                                  kChoiceNames[std::get<1>(info.param)];
                         });

}  // namespace
