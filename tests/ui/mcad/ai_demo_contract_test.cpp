// The demo board through the MCAD link contract on the stand-in Inventor: the monolith with its
// component bodies and designator texts, the board part's drawing and the notes of both sides.
// Prints the stand-in's call journal and the part's tree (ctest -V), and writes pictures of the
// monolith from above and from below.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "ai_picture_fixture.h"
#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "library/model_library.h"
#include "mcad/export_driver.h"
#include "mcad/inventor/ai_link.h"
#include "platform/inventor/ai_standin.h"
#include "platform/qt/cad_top_view.h"
#include "shell/elements.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

// A name padded to a column of its own.
QByteArray Column(const QString& name) { return name.leftJustified(45).toUtf8(); }

// The part as a tree: planes with their height, sketches with their plane and texts, features
// with their sketch.
void PrintTree(const AiDocument& doc) {
  std::printf("Part %s\n", qPrintable(doc.path()));
  for (const auto& p : doc.planes())
    std::printf("  plane    %s z=%.4f cm%s%s\n", Column(p->name).constData(), p->Z(),
                p->visible ? "" : " hidden", p->mirrored ? " facing down" : "");
  for (const auto& s : doc.sketches()) {
    QStringList texts;
    for (const AiSketch::TextBox& b : s->textBoxes) texts << QString(b.text).replace('\n', '/');
    std::printf("  sketch   %s on %s%s\n", Column(s->name).constData(), qPrintable(s->plane),
                texts.isEmpty() ? "" : qPrintable(": " + texts.join(", ")));
  }
  for (const AiExtrusion& e : doc.extrusions)
    std::printf("  feature  %s from %s%s\n", Column(e.name).constData(), qPrintable(e.sketch),
                e.operation == AiValue::kCutOperation ? " (cut)" : "");
}

int TextCount(const AiDocument& doc) {
  int n = 0;
  for (const auto& s : doc.sketches())
    if (doc.FindPlane(s->plane) && s->name.contains("RefDes")) n += int(s->textBoxes.size());
  return n;
}

using AiDemoContract = AiPictureTest;

TEST_F(AiDemoContract, MonolithWithTextsBoardDrawingAndNotesOfBothSides) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  BoardModel& b = Board();
  ASSERT_FALSE(b.CompsTop.empty());
  ASSERT_FALSE(b.CompsBot.empty());
  Load().EcadFileName = QStringLiteral("demo_board.PcbDoc");
  FillingArrays();
  auto& mm = Elements().ElemThickness[1];
  for (int i = 0; i < kElementCount; ++i)
    if (mm[size_t(i)].isEmpty()) mm[size_t(i)] = Elements().ElemThicknessBuiltIn[size_t(i)];
  for (int i = 0; i < kElementCount; ++i) FillThicknessUnitsRow(Elements().ElemThickness, i);
  Export().PlateThick = StrToDouble(mm[0]);
  Library().McadSelected = {true, false, false};
  b.BoardCenterX = (b.BoardMaxX - b.BoardMinX) / 2;
  b.BoardCenterY = (b.BoardMaxY - b.BoardMinY) / 2;

  AiApplication* app = classes->Start();
  cls_AI link;
  IMcadLink& mcad = link;
  ASSERT_TRUE(mcad.IsOpen(nullptr, false));
  RecordingStatusLabel lbl1, lbl2;

  MonolithArgs m;
  for (int i : {0, 1, 2, 5, 6, 11, 12, 13, 14, 15, 16}) m.bElemExtr[size_t(i)] = true;
  for (int i = 0; i < kElementCount; ++i)
    m.sArrColor[size_t(i)] = QString::number(Settings().ElemExtrudeColor[size_t(i)]);
  m.iAttrAdd = 0;
  m.s3DAttrPos = QStringLiteral("0");
  m.s3DFontSizeMax = QStringLiteral("1.5");
  m.s3DFontSizeMin = QStringLiteral("0.8");
  m.d3DFontSizeCoef = 0.5;
  m.n3DAttrColor = 0xFF0000;  // blue
  m.lblStatus1 = &lbl1;
  m.lblStatus2 = &lbl2;
  const QString file = dir.filePath(QStringLiteral("demo_board.ipt"));
  Doubles().dialogs->files = {file};
  mcad.CreateMonolith(m);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  AiDocument* part = app->Holder(file);
  ASSERT_TRUE(part);

  DrawingViewsArgs d;
  d.bPlateDoc = true;
  d.lblStatus1 = &lbl1;
  d.lblStatus2 = &lbl2;
  mcad.CreateDrawingViews(d);
  AiDocument* drawing = app->active();
  ASSERT_TRUE(drawing && drawing->type() == AiValue::kDrawingDocument);
  for (auto [side, comps, view] : {std::tuple{1.0, &b.CompsTop, 1}, {-1.0, &b.CompsBot, 3}}) {
    AttrToDrawViewArgs n;
    n.dSignSide = side;
    n.arrComp = comps;
    n.iAttrAdd = 3;
    n.sAttrPos = QStringLiteral("0");
    n.sFontSize = QStringLiteral("2,5");
    n.lNumbView = view;
    n.lblStatus1 = &lbl1;
    n.lblStatus2 = &lbl2;
    mcad.AttrToDrawView(n);
  }
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();

  std::printf("Call journal of the stand-in Inventor (%d calls):\n",
              int(app->journal.calls.size()));
  for (const JournalCall& c : app->journal.calls)
    std::printf("  %s(%s)\n", qPrintable(c.name), qPrintable(c.args.join(", ")));
  PrintTree(*part);

  // Every checked component of both sides has its body and its designator beside it.
  int checked = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c && c->Checked) ++checked;
  EXPECT_EQ(TextCount(*part), checked);
  int bodies[2] = {0, 0};
  for (const AiExtrusion& e : part->extrusions) {
    if (e.name.startsWith("Top  компоненты")) ++bodies[0];
    if (e.name.startsWith("Bottom  компоненты")) ++bodies[1];
  }
  EXPECT_GT(bodies[0], 0);
  EXPECT_GT(bodies[1], 0);
  // Three views, the Top notes in the first, the Bottom notes in the third.
  const AiSheet& sheet = drawing->sheets[0];
  ASSERT_EQ(sheet.views.size(), 3);
  EXPECT_EQ(sheet.views[0].sketches.value(0).name, "БПО / Value");
  EXPECT_FALSE(sheet.views[0].sketches.value(0).textBoxes.isEmpty());
  EXPECT_FALSE(sheet.views[2].sketches.value(0).textBoxes.isEmpty());

  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString above = QStringLiteral(VELMORA_SCREENSHOTS "/inventor_demo_monolith_above.png");
  const QString below = QStringLiteral(VELMORA_SCREENSHOTS "/inventor_demo_monolith_below.png");
  EXPECT_TRUE(WriteTopViewPng(part->TopView(), above, QSize(1000, 700)));
  EXPECT_TRUE(WriteTopViewPng(SeenFromBelow(part->TopView()), below, QSize(1000, 700)));
  std::printf("Pictures of the monolith: %s, %s\n", qPrintable(above), qPrintable(below));
}

}  // namespace
