// The SolidWorks link's 3D attribute texts in a part: the planes of the groups of like
// components and the texts on them, checked on the stand-in SolidWorks' part.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/test_support.h"
#include "mcad/solidworks/sw_link.h"
#include "shell/app_state.h"
#include "shell/sinks.h"
#include "sw_fixture.h"

namespace {

class PartSW : public cls_SW {
 public:
  using cls_SW::AttrToPartDoc;
  using cls_SW::pbAll;
};

class Bar : public ProgressBarSink {
 public:
  void SetMaximum(int m) override {
    maximum = m;
    maxima << m;
  }
  int Maximum() const override { return maximum; }
  void SetValue(int v) override { value = v; }
  int Value() const override { return value; }
  int maximum = 50;
  int value = 0;
  QVector<int> maxima;
};

class SwAttrPartTest : public SwStandInFixture {
 protected:
  void SetUp() override {
    SwStandInFixture::SetUp();
    app = cls->Start();
    EXPECT_TRUE(link.IsSWOpen());
    link.pbAll = &bar;
  }
  // The board part: "Top основание" 1.6 mm above the front plane, "Bottom основание" on it.
  SwDocument* BoardPart(bool withBase = true) {
    auto* doc = static_cast<SwDocument*>(app->NewPart());
    if (withBase) {
      doc->AddPlane("Top основание", "Спереди", 0.0016, false);
      doc->AddPlane("Bottom основание", "Спереди", 0, true);
    }
    return doc;
  }
  static ComponentPtr Body(const QString& refDes, const QString& type, double height,
                           double offset = 0) {
    ComponentPtr c = Comp(refDes, type, offset);
    c->SetHeight(height);
    c->Value = "1k";
    c->RefDesFontSize = 1.5;
    return c;
  }
  int Run(SwDocument* doc, int kind, double thick, const QString& pos = "0") {
    ISwModelDoc* d = doc;
    planes = doc->planesMade();
    return link.AttrToPartDoc(comps, d, kind, pos, thick, "2,5", "1", 0, 0xFFFFFF, planes, &label);
  }
  // The planes the texts stand on, by name: height above the front plane (mm) and hidden.
  static QStringList TextPlanes(SwDocument* doc) {
    QStringList out;
    for (const auto& f : doc->features()) {
      auto* p = dynamic_cast<SwPlane*>(f.get());
      if (!p || p->standard != SwPlane::Standard::None || p->name().contains("основание")) continue;
      out << QStringLiteral("%1 @ %2%3 from %4")
                 .arg(p->name())
                 .arg(p->Z() * 1000, 0, 'f', 2)
                 .arg(p->hidden ? "" : " shown")
                 .arg(p->base);
    }
    return out;
  }

  SwApplication* app = nullptr;
  PartSW link;
  Bar bar;
  ComponentArray comps;
  int planes = 0;
  RecordingStatusLabel label;
};

}  // namespace

TEST_F(SwAttrPartTest, OnePlanePerGroupJustAboveItsBodies) {
  struct Case {
    const char* what;
    int kind;
    double thick;
    QString pos;
    QString decimal;
    QStringList planes;
  };
  const Case cases[] = {
      {"designators, top, offsets 0 and 1.5",
       0,
       1.6,
       "0",
       ",",
       {"Плоскость Top RefDes SOIC-8 @ 11.65 from Bottom основание",
        "Плоскость Top RefDes SOIC-8 Offset = 1,5 mm @ 13.15 from Bottom основание",
        "Плоскость Top RefDes R0805 @ 2.15 from Bottom основание"}},
      {"values, top, decimal point",
       1,
       1.6,
       "0",
       ".",
       {"Плоскость Top Value SOIC-8 @ 11.65 from Bottom основание",
        "Плоскость Top Value SOIC-8 Offset = 1.5 mm @ 13.15 from Bottom основание",
        "Плоскость Top Value R0805 @ 2.15 from Bottom основание"}},
      {"both, bottom: below the bottom face",
       2,
       0,
       "0",
       ",",
       {"Плоскость Bottom RefDes / Value SOIC-8 @ -10.05 from Bottom основание",
        "Плоскость Bottom RefDes / Value SOIC-8 Offset = 1,5 mm @ -11.55 from Bottom основание",
        "Плоскость Bottom RefDes / Value R0805 @ -0.55 from Bottom основание"}},
      {"designators, bottom",
       0,
       0,
       "0",
       ",",
       {"Bottom RefDes SOIC-8 @ -10.05 from Bottom основание",
        "Bottom RefDes SOIC-8 Offset = 1,5 mm @ -11.55 from Bottom основание",
        "Bottom RefDes R0805 @ -0.55 from Bottom основание"}},
      {"as in the PCB file: one plane for all",
       0,
       1.6,
       "2",
       ",",
       {"Плоскость Top RefDes  @ 1.70 from Bottom основание"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().DecimalSign = c.decimal;
    comps = {Body("U1", "SOIC-8", 10), Body("U2", "SOIC-8", 10, 1.5), Body("R1", "R0805", 0.5),
             Body("U3", "soic-8", 10)};
    SwDocument* doc = BoardPart();
    // Every checked component gets its text.
    EXPECT_EQ(Run(doc, c.kind, c.thick, c.pos), 4);
    EXPECT_EQ(TextPlanes(doc), c.planes);
    EXPECT_EQ(planes, 2 + c.planes.size());
    EXPECT_TRUE(doc->FindPlane("Bottom основание")->hidden);
    for (int toggle : {5, 6, 196}) EXPECT_FALSE(doc->toggles().value(toggle, true));
    // The bar counted the checked components and got its maximum back.
    EXPECT_EQ(bar.maxima, QVector<int>({4, 50}));
    bar.maxima.clear();
    app->Close(doc);
  }
  EXPECT_EQ(ShownMessages(), QStringList());
}

TEST_F(SwAttrPartTest, NothingCheckedMakesNoPlane) {
  comps = {Body("U1", "SOIC-8", 10)};
  comps[0]->Checked = false;
  SwDocument* doc = BoardPart();
  EXPECT_EQ(Run(doc, 0, 1.6), 0);
  EXPECT_TRUE(TextPlanes(doc).isEmpty());
  EXPECT_TRUE(bar.maxima.isEmpty());
}

TEST_F(SwAttrPartTest, PlaneSideIsTheGroupsSideWhateverItsType) {
  // Bottom groups whose types read "top" in any letter case: their planes stand below the bottom
  // face, as every bottom group's, not inside the board.
  comps = {Body("Q1", "TOP-SOT23", 1), Body("K1", "Laptop-Key", 1)};
  SwDocument* doc = BoardPart();
  Run(doc, 1, 0);
  EXPECT_EQ(TextPlanes(doc),
            (QStringList{"Плоскость Bottom Value TOP-SOT23 @ -1.05 from Bottom основание",
                         "Плоскость Bottom Value Laptop-Key @ -1.05 from Bottom основание"}));
}

TEST_F(SwAttrPartTest, ComponentsPartWithoutBaseMeasuresFromItsFrontPlane) {
  comps = {Body("U1", "SOIC-8", 10), Body("R1", "R0805", 0.5)};
  SwDocument* doc = BoardPart(false);
  EXPECT_EQ(Run(doc, 0, 1.6), 2);
  EXPECT_EQ(TextPlanes(doc), QStringList({"Плоскость Top RefDes SOIC-8 @ 11.65 from Спереди",
                                          "Плоскость Top RefDes R0805 @ 2.15 from Спереди"}));
  EXPECT_TRUE(ShownMessages().isEmpty());
}
