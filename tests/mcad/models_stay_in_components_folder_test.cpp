// Each link's board assembly in each mode (a new assembly, a replace, an add; library models
// copied or not) with the ComponentsPCB folder unset, as every load leaves it: the model made for
// a type the library lacks and the copied library models go into the ComponentsPCB folder beside
// the assembly, and no file outside the test's temporary root appears, changes or disappears.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMultiMap>
#include <functional>
#include <memory>

#include "ca_assembly_fixture.h"
#include "common/outside_root_watch.h"
#include "common/sw_box_part.h"
#include "common/test_support.h"
#include "library/library_scan.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_link.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad_fixture.h"
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"

namespace {

// One MCAD program with its link, its stand-in running with its data in the root.
class LinkRig {
 public:
  virtual ~LinkRig() = default;
  virtual IMcadLink& Link() = 0;
  // The library's masks, the stand-in started and the link connected.
  virtual void Start(const QString& root) = 0;
  virtual QString PartExt() const = 0;
  // A part saved at the path and closed again.
  virtual void SavePart(const QString& path) = 0;
  // The board part saved at the path, as the board part's step leaves it for the assembly.
  virtual void BoardPart(const QString& path) = 0;
  // The link's assembly made active in the program, as the user leaves it for an update.
  virtual void ActivateAssembly() = 0;
  // The model file of each placed component by its designator (several for a designator placed
  // more than once).
  virtual QMultiMap<QString, QString> Placed() = 0;
  virtual void End() = 0;
};

class SwRig : public LinkRig {
  class Link_ : public cls_SW {
   public:
    using cls_SW::AsmDoc;
    using cls_SW::MainDoc;
  };

 public:
  IMcadLink& Link() override { return link_; }
  void Start(const QString& root) override {
    Library().SetMcadMasks(QStringLiteral("2"));
    Library().McadSelected = {false, false, true};
    cls_ = std::make_shared<SwStandInClass>(root + QStringLiteral("/solidworks"));
    InstallSolidWorksClass(cls_);
    app_ = cls_->Start();
    ASSERT_TRUE(link_.IsSWOpen());
  }
  QString PartExt() const override { return QStringLiteral(".sldprt"); }
  void SavePart(const QString& path) override { SaveBoxPart(app_, path, 2, 2, 1); }
  void BoardPart(const QString& path) override {
    SaveBoxPart(app_, path, 40, 30, 1.5);
    long errors = 0, warnings = 0;
    link_.MainDoc = app_->OpenDoc6(path, SwDocType::Part, 0, QString(), errors, warnings);
    ASSERT_NE(link_.MainDoc, nullptr);
  }
  void ActivateAssembly() override {
    ASSERT_NE(link_.AsmDoc, nullptr);
    long errors = 0;
    app_->ActivateDoc2(link_.AsmDoc->GetTitle(), false, errors);
  }
  QMultiMap<QString, QString> Placed() override {
    QMultiMap<QString, QString> out;
    if (auto* a = static_cast<SwDocument*>(link_.AsmDoc))
      for (const SwComponent& c : a->components) out.insert(c.reference, c.path);
    return out;
  }
  void End() override {
    StandInLifetime::End();
    InstallSolidWorksClass(nullptr);
  }

 private:
  std::shared_ptr<SwStandInClass> cls_;
  SwApplication* app_ = nullptr;
  Link_ link_;
};

class AiRig : public LinkRig {
  class Link_ : public cls_AI {
   public:
    using cls_AI::oAssemblyDoc;
    using cls_AI::oPlateDoc;
  };

 public:
  IMcadLink& Link() override { return link_; }
  void Start(const QString& root) override {
    Library().SetMcadMasks(QStringLiteral("0"));
    Library().McadSelected = {true, false, false};
    classes_ = std::make_shared<AiStandInClasses>(root + QStringLiteral("/inventor"));
    InstallInventorClasses(classes_, classes_);
    app_ = classes_->Start();
    ASSERT_TRUE(link_.IsAIOpen());
  }
  QString PartExt() const override { return QStringLiteral(".ipt"); }
  void SavePart(const QString& path) override { Saved(path)->Close(true); }
  void BoardPart(const QString& path) override { link_.oPlateDoc = Saved(path); }
  void ActivateAssembly() override {
    ASSERT_NE(link_.oAssemblyDoc, nullptr);
    link_.oAssemblyDoc->Activate();
  }
  QMultiMap<QString, QString> Placed() override {
    QMultiMap<QString, QString> out;
    if (auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc))
      for (const AiOccurrence& o : a->occurrences)
        out.insert(o.attributes->ValueOf("TOLMEN", "RefDes"), o.file);
    return out;
  }
  void End() override {
    StandInLifetime::End();
    InstallInventorClasses(nullptr, nullptr);
  }

 private:
  AiDocument* Saved(const QString& path) {
    auto* doc = static_cast<AiDocument*>(app_->Add(AiValue::kPartDocument, QString(), true));
    doc->SetFullFileName(path);
    doc->Save();
    return doc;
  }
  std::shared_ptr<AiStandInClasses> classes_;
  AiApplication* app_ = nullptr;
  Link_ link_;
};

class CaRig : public LinkRig {
 public:
  IMcadLink& Link() override { return link_; }
  void Start(const QString& root) override {
    Library().SetMcadMasks(QStringLiteral("1"));
    Library().McadSelected = {false, true, false};
    cls_ = std::make_unique<CaStandInClass>(root + QStringLiteral("/catia"));
    app_ = cls_->Start();
    link_.CatiaApp = app_;
  }
  QString PartExt() const override { return QStringLiteral(".CATPart"); }
  void SavePart(const QString& path) override {
    auto* doc = dynamic_cast<CaDocument*>(app_->Add("Part"));
    doc->SaveAs(path);
    doc->Close();
  }
  void BoardPart(const QString& path) override {
    auto* board = dynamic_cast<CaDocument*>(app_->Add("Part"));
    board->SaveAs(path);
    link_.BoardDoc = board;
  }
  void ActivateAssembly() override {
    auto* product = dynamic_cast<CaDocument*>(link_.AsmDoc);
    ASSERT_NE(product, nullptr);
    product->Activate();
  }
  QMultiMap<QString, QString> Placed() override {
    QMultiMap<QString, QString> out;
    if (auto* a = dynamic_cast<CaProductDocument*>(link_.AsmDoc))
      for (CaProduct* p : a->product->children)
        if (p->description.startsWith("ECAD_REF_DES "))
          out.insert(p->description.mid(13), p->reference->path);
    return out;
  }
  void End() override { StandInLifetime::End(); }

 private:
  std::unique_ptr<CaStandInClass> cls_;
  CaApplication* app_ = nullptr;
  TestCA link_;
};

struct ModeCase {
  const char* name;
  bool replace, add, copy;
};

const ModeCase kModes[] = {
    {"new assembly", false, false, false}, {"new assembly, copied models", false, false, true},
    {"replace", true, false, false},       {"replace, copied models", true, false, true},
    {"add", false, true, false},           {"add, copied models", false, true, true},
};

ComponentPtr Placed(const QString& refDes, const QString& type, double x, double y) {
  ComponentPtr c = Comp(refDes, type);
  c->Checked = true;
  c->Pad1X = x;
  c->Pad1Y = y;
  c->LibrMinX0 = c->LibrMinY0 = -1;
  c->LibrMaxX0 = c->LibrMaxY0 = 1;
  c->SetHeight(1);
  return c;
}

AssemblyArgs Args(bool replace, bool add, bool copy, StatusLabel* l1, StatusLabel* l2) {
  AssemblyArgs a;
  a.iAttrAdd = -1;
  a.s3DAttrPos = QStringLiteral("0");
  a.dPlateThick_mm = 1.5;
  a.sFontSizeMax = QStringLiteral("2");
  a.sFontSizeMin = QStringLiteral("1");
  a.dFontSizeCoef = 1;
  a.bCopyModels = copy;
  a.bCompsOnlyReplace = replace;
  a.bCompsOnlyAdd = add;
  a.lblStatus1 = l1;
  a.lblStatus2 = l2;
  return a;
}

// R1 has a library model, X1's type NEW1 has none: the link makes it.
void ExpectModelsBesideTheAssembly(const std::function<std::unique_ptr<LinkRig>()>& makeRig) {
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.name);
    ResetMcadState();
    Doubles().messages->shown.clear();
    OutsideRootWatch watch;
    std::unique_ptr<LinkRig> rig = makeRig();
    rig->Start(watch.Root());
    const QString ext = rig->PartExt();
    const QString lib = watch.Path("lib"), out = watch.Path("out");
    QDir().mkpath(lib);
    QDir().mkpath(out);
    rig->SavePart(lib + "/R0805" + ext);
    AddModelFileMatch(Library().Models, lib, "R0805" + ext);
    rig->BoardPart(out + "/board" + ext);
    Settings().ModelFindBy = {false, true, false, false};
    Settings().OccurenceName = QStringLiteral("0");
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
    Load().SourceAD = true;
    Load().ElemChecked[15] = Load().ElemChecked[16] = true;
    Library().McadOutputFolder = out;
    Board().CompsTop = {Placed("R1", "R0805", 10, 5), Placed("X1", "NEW1", 20, 5)};
    RecordingStatusLabel l1, l2;

    // An update works on an assembly made before, in an earlier session: the board loaded anew.
    if (m.replace || m.add) {
      rig->Link().CreateUpdateAssembly(Args(false, false, m.copy, &l1, &l2));
      rig->ActivateAssembly();
    }
    Library().ComponentsPcbFolder.clear();
    rig->Link().CreateUpdateAssembly(Args(m.replace, m.add, m.copy, &l1, &l2));

    const QString folder = out + "/ComponentsPCB";
    const QMultiMap<QString, QString> placed = rig->Placed();
    EXPECT_EQ(placed.count("R1"), m.add ? 2 : 1);
    EXPECT_EQ(placed.count("X1"), m.add ? 2 : 1);
    for (const QString& file : placed.values("X1"))
      EXPECT_EQ(QDir::cleanPath(file), folder + "/TOLMEN_NEW1" + ext);
    EXPECT_TRUE(QFileInfo::exists(folder + "/TOLMEN_NEW1" + ext));
    EXPECT_EQ(QDir::cleanPath(placed.values("R1").value(0)),
              m.copy ? folder + "/R0805" + ext : lib + "/R0805" + ext);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();
    rig->End();
    EXPECT_TRUE(watch.Changes().isEmpty()) << watch.Changes().join('\n').toStdString();
  }
  ResetMcadState();
}

TEST(ModelsStayInTheComponentsFolder, SolidWorks) {
  ExpectModelsBesideTheAssembly([] { return std::make_unique<SwRig>(); });
}

TEST(ModelsStayInTheComponentsFolder, Inventor) {
  ExpectModelsBesideTheAssembly([] { return std::make_unique<AiRig>(); });
}

TEST(ModelsStayInTheComponentsFolder, Catia) {
  ExpectModelsBesideTheAssembly([] { return std::make_unique<CaRig>(); });
}

}  // namespace
