#pragma once
// One MCAD program with its link for the tests that run a link's assembly on its stand-in: the
// stand-in started with its data in the test's root and the link connected, the program's
// documents as the user handles them, and what the link's assembly holds.

#include <gtest/gtest.h>

#include <QDir>
#include <QMultiMap>
#include <QPointF>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "ca_assembly_fixture.h"
#include "common/nothing_sweep.h"
#include "common/sw_box_part.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_link.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/cad_standin/top_view_scene.h"
#include "platform/catia/ca_standin.h"
#include "platform/inventor/ai_standin.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/elements.h"

// A checked top-side component of the type at (x, y) mm, 2 x 2 mm and 1 mm high.
inline ComponentPtr CheckedComponent(const QString& refDes, const QString& type, double x,
                                     double y) {
  ComponentPtr c = Comp(refDes, type);
  c->Checked = true;
  c->Pad1X = x;
  c->Pad1Y = y;
  c->LibrMinX0 = c->LibrMinY0 = -1;
  c->LibrMaxX0 = c->LibrMaxY0 = 1;
  c->SetHeight(1);
  c->HeightTotal = 1;
  return c;
}

// The export's arguments of an assembly without 3D attribute texts on a 1.5 mm board: a new one,
// a replace or an add, library models copied or not.
inline AssemblyArgs RigAssemblyArgs(bool replace, bool add, bool copy, StatusLabel* l1,
                                    StatusLabel* l2) {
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

class LinkRig {
 public:
  virtual ~LinkRig() = default;
  virtual IMcadLink& Link() = 0;
  // The MCAD index of the export dialog (kMcadInventor, kMcadCatia, kMcadSolidWorks).
  virtual int Mcad() const = 0;
  // The library's masks, the stand-in started and the link connected.
  virtual void Start(const QString& root) = 0;
  virtual QString PartExt() const = 0;
  // A part saved at the path and closed again.
  virtual void SavePart(const QString& path) = 0;
  // The board part saved at the path, as the board part's step leaves it for the assembly.
  virtual void BoardPart(const QString& path) = 0;
  // The link's assembly made active in the program, as the user leaves it for an update.
  virtual void ActivateAssembly() = 0;
  // The file of the link's assembly.
  virtual QString AssemblyPath() = 0;
  // What the stand-in is told to fail.
  virtual FailurePlan& Failures() = 0;
  // Every document of the program closed, then the assembly file opened and made active, as the
  // user picks up an assembly of an earlier session.
  virtual void ReopenAssembly(const QString& path) = 0;
  // The model file of each placed component of the link's assembly by its designator (several
  // for a designator placed more than once).
  virtual QMultiMap<QString, QString> Placed() = 0;
  // The outlines of the solids (not the cuts) of the component placed under the designator, as
  // the program's picture of the link's assembly shows them from above: board millimetres.
  virtual QVector<QVector<QPointF>> PlacedOutlines(const QString& refDes) = 0;
  // The texts the link's assembly shows from above (3D designator and value texts), sorted.
  QStringList PlacedTexts() {
    QStringList out;
    for (const TopViewText& t : PlacedTextItems()) out << t.text;
    out.sort();
    return out;
  }
  // Those texts with their places, in the units of the link's picture.
  virtual QVector<TopViewText> PlacedTextItems() = 0;
  // Drags the nth (from 0) placed component of the designator in the link's assembly by (dx, dy)
  // mm, as a user does; where it stood (mm).
  virtual QPointF Drag(const QString& refDes, int nth, double dx, double dy) = 0;
  // The board part the link made (or was given), seen from above: board millimetres.
  virtual TopViewScene BoardPartView() = 0;
  // Turns the nth (from 0) placed component of the designator in the link's assembly about the
  // vertical axis through its own origin by the angle (rad, counter-clockwise seen from above),
  // as a user does.
  virtual void Turn(const QString& refDes, int nth, double angle) = 0;
  // The numbers of the nth (from 0) placed component of the designator's placement as the
  // program holds them (SolidWorks' 16 transform values, Inventor's 12 matrix cells, CATIA's 12
  // position values); none when there is no such component.
  virtual QVector<double> Placement(const QString& refDes, int nth) = 0;
  // Puts the nth placed component of the designator back to a placement Placement gave.
  virtual void SetPlacement(const QString& refDes, int nth, const QVector<double>& values) = 0;
  // Gives the nth (from 0) placed component of the designator (as the assembly names it) the
  // reference, as a user or another tool may write it.
  virtual void SetReference(const QString& refDes, int nth, const QString& reference) = 0;
  // Every document but the board part closed and the link's assembly forgotten, as a session
  // that has only made the board part leaves them.
  virtual void CloseAllButTheBoard() = 0;
  // Every document closed and the link's board part and assembly forgotten, as a user closes
  // them before exporting the board again under the same names: SolidWorks and CATIA hold one
  // document of a file name.
  virtual void CloseAll() = 0;
  // The nothing sweep (common/nothing_sweep.h) on the program's calls; the operations called.
  virtual QStringList SweepCalls(const NothingSweep& sweep) = 0;
  virtual void End() = 0;
  // The file opened in the program by the user, not by an export (SolidWorks and CATIA).
  virtual void OpenByUser(const QString& path) {
    ADD_FAILURE() << "not for this program: " << path.toStdString();
  }
  // The open document of the file changed by the user and left unsaved (SolidWorks and CATIA).
  virtual void ChangeUnsaved(const QString& path) {
    ADD_FAILURE() << "not for this program: " << path.toStdString();
  }

 protected:
  static QVector<TopViewText> Texts(const TopViewScene& scene) {
    QVector<TopViewText> out;
    for (const TopViewArea& a : scene.areas) out += a.texts;
    return out;
  }
  // The outlines of the solids among the areas whose name starts with the prefix.
  static QVector<QVector<QPointF>> SolidOutlines(const TopViewScene& scene, const QString& prefix) {
    QVector<QVector<QPointF>> out;
    for (const TopViewArea& a : scene.areas)
      if (!a.cut && a.name.startsWith(prefix)) out += a.outlines;
    return out;
  }
  // Turns the vector (x, y) by the angle about the vertical axis.
  static void TurnVector(double& x, double& y, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double tx = c * x - s * y;
    y = s * x + c * y;
    x = tx;
  }
};

class SwRig : public LinkRig {
  class Link_ : public cls_SW {
   public:
    using cls_SW::AsmDoc;
    using cls_SW::MainDoc;
  };

 public:
  IMcadLink& Link() override { return link_; }
  int Mcad() const override { return kMcadSolidWorks; }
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
  QString AssemblyPath() override { return link_.AsmDoc ? link_.AsmDoc->GetPathName() : QString(); }
  FailurePlan& Failures() override { return app_->failures; }
  void ReopenAssembly(const QString& path) override {
    assembly_ = nullptr;
    for (SwDocument* d : app_->Documents()) app_->Close(d);
    long errors = 0, warnings = 0;
    link_.AsmDoc = app_->OpenDoc6(path, SwDocType::Assembly, 0, QString(), errors, warnings);
    ASSERT_NE(link_.AsmDoc, nullptr);
    ActivateAssembly();
  }
  QMultiMap<QString, QString> Placed() override {
    QMultiMap<QString, QString> out;
    if (auto* a = static_cast<SwDocument*>(link_.AsmDoc))
      for (const SwComponent& c : a->components) out.insert(c.reference, c.path);
    return out;
  }
  QVector<QVector<QPointF>> PlacedOutlines(const QString& refDes) override {
    auto* a = static_cast<SwDocument*>(link_.AsmDoc);
    if (!a) return {};
    for (const SwComponent& c : a->components)
      if (c.reference == refDes) return SolidOutlines(a->TopView(), c.instanceName + "/");
    return {};
  }
  QVector<TopViewText> PlacedTextItems() override {
    auto* a = static_cast<SwDocument*>(link_.AsmDoc);
    return a ? Texts(a->TopView()) : QVector<TopViewText>();
  }
  QPointF Drag(const QString& refDes, int nth, double dx, double dy) override {
    if (auto* a = static_cast<SwDocument*>(link_.AsmDoc))
      for (SwComponent& c : a->components)
        if (c.reference == refDes && nth-- == 0) {
          const QPointF was(c.transform[9] * 1000, c.transform[10] * 1000);  // metres
          c.transform[9] += dx / 1000;
          c.transform[10] += dy / 1000;
          return was;
        }
    ADD_FAILURE() << "no component " << refDes.toStdString();
    return {};
  }
  TopViewScene BoardPartView() override {
    auto* d = static_cast<SwDocument*>(link_.MainDoc);
    return d ? d->TopView() : TopViewScene();
  }
  void Turn(const QString& refDes, int nth, double angle) override {
    if (auto* a = static_cast<SwDocument*>(link_.AsmDoc))
      for (SwComponent& c : a->components)
        if (c.reference == refDes && nth-- == 0) {
          for (int axis = 0; axis < 9; axis += 3)  // the axes' directions, one after another
            TurnVector(c.transform[axis], c.transform[axis + 1], angle);
          return;
        }
    ADD_FAILURE() << "no component " << refDes.toStdString();
  }
  QVector<double> Placement(const QString& refDes, int nth) override {
    if (SwDocument* a = Assembly())
      for (const SwComponent& c : a->components)
        if (c.reference == refDes && nth-- == 0)
          return QVector<double>(c.transform.cbegin(), c.transform.cend());
    return {};
  }
  void SetPlacement(const QString& refDes, int nth, const QVector<double>& values) override {
    if (SwDocument* a = Assembly())
      for (SwComponent& c : a->components)
        if (c.reference == refDes && nth-- == 0 && values.size() == 16) {
          std::copy(values.cbegin(), values.cend(), c.transform.begin());
          return;
        }
    ADD_FAILURE() << "no component " << refDes.toStdString();
  }
  void SetReference(const QString& refDes, int nth, const QString& reference) override {
    if (auto* a = static_cast<SwDocument*>(link_.AsmDoc))
      for (SwComponent& c : a->components)
        if (c.reference == refDes && nth-- == 0) {
          c.reference = reference;
          return;
        }
    ADD_FAILURE() << "no component " << refDes.toStdString();
  }
  void CloseAllButTheBoard() override {
    assembly_ = nullptr;
    for (SwDocument* d : app_->Documents())
      if (d != link_.MainDoc) app_->Close(d);
    link_.AsmDoc = nullptr;
  }
  void CloseAll() override {
    assembly_ = nullptr;
    for (SwDocument* d : app_->Documents()) app_->Close(d);
    link_.AsmDoc = link_.MainDoc = nullptr;
  }
  QStringList SweepCalls(const NothingSweep& sweep) override {
    return SweepCallsGivingNothing(*app_, sweep);
  }
  void End() override {
    StandInLifetime::End();
    InstallSolidWorksClass(nullptr);
  }
  void OpenByUser(const QString& path) override { ASSERT_NE(app_->Open(path), nullptr); }
  void ChangeUnsaved(const QString& path) override {
    SwDocument* doc = app_->Open(path);  // the open one
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(doc->features().empty());
    doc->features().front()->hidden = !doc->features().front()->hidden;
    ASSERT_TRUE(doc->GetSaveFlag());
  }

 private:
  // The link's assembly, as the user keeps it open: the last one the link held, when a
  // read-back that could not reach it let go of it.
  SwDocument* Assembly() {
    if (link_.AsmDoc) assembly_ = link_.AsmDoc;
    return static_cast<SwDocument*>(assembly_);
  }
  std::shared_ptr<SwStandInClass> cls_;
  SwApplication* app_ = nullptr;
  Link_ link_;
  ISwModelDoc* assembly_ = nullptr;
};

class AiRig : public LinkRig {
  class Link_ : public cls_AI {
   public:
    using cls_AI::oAssemblyDoc;
    using cls_AI::oPlateDoc;
  };

 public:
  IMcadLink& Link() override { return link_; }
  int Mcad() const override { return kMcadInventor; }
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
  QString AssemblyPath() override {
    return link_.oAssemblyDoc ? link_.oAssemblyDoc->FullFileName() : QString();
  }
  FailurePlan& Failures() override { return app_->failures; }
  void ReopenAssembly(const QString& path) override {
    for (AiDocument* d : app_->OpenDocuments()) d->Close(true);
    link_.oAssemblyDoc = app_->Documents()->Open(path, true);
    ActivateAssembly();
  }
  QMultiMap<QString, QString> Placed() override {
    QMultiMap<QString, QString> out;
    if (auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc))
      for (const AiOccurrence& o : a->occurrences)
        out.insert(o.attributes->ValueOf("TOLMEN", "RefDes"), o.file);
    return out;
  }
  QVector<QVector<QPointF>> PlacedOutlines(const QString& refDes) override {
    auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc);
    if (!a) return {};
    for (const AiOccurrence& o : a->occurrences)
      if (o.attributes->ValueOf("TOLMEN", "RefDes") == refDes)
        return SolidOutlines(a->TopView(), o.name + ": ");
    return {};
  }
  QVector<TopViewText> PlacedTextItems() override {
    auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc);
    return a ? Texts(a->TopView()) : QVector<TopViewText>();
  }
  QPointF Drag(const QString& refDes, int nth, double dx, double dy) override {
    auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc);
    if (a)
      for (AiOccurrence& o : a->occurrences)
        if (o.attributes->ValueOf("TOLMEN", "RefDes") == refDes && nth-- == 0) {
          const QPointF was(o.matrix[3] * 10, o.matrix[7] * 10);  // centimetres
          o.matrix[3] += dx / 10;
          o.matrix[7] += dy / 10;
          return was;
        }
    ADD_FAILURE() << "no occurrence " << refDes.toStdString();
    return {};
  }
  TopViewScene BoardPartView() override {
    auto* d = static_cast<AiDocument*>(link_.oPlateDoc);
    return d ? d->TopView() : TopViewScene();
  }
  void Turn(const QString& refDes, int nth, double angle) override {
    if (auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc))
      for (AiOccurrence& o : a->occurrences)
        if (o.attributes->ValueOf("TOLMEN", "RefDes") == refDes && nth-- == 0) {
          for (int axis = 0; axis < 3; ++axis)  // the axes' directions are the matrix's columns
            TurnVector(o.matrix[axis], o.matrix[axis + 4], angle);
          return;
        }
    ADD_FAILURE() << "no occurrence " << refDes.toStdString();
  }
  QVector<double> Placement(const QString& refDes, int nth) override {
    if (auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc))
      for (const AiOccurrence& o : a->occurrences)
        if (o.attributes->ValueOf("TOLMEN", "RefDes") == refDes && nth-- == 0)
          return QVector<double>(o.matrix.cbegin(), o.matrix.cbegin() + 12);
    return {};
  }
  void SetPlacement(const QString& refDes, int nth, const QVector<double>& values) override {
    if (auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc))
      for (AiOccurrence& o : a->occurrences)
        if (o.attributes->ValueOf("TOLMEN", "RefDes") == refDes && nth-- == 0 &&
            values.size() == 12) {
          std::copy(values.cbegin(), values.cend(), o.matrix.begin());
          return;
        }
    ADD_FAILURE() << "no occurrence " << refDes.toStdString();
  }
  void SetReference(const QString& refDes, int nth, const QString& reference) override {
    if (auto* a = static_cast<AiDocument*>(link_.oAssemblyDoc))
      for (AiOccurrence& o : a->occurrences)
        if (o.attributes->ValueOf("TOLMEN", "RefDes") == refDes && nth-- == 0) {
          o.attributes->Find("TOLMEN")->Find("RefDes")->value = reference;
          return;
        }
    ADD_FAILURE() << "no occurrence " << refDes.toStdString();
  }
  void CloseAllButTheBoard() override {
    for (AiDocument* d : app_->OpenDocuments())
      if (d != link_.oPlateDoc) d->Close(true);
    link_.oAssemblyDoc = nullptr;
  }
  void CloseAll() override {
    for (AiDocument* d : app_->OpenDocuments()) d->Close(true);
    link_.oAssemblyDoc = link_.oPlateDoc = nullptr;
  }
  QStringList SweepCalls(const NothingSweep& sweep) override {
    return SweepCallsGivingNothing(*app_, sweep);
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
  int Mcad() const override { return kMcadCatia; }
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
  QString AssemblyPath() override { return link_.AsmDoc ? link_.AsmDoc->FullName() : QString(); }
  FailurePlan& Failures() override { return app_->failures; }
  void ReopenAssembly(const QString& path) override {
    assembly_ = nullptr;
    while (!app_->documents.isEmpty()) app_->documents.front()->Close();
    link_.AsmDoc = dynamic_cast<ICaProductDocument*>(app_->Open(path));
    ActivateAssembly();
  }
  QMultiMap<QString, QString> Placed() override {
    QMultiMap<QString, QString> out;
    if (auto* a = dynamic_cast<CaProductDocument*>(link_.AsmDoc))
      for (CaProduct* p : a->product->children)
        if (p->description.startsWith("ECAD_REF_DES "))
          out.insert(p->description.mid(13), p->reference->path);
    return out;
  }
  // From the saved product, whose picture groups the areas by instance.
  QVector<QVector<QPointF>> PlacedOutlines(const QString& refDes) override {
    auto* a = dynamic_cast<CaProductDocument*>(link_.AsmDoc);
    if (!a) return {};
    const std::optional<TopViewScene> scene = CatiaFileTopView(AssemblyPath());
    if (!scene) return {};
    const QVector<CaProduct*>& children = a->product->children;
    for (int i = 0; i < children.size(); ++i) {
      if (children[i]->description != "ECAD_REF_DES " + refDes) continue;
      QVector<QVector<QPointF>> out;
      for (const TopViewArea& area : scene->areas)
        if (!area.cut && area.group == i + 1) out += area.outlines;
      return out;
    }
    return {};
  }
  // From the saved product, as the outlines.
  QVector<TopViewText> PlacedTextItems() override {
    const std::optional<TopViewScene> scene = CatiaFileTopView(AssemblyPath());
    return scene ? Texts(*scene) : QVector<TopViewText>();
  }
  QPointF Drag(const QString& refDes, int nth, double dx, double dy) override {
    if (auto* a = dynamic_cast<CaProductDocument*>(link_.AsmDoc))
      for (CaProduct* p : a->product->children)
        if (p->description == "ECAD_REF_DES " + refDes && nth-- == 0) {
          const QPointF was(p->position[9], p->position[10]);
          p->position[9] += dx;
          p->position[10] += dy;
          return was;
        }
    ADD_FAILURE() << "no instance " << refDes.toStdString();
    return {};
  }
  TopViewScene BoardPartView() override {
    auto* d = dynamic_cast<CaPartDocument*>(link_.BoardDoc);
    return d ? d->part->TopView() : TopViewScene();
  }
  void Turn(const QString& refDes, int nth, double angle) override {
    if (auto* a = dynamic_cast<CaProductDocument*>(link_.AsmDoc))
      for (CaProduct* p : a->product->children)
        if (p->description == "ECAD_REF_DES " + refDes && nth-- == 0) {
          for (int axis = 0; axis < 9; axis += 3)  // the axes' directions, one after another
            TurnVector(p->position[axis], p->position[axis + 1], angle);
          return;
        }
    ADD_FAILURE() << "no instance " << refDes.toStdString();
  }
  QVector<double> Placement(const QString& refDes, int nth) override {
    if (CaProductDocument* a = Assembly())
      for (const CaProduct* p : a->product->children)
        if (p->description == "ECAD_REF_DES " + refDes && nth-- == 0)
          return QVector<double>(p->position.cbegin(), p->position.cend());
    return {};
  }
  void SetPlacement(const QString& refDes, int nth, const QVector<double>& values) override {
    if (CaProductDocument* a = Assembly())
      for (CaProduct* p : a->product->children)
        if (p->description == "ECAD_REF_DES " + refDes && nth-- == 0 && values.size() == 12) {
          std::copy(values.cbegin(), values.cend(), p->position.begin());
          return;
        }
    ADD_FAILURE() << "no instance " << refDes.toStdString();
  }
  void SetReference(const QString& refDes, int nth, const QString& reference) override {
    if (auto* a = dynamic_cast<CaProductDocument*>(link_.AsmDoc))
      for (CaProduct* p : a->product->children)
        if (p->description == "ECAD_REF_DES " + refDes && nth-- == 0) {
          p->description = "ECAD_REF_DES " + reference;
          return;
        }
    ADD_FAILURE() << "no instance " << refDes.toStdString();
  }
  void CloseAllButTheBoard() override {
    assembly_ = nullptr;
    for (CaDocument* d : QVector<CaDocument*>(app_->documents))
      if (d != link_.BoardDoc) d->Close();
    link_.AsmDoc = nullptr;
  }
  void CloseAll() override {
    assembly_ = nullptr;
    for (CaDocument* d : QVector<CaDocument*>(app_->documents)) d->Close();
    link_.AsmDoc = nullptr;
    link_.BoardDoc = nullptr;
  }
  QStringList SweepCalls(const NothingSweep& sweep) override {
    return SweepCallsGivingNothing(*app_, sweep);
  }
  void End() override { StandInLifetime::End(); }
  void OpenByUser(const QString& path) override { ASSERT_NE(app_->Open(path), nullptr); }
  void ChangeUnsaved(const QString& path) override {
    for (CaDocument* d : app_->documents)
      if (QDir::cleanPath(d->path) == QDir::cleanPath(path)) {
        d->modified = true;
        return;
      }
    ADD_FAILURE() << "not open: " << path.toStdString();
  }

 private:
  // The link's product, as the user keeps it open: the last one the link held, when a read-back
  // that could not reach it let go of it.
  CaProductDocument* Assembly() {
    if (link_.AsmDoc) assembly_ = link_.AsmDoc;
    return dynamic_cast<CaProductDocument*>(assembly_);
  }
  std::unique_ptr<CaStandInClass> cls_;
  CaApplication* app_ = nullptr;
  TestCA link_;
  ICaProductDocument* assembly_ = nullptr;
};

// The three links, each with a rig of its own, for the tests that run them in turn.
struct LinkCase {
  const char* name;
  std::function<std::unique_ptr<LinkRig>()> make;
};

inline const LinkCase kLinkCases[] = {
    {"SolidWorks", [] { return std::make_unique<SwRig>(); }},
    {"Inventor", [] { return std::make_unique<AiRig>(); }},
    {"CATIA", [] { return std::make_unique<CaRig>(); }},
};

// The link's comparison of its assembly with the board: how many components it found displaced.
inline int CompareWithBoard(LinkRig& rig, StatusLabel* l1, StatusLabel* l2) {
  OccurrencesArgs a;
  a.lblStatus1 = l1;
  a.lblStatus2 = l2;
  return rig.Link().OccurrencesQueryOrModify(a);
}

// The components the last comparison found displaced, each with its move and turn (for a failure
// message).
inline QString DisplacedComponents() {
  QString out;
  for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const ComponentPtr& c : *side)
      if (c->ModelDisplacement)
        out += QStringLiteral(" %1 by (%2, %3), %4 rad")
                   .arg(c->RefDes)
                   .arg(c->MoveX)
                   .arg(c->MoveY)
                   .arg(c->Rotate, 0, 'g', 17);
  return out;
}

// The link started in the folder, its board part made in dir/out and a new assembly of every
// component there (fixed in it, as the export's "fixed components" makes them, on request).
inline std::unique_ptr<LinkRig> RigWithNewAssembly(const LinkCase& link, const QString& dir,
                                                   StatusLabel* l1, StatusLabel* l2,
                                                   bool fixed = false) {
  std::unique_ptr<LinkRig> rig = link.make();
  rig->Start(dir);
  const QString out = dir + QStringLiteral("/out");
  QDir().mkpath(out);
  rig->BoardPart(out + "/board" + rig->PartExt());
  Settings().OccurenceName = QStringLiteral("0");
  Load().ElemChecked[15] = Load().ElemChecked[16] = true;
  Library().McadOutputFolder = out;
  // The thickness table says the board is as thick as the assembly makes it (millimetres,
  // centimetres, metres), as the export leaves it for the move.
  Elements().ElemThickness[1][0] = QStringLiteral("1,5");
  Elements().ElemThickness[2][0] = QStringLiteral("0,15");
  Elements().ElemThickness[3][0] = QStringLiteral("0,0015");
  AssemblyArgs args = RigAssemblyArgs(false, false, false, l1, l2);
  args.bFix = fixed;
  rig->Link().CreateUpdateAssembly(args);
  return rig;
}
