// The demo board's monolith built in the stand-in CATIA through the link contract: every element
// of both sides, the holes drilled and plated, the components grown on top and below. The part is
// saved, reopened, printed as a tree with the journal of the calls, and drawn from above and from
// below into screenshots/.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>

#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "mcad/catia/ca_link.h"
#include "platform/catia/ca_standin_shapes.h"
#include "platform/qt/cad_top_view.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

// The part as a tree: its planes, then its features with their sketches and limits.
void PrintTree(const CaPartDocument& doc) {
  std::printf("%s\n", qPrintable(doc.name()));
  for (const CaPlane* p : doc.part->body->planes)
    std::printf("  plane %s: %s %+g mm\n", qPrintable(p->name()), qPrintable(p->base), p->offset);
  for (const CaPrism* f : doc.part->body->shapes) {
    const auto* s = dynamic_cast<CaSketch*>(doc.part->Find(f->profile));
    std::printf("  %s %s: %s on %s (%d lines, %d arcs and circles), %s%s\n",
                f->pad ? "pad" : "pocket", qPrintable(f->name()), qPrintable(f->profile),
                s ? qPrintable(s->plane) : "?", s ? int(s->lines.size()) : 0,
                s ? int(s->circles.size()) : 0,
                f->first->mode == CaLimitMode::UpToPlane
                    ? qPrintable("up to " + f->first->element)
                    : qPrintable(QString::number(f->first->length) + " mm"),
                f->built ? "" : " (not built)");
  }
}

// The demo board read, every hole checked, thicknesses of a 1.5 mm board, each element in the
// board part.
void DemoBoard() {
  ReadDemoBoardEveryHoleChecked();
  FillingArrays();
  FillLayerBodyNames();
  auto& mm = Elements().ElemThickness[1];
  const char* thickness[20] = {"1.5",   "0.05",  "0.05",  "0.04",  "0.04",  "0.035", "0.035",
                               "0.035", "0.035", "0.035", "0.035", "0.02",  "0.02",  "0.05",
                               "0.05",  "0",     "0",     "0.1",   "0.025", "0"};
  for (int i = 0; i < 20; ++i) mm[size_t(i)] = QString::fromLatin1(thickness[i]);
  for (QString& place : Settings().ElemExtrudePlace) place = QStringLiteral("0");
  Settings().ComponentsPlaceOn = QStringLiteral("1");
}

// Colours of the elements as the export passes them.
std::array<QString, kElementCount> DemoColors() {
  std::array<QString, kElementCount> result;
  const char* colors[20] = {"10079487", "3381759", "3381759", "39423",    "39423",
                            "3381759",  "3381759", "3381759", "3381759",  "39423",
                            "39423",    "2263842", "2263842", "16777215", "16777215",
                            "-1",       "-1",      "0",       "0",        "0"};
  for (int i = 0; i < 20; ++i) result[size_t(i)] = QString::fromLatin1(colors[i]);
  return result;
}

// The demo board read for the board part and the stand-in CATIA running in a folder of the
// test's own, ended and removed after the test.
class CaMonolithPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoBoard();
    cls = std::make_shared<CaStandInClass>(dir.path());
    InstallCatiaClass(cls);
    ASSERT_TRUE(link.IsCAOpen());
  }
  void TearDown() override { StandInLifetime::End(); }

  QTemporaryDir dir;
  std::shared_ptr<CaStandInClass> cls;
  cls_CA link;
};

TEST_F(CaMonolithPicture, DemoBoardMonolithFromAboveAndBelow) {
  const QString path = dir.filePath(QStringLiteral("demo_board.CATPart"));
  Doubles().dialogs->files = {path};
  MonolithArgs args;
  for (int i = 0; i < kElementCount; ++i) args.bElemExtr[size_t(i)] = true;
  args.sArrColor = DemoColors();
  RecordingStatusLabel label1, label2;
  args.lblStatus1 = &label1;
  args.lblStatus2 = &label2;
  link.CreateMonolith(args);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();

  CaApplication* app = cls->Running();
  auto* doc = dynamic_cast<CaPartDocument*>(app->OpenByPath(path));
  ASSERT_NE(doc, nullptr);
  int features = 0;
  for (const CaPrism* f : doc->part->body->shapes) {
    EXPECT_TRUE(f->built && f->active) << f->name().toStdString();
    ++features;
  }
  EXPECT_GT(features, 20);
  doc->Save();
  doc->Close();
  auto* back = dynamic_cast<CaPartDocument*>(app->Open(path));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->part->body->shapes.size(), features);

  QMap<QString, int> calls;
  for (const JournalCall& c : app->journal.calls) ++calls[c.name];
  std::printf("Journal: %d calls\n", int(app->journal.calls.size()));
  for (auto it = calls.cbegin(); it != calls.cend(); ++it)
    std::printf("  %s %d\n", qPrintable(it.key()), it.value());
  std::printf("Saved tree:\n");
  PrintTree(*back);

  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  const QString top = QStringLiteral(VELMORA_SCREENSHOTS "/catia_demo_board_monolith_top.png");
  const QString bottom =
      QStringLiteral(VELMORA_SCREENSHOTS "/catia_demo_board_monolith_bottom.png");
  EXPECT_TRUE(RenderTopView(back->part->TopView(), QSize(1000, 700)).save(top));
  EXPECT_TRUE(RenderTopView(back->part->BottomView(), QSize(1000, 700)).save(bottom));
  std::printf("Pictures of the demo board monolith: %s, %s\n", qPrintable(top), qPrintable(bottom));
}

TEST_F(CaMonolithPicture, DemoBoardCompositeOnePicturePerPart) {
  for (int i : {5, 7, 13, 6, 14}) Settings().ElemExtrudePlace[size_t(i)] = QStringLiteral("1");
  Doubles().dialogs->files = {dir.filePath(QStringLiteral("demo_board.CATProduct"))};
  PlateArgs args;
  for (int i = 0; i <= 14; ++i) args.bElemExtr[size_t(i)] = true;
  args.bElemExtr[Elem::PinHoles] = args.bElemExtr[Elem::ViaHoles] = true;
  args.bCPCB = true;
  args.sArrColor = DemoColors();
  RecordingStatusLabel label1, label2;
  args.lblStatus1 = &label1;
  args.lblStatus2 = &label2;
  const std::optional<McadDocumentRef> made = link.CreatePlate(args);
  ASSERT_TRUE(made.has_value());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join("\n").toStdString();

  CaApplication* app = cls->Running();
  auto* product = dynamic_cast<CaProductDocument*>(app->OpenByPath(made->path));
  ASSERT_NE(product, nullptr);
  std::printf("Saved tree of %s:\n", qPrintable(product->name()));
  for (const CaProduct* c : product->product->children)
    std::printf("  instance %s: %s\n", qPrintable(c->name()), qPrintable(c->file));
  for (const CaConstraint* c : product->product->constraints->items)
    std::printf("  constraint %s\n", qPrintable(c->refs.join(" = ")));
  // The substrate, the parts of their own and the plating: one picture each, from their side.
  EXPECT_EQ(product->product->children.size(), 7);
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  for (const CaProduct* c : product->product->children) {
    auto* part = dynamic_cast<CaPartDocument*>(app->Open(c->file));
    ASSERT_NE(part, nullptr) << c->file.toStdString();
    PrintTree(*part);
    for (const CaPrism* f : part->part->body->shapes)
      EXPECT_TRUE(f->built && f->active) << f->name().toStdString();
    const TopViewScene top = part->part->TopView();
    double highest = 0;
    for (const TopViewArea& a : top.areas) highest = std::max(highest, a.top);
    const bool below = !top.areas.isEmpty() && highest <= 0;
    const QString png = QStringLiteral(VELMORA_SCREENSHOTS "/catia_demo_board_composite_") +
                        QFileInfo(c->file).completeBaseName() + QStringLiteral(".png");
    EXPECT_TRUE(RenderTopView(below ? part->part->BottomView() : top, QSize(800, 560)).save(png));
    std::printf("Picture of %s: %s\n", qPrintable(c->name()), qPrintable(png));
  }
}

}  // namespace
