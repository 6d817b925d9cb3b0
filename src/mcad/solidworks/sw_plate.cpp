// The board part: the plane stack, the substrate, the element layers grown in the documents the
// placement settings choose (the board part, a copper part, the top and bottom element parts or
// parts of their own), the clearance cuts in the pours, the holes and their plating, the
// composite board and the configurations.

#include <QFileInfo>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/element_captions.h"
#include "mcad/holes_per_element.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kPlateStatus = QStringLiteral("Создание печатной платы...");
const QString kUpperAssembly = QStringLiteral("Для верхней сборки");
const QString kPlateDrawing = QStringLiteral("Для чертежа печатной платы");
const QString kPlane = QStringLiteral("PLANE");
const QString kTopBase = QStringLiteral("Top основание");
const QString kBottomBase = QStringLiteral("Bottom основание");
const QString kNoPlaneNames = QStringLiteral("Не могу определить имена базовых плоскостей/");

// What differs between the top and the bottom steps of the element layers.
struct SideSteps {
  bool top;
  QString word;       // "Top" or "Bottom"
  QString basePlane;  // the side's face of the substrate
  int pads, vias, wires, pours, polys, mask, silk;
  const ComponentArray* cPads;
  const ComponentArray* vPads;
  const EntityArray* wireItems;
  const PolygonArray* pourItems;
  const PolygonArray* polyItems;
  const PolygonArray* maskItems;
  const EntityArray* silkItems;
  const ComponentArray* comps;
  double clearance;
  QString Name(const char* rest) const { return word + QString::fromUtf8(rest); }
};

}  // namespace

int cls_SW::PickByElemDoc(ISwModelDoc* docA, ISwModelDoc* docB, int nA, int nB, int nBoard,
                          int nOwn, int element) const {
  ISwModelDoc* doc = ElemDoc[size_t(element)];
  if (doc && doc == docA) return nA;
  if (doc && doc == docB) return nB;
  if (doc && doc == ElemDoc[0]) return nBoard;
  return nOwn;
}

void cls_SW::StoreByElemDoc(int& nValue, ISwModelDoc* docA, ISwModelDoc* docB, int& nA, int& nB,
                            int& nBoard, int& nOwn, int element) const {
  ISwModelDoc* doc = ElemDoc[size_t(element)];
  if (doc && doc == docA)
    nA = nValue;
  else if (doc && doc == docB)
    nB = nValue;
  else if (doc && doc == ElemDoc[0])
    nBoard = nValue;
  else
    nOwn = nValue;
  nValue = 0;
}

void cls_SW::CutClearances(const ComponentArray& cPads, const ComponentArray& vPads,
                           const EntityArray& wires, const PolygonArray& polys, bool& bCPads,
                           bool& bVPads, bool& bWires, bool& bPolys, ISwModelDoc*& doc,
                           const QString& sBasePlane, const QString& sLayerPlane,
                           const QString& sColor, const QStringList& statusTexts,
                           const QStringList& featureNames, double dClearence_mm,
                           StatusLabel* lblStatus) {
  // Each cut starts a counter of its own: the layer plane is there and is found by its name.
  int count = 0;
  if (bCPads) {
    ShowStatus(lblStatus, statusTexts.value(0));
    count = 0;
    CreateSimpleFeatures(cPads, doc, count, featureNames.value(0), sColor, QStringLiteral("1"),
                         sLayerPlane, lblStatus, QString(), dClearence_mm);
    if (Ctx().IsStopProcess()) return;
  }
  if (bVPads) {
    ShowStatus(lblStatus, statusTexts.value(1));
    count = 0;
    CreateSimpleFeatures(vPads, doc, count, featureNames.value(1), sColor, QStringLiteral("1"),
                         sLayerPlane, lblStatus, QString(), dClearence_mm);
    if (Ctx().IsStopProcess()) return;
  }
  if (bWires) {
    ShowStatus(lblStatus, statusTexts.value(2));
    count = 0;
    CreateWiresAndTexts(wires, doc, count, sBasePlane, sLayerPlane, featureNames.value(2), sColor,
                        QStringLiteral("1"), ComponentArray{}, lblStatus, dClearence_mm);
    if (Ctx().IsStopProcess()) return;
  }
  if (bPolys) {
    ShowStatus(lblStatus, statusTexts.value(3));
    count = 0;
    CreatePolygons(polys, doc, count, sBasePlane, sLayerPlane, featureNames.value(3), sColor, false,
                   lblStatus, dClearence_mm);
  }
}

// One run of CreatePlate: the documents it makes, its switches as the run adjusts them, the plane
// counters of its shared parts, and a method per step. A step that gives false ends the run.
class cls_SW::PlateRun {
 public:
  struct Switches {
    QString sTemplatePlate, sTemplateAsse;
    bool bCombPCB, bCopperOneFile, bElemTopOneFile, bElemBotOneFile;
    double dTopClearence_mm, dBotClearence_mm;
    StatusLabel* lblStatus1;
    StatusLabel* lblStatus2;
    bool bCopyModels, bEmptyCompsPCB, bActivePart, bNewAssemblyFollows;
  };

  PlateRun(cls_SW& sw, ElementSwitches& bElemExtr, std::array<QString, kElementCount>& sArrColor,
           const Switches& s)
      : sw(sw), bElemExtr(bElemExtr), sArrColor(sArrColor), s(s), x(sw.Ctx()), b(x.board) {}

  ISwModelDoc* Build();

 private:
  bool chosen(int i) const { return bElemExtr[size_t(i)]; }
  // The thickness of an element layer, metres.
  double ThicknessM(int element) const { return x.ThicknessMm(element) * 0.001; }
  void StartAfresh();
  void SwitchOffApplicationToggle();
  void RestoreApplicationToggle();
  void AdjustSwitches();
  bool Steps();
  bool MakeBoardPart();
  bool MakeMainDocument();
  bool PrepareOutputFolder();
  bool SaveBoardPartOfComposite();
  bool TakeMainDocumentAsResult();
  bool MakeBoardPlaneStack();
  bool GrowSubstrate();
  bool HideSubstratePlanes();
  bool MakeCopperPart();
  bool MakeElementSideParts();
  bool ChooseElementDocuments();
  bool GrowSolderMasks();
  bool GrowPoursWithClearances();
  bool GrowTracks();
  bool GrowPolygons();
  bool GrowPadsAndViaPads();
  bool GrowSilkscreen();
  bool ChoosePlatingDocument();
  bool CutHolesThroughBoard();
  bool PlateHolesAndJoinCompositeBoard();
  bool CloseCompleteRun();

  ISwModelDoc* SideDoc(const SideSteps& side) const { return side.top ? TopElemDoc : BotElemDoc; }
  int& SideCount(const SideSteps& side) { return side.top ? nTop : nBot; }
  // The plane counter of element e's part on one side: taken from the part the element shares
  // (its side's part, the copper part for copper, or the board part) and stored back once the
  // layer is grown; a stop before that leaves the shared counters as they were.
  class PlaneCount {
   public:
    PlaneCount(PlateRun& run, const SideSteps& side, int e, bool copper);
    void Store();
    int value = 0;

   private:
    PlateRun& run_;
    const SideSteps& side_;
    int e_;
    bool copper_;
  };
  bool OwnPart(int i) const;
  void HolesOfOwnPart(int i, const QString& layerPlane, const SideSteps& side, bool pads, bool vias,
                      bool tracks, bool pours, bool polys);

  cls_SW& sw;
  ElementSwitches& bElemExtr;
  std::array<QString, kElementCount>& sArrColor;
  Switches s;
  const ExportContext& x;
  const BoardModel& b;
  std::array<SideSteps, 2> sides{};

  ISwModelDoc* result = nullptr;
  ISwDocumentsApp* prefs = nullptr;
  bool toggle249 = false;
  bool toggle249Read = false;
  bool bNewDoc = true;
  double dBarrel = 0;
  QString front, top, right;
  QString ffn;
  ISwModelDoc* board = nullptr;
  ISwModelDoc* CopperDoc = nullptr;
  ISwModelDoc* TopElemDoc = nullptr;
  ISwModelDoc* BotElemDoc = nullptr;
  ISwModelDoc* PlatingDoc = nullptr;
  ISwModelDoc* noDoc = nullptr;
  int nCopper = 0, nTop = 0, nBot = 0, nPlating = 0, nDummy = 0;
};

ISwModelDoc* cls_SW::CreatePlate(ElementSwitches& bElemExtr,
                                 std::array<QString, kElementCount>& sArrColor,
                                 const QString& sTemplatePlate, const QString& sTemplateAsse,
                                 bool bCombPCB, bool bCopperOneFile, bool bElemTopOneFile,
                                 bool bElemBotOneFile, double dTopClearence_mm,
                                 double dBotClearence_mm, StatusLabel* lblStatus1,
                                 StatusLabel* lblStatus2, bool bCopyModels, bool bEmptyCompsPCB,
                                 bool bActivePart) {
  PlateRun run(*this, bElemExtr, sArrColor,
               {sTemplatePlate, sTemplateAsse, bCombPCB, bCopperOneFile, bElemTopOneFile,
                bElemBotOneFile, dTopClearence_mm, dBotClearence_mm, lblStatus1, lblStatus2,
                bCopyModels, bEmptyCompsPCB, bActivePart, false});
  return run.Build();
}

std::optional<McadDocumentRef> cls_SW::CreatePlate(const PlateArgs& a) {
  ElementSwitches elements = a.bElemExtr;
  std::array<QString, kElementCount> colors = a.sArrColor;
  const LinkContext::Scope scope(Ctx, a.context);
  PlateRun run(*this, elements, colors,
               {a.sTemplatePlate, a.sTemplateAsse, a.bCPCB, a.bCopperOneFile, a.bElemTopOneFile,
                a.bElemBotOneFile, a.dTopClearance_mm, a.dBotClearance_mm, a.lblStatus1,
                a.lblStatus2, a.bCopyModels, a.bEmptyCompsPCB, false, a.bNewAssemblyFollows});
  ISwModelDoc* doc = run.Build();
  if (!doc) return std::nullopt;
  QString path;
  IgnoreError([&] { path = doc->GetPathName(); });
  return McadDocumentRef{path};
}

ISwModelDoc* cls_SW::PlateRun::Build() {
  try {
    StartAfresh();
    SwitchOffApplicationToggle();
    AdjustSwitches();
    Steps();
  } catch (const std::exception& e) {
    RestoreApplicationToggle();
    ReportError(QStringLiteral("CreatePlate"), e);
    return result;
  }
  RestoreApplicationToggle();
  return result;
}

bool cls_SW::PlateRun::Steps() {
  return MakeBoardPart() && MakeMainDocument() && PrepareOutputFolder() &&
         SaveBoardPartOfComposite() && TakeMainDocumentAsResult() && MakeBoardPlaneStack() &&
         GrowSubstrate() && HideSubstratePlanes() && MakeCopperPart() && MakeElementSideParts() &&
         ChooseElementDocuments() && GrowSolderMasks() && GrowPoursWithClearances() &&
         GrowTracks() && GrowPolygons() && GrowPadsAndViaPads() && GrowSilkscreen() &&
         ChoosePlatingDocument() && CutHolesThroughBoard() && PlateHolesAndJoinCompositeBoard() &&
         CloseCompleteRun();
}

// Nothing is left from an earlier run.
void cls_SW::PlateRun::StartAfresh() {
  bNewDoc = !s.bActivePart;
  sw.ElemDoc.fill(nullptr);
  sw.ElemPlaneCount.fill(0);
  ShowStatus(s.lblStatus1, kPlateStatus);
}

// The application's toggle 249 is off while the board is built; every way out gives it back.
void cls_SW::PlateRun::SwitchOffApplicationToggle() {
  prefs = dynamic_cast<ISwDocumentsApp*>(&sw.Sw());
  if (prefs) {
    toggle249 = prefs->GetUserPreferenceToggle(249);
    toggle249Read = true;
    prefs->SetUserPreferenceToggle(249, false);
  }
}

// Only a value that was read is put back: a toggle SolidWorks would not tell was not switched
// off either, and stays as the user set it. The toggle is the user's setting: a call SolidWorks
// did not take, or whose value it does not tell back, is made once more.
void cls_SW::PlateRun::RestoreApplicationToggle() {
  if (!prefs || !toggle249Read) return;
  IgnoreError([&] { prefs->SetUserPreferenceToggle(249, toggle249); });
  bool back = false;
  IgnoreError([&] { back = prefs->GetUserPreferenceToggle(249) == toggle249; });
  if (!back) IgnoreError([&] { prefs->SetUserPreferenceToggle(249, toggle249); });
}

// A copper part needs copper, and brings the composite board.
void cls_SW::PlateRun::AdjustSwitches() {
  dBarrel = HoleBarrelLength(x.elements.ElemThickness, bElemExtr, 0.001);
  s.bCopperOneFile = AnyCopperElement(bElemExtr, s.bCopperOneFile);
  s.bCombPCB = s.bCombPCB || s.bCopperOneFile;
  sides = {SideSteps{true, QStringLiteral("Top"), kTopBase, Elem::PadsTop, Elem::ViasTop,
                     Elem::WiresTop, Elem::PoursTop, Elem::PolysTop, Elem::MasksTop, Elem::SilkTop,
                     &b.CPadsTop, &b.VPadsTop, &b.WiresTop, &b.PoursTop, &b.PolysTop, &b.MasksTop,
                     &b.SilkTop, &b.CompsTop, s.dTopClearence_mm},
           SideSteps{false, QStringLiteral("Bottom"), kBottomBase, Elem::PadsBot, Elem::ViasBot,
                     Elem::WiresBot, Elem::PoursBot, Elem::PolysBot, Elem::MasksBot, Elem::SilkBot,
                     &b.CPadsBot, &b.VPadsBot, &b.WiresBot, &b.PoursBot, &b.PolysBot, &b.MasksBot,
                     &b.SilkBot, &b.CompsBot, s.dBotClearence_mm}};
}

bool cls_SW::PlateRun::MakeBoardPart() {
  sw.ElemDoc[0] = sw.NewPartDoc(s.sTemplatePlate, front, top, right, 1, true, s.bActivePart);
  if (!sw.ElemDoc[0]) return false;
  if (front.isEmpty() || top.isEmpty() || right.isEmpty()) {
    MsgExclamation(kNoPlaneNames);
    return false;
  }
  board = sw.ElemDoc[0];
  return true;
}

bool cls_SW::PlateRun::MakeMainDocument() {
  if (s.bCombPCB && !s.bActivePart) {
    QString f, t, r;
    sw.MainDoc = sw.NewAssemblyDoc(s.sTemplateAsse, f, t, r);
    if (f.isEmpty() || t.isEmpty() || r.isEmpty()) {
      MsgExclamation(kNoPlaneNames);
      return false;
    }
  } else {
    sw.MainDoc = board;
  }
  return true;
}

// Where the files go. The active part may have no file: then there is no folder beside it to
// make, and no message that it was not made.
bool cls_SW::PlateRun::PrepareOutputFolder() {
  if (bNewDoc) {
    // The names of every file the job saves (the board document, its element parts and, for a
    // new assembly, the assembly and its models) are freed before the board document is saved:
    // a job that cannot take them ends before anything is written or the folder loses what an
    // earlier assembly there uses.
    ffn = sw.GetDocFolder(sw.MainDoc, s.lblStatus2, [this](const QString& file) {
      return sw.JobNamesFree(file, s.bNewAssemblyFollows, s.bCopyModels);
    });
    if (ffn.isEmpty() || x.app.bStopProcess) return false;
  }
  if (!ffn.isEmpty()) {
    EmptyComponentsFolder(ffn, Library().McadOutputFolder, Library().ComponentsPcbFolder,
                          QStringLiteral("*.sldasm"), QStringLiteral("*.sldprt"), s.bCopyModels,
                          s.bEmptyCompsPCB, s.lblStatus1, s.lblStatus2);
    if (x.app.bStopProcess) return false;
  }
  return true;
}

// The board part of a composite board lives in the ComponentsPCB folder.
bool cls_SW::PlateRun::SaveBoardPartOfComposite() {
  return !(sw.MainDoc != board && bNewDoc && !sw.SaveElemDoc(0, noDoc, QString()));
}

bool cls_SW::PlateRun::TakeMainDocumentAsResult() {
  result = sw.MainDoc;
  if (!sw.MainDoc) {
    x.Beep();
    result = nullptr;
    MsgExclamation(QStringLiteral("Не могу создать основание печатной платы."));
    return false;
  }
  return true;
}

bool cls_SW::PlateRun::MakeBoardPlaneStack() {
  ISwModelDoc*& doc = sw.ElemDoc[0];
  int& nBoard = sw.ElemPlaneCount[0];
  if (chosen(Elem::Board) || bNewDoc) {
    sw.GetRefPlane(doc, nBoard, front, kBottomBase, 0);
    sw.HideEntitiesByName(doc, front, QString(), QString(), QString(), kPlane);
    sw.GetRefPlane(doc, nBoard, kBottomBase, kTopBase, ThicknessM(Elem::Board));
  }
  if (chosen(Elem::PadsBot) || bNewDoc)
    sw.GetRefPlane(doc, nBoard, kBottomBase, QStringLiteral("Bottom КПК"),
                   ThicknessM(Elem::PadsBot));
  if (chosen(Elem::PadsTop) || bNewDoc)
    sw.GetRefPlane(doc, nBoard, kTopBase, QStringLiteral("Top КПК"), ThicknessM(Elem::PadsTop));
  if (chosen(Elem::ViasBot) || bNewDoc)
    sw.GetRefPlane(doc, nBoard, kBottomBase, QStringLiteral("Bottom КППО"),
                   ThicknessM(Elem::ViasBot));
  if (chosen(Elem::ViasTop) || bNewDoc)
    sw.GetRefPlane(doc, nBoard, kTopBase, QStringLiteral("Top КППО"), ThicknessM(Elem::ViasTop));
  if (chosen(Elem::PinHoles) || bNewDoc) {
    sw.GetRefPlane(doc, nBoard, kBottomBase, QStringLiteral("Bottom отверстия"),
                   ThicknessM(Elem::PadsBot));
    sw.GetRefPlane(doc, nBoard, kTopBase, QStringLiteral("Top отверстия"),
                   ThicknessM(Elem::PadsTop));
  }
  return !x.IsStopProcess();
}

bool cls_SW::PlateRun::GrowSubstrate() {
  if (!chosen(Elem::Board) && !bNewDoc) return true;
  ISwFeature* substrate = sw.ExtrudeOutline(b.BoardLAC, sw.ElemDoc[0], kBottomBase, kTopBase,
                                            QStringLiteral("Основание печатной платы"),
                                            sArrColor[Elem::Board], true, s.lblStatus2, 0, 0, 0);
  if (x.IsStopProcess()) return false;
  if (!substrate) {
    x.Beep();
    MsgExclamation(QStringLiteral("Не могу выдавить основание печатной платы."));
  } else {
    sw.CreatePlateConfigurations(sw.ElemDoc[0], kUpperAssembly, kPlateDrawing, s.bActivePart);
  }
  return true;
}

bool cls_SW::PlateRun::HideSubstratePlanes() {
  sw.HideEntitiesByName(sw.ElemDoc[0], kTopBase, kBottomBase, QStringLiteral("Top КПК"),
                        QStringLiteral("Bottom КПК"), kPlane);
  return true;
}

bool cls_SW::PlateRun::MakeCopperPart() {
  if (!s.bCopperOneFile) return true;
  QString f, t, r;
  CopperDoc = sw.NewPartDoc(s.sTemplatePlate, f, t, r, 1, true, false);
  if (CopperDoc) {
    sw.GetRefPlane(CopperDoc, nCopper, f, kBottomBase, 0);
    sw.GetRefPlane(CopperDoc, nCopper, kBottomBase, QStringLiteral("Bottom КПК"),
                   ThicknessM(Elem::PadsBot));
    sw.GetRefPlane(CopperDoc, nCopper, kBottomBase, QStringLiteral("Bottom КППО"),
                   ThicknessM(Elem::ViasBot));
    sw.GetRefPlane(CopperDoc, nCopper, kBottomBase, kTopBase, ThicknessM(Elem::Board));
    sw.GetRefPlane(CopperDoc, nCopper, kTopBase, QStringLiteral("Top КПК"),
                   ThicknessM(Elem::PadsTop));
    sw.GetRefPlane(CopperDoc, nCopper, kTopBase, QStringLiteral("Top КППО"),
                   ThicknessM(Elem::ViasTop));
    sw.HideEntitiesByName(CopperDoc, f, t, r, QString(), kPlane);
  }
  return !x.IsStopProcess();
}

// The top elements' part, saved before anything grows in it; the bottom one alike.
bool cls_SW::PlateRun::MakeElementSideParts() {
  if (s.bElemTopOneFile) {
    QString f, t, r;
    TopElemDoc = sw.NewPartDoc(s.sTemplatePlate, f, t, r, 1, true, false);
    if (TopElemDoc) {
      sw.GetRefPlane(TopElemDoc, nTop, f, kTopBase, ThicknessM(Elem::Board));
      sw.GetRefPlane(TopElemDoc, nTop, kTopBase, QStringLiteral("Top КПК"),
                     ThicknessM(Elem::PadsTop));
      sw.GetRefPlane(TopElemDoc, nTop, kTopBase, QStringLiteral("Top КППО"),
                     ThicknessM(Elem::ViasTop));
      sw.SaveElemDoc(0, TopElemDoc, x.ElementPartName(QStringLiteral("T_Elem")));
    }
    if (x.IsStopProcess()) return false;
  }
  if (s.bElemBotOneFile) {
    QString f, t, r;
    BotElemDoc = sw.NewPartDoc(s.sTemplatePlate, f, t, r, 1, true, false);
    if (BotElemDoc) {
      sw.GetRefPlane(BotElemDoc, nBot, f, kBottomBase, 0);
      sw.GetRefPlane(BotElemDoc, nBot, kBottomBase, QStringLiteral("Bottom КПК"),
                     ThicknessM(Elem::PadsBot));
      sw.GetRefPlane(BotElemDoc, nBot, kBottomBase, QStringLiteral("Bottom КППО"),
                     ThicknessM(Elem::ViasBot));
      sw.SaveElemDoc(0, BotElemDoc, x.ElementPartName(QStringLiteral("B_Elem")));
    }
    if (x.IsStopProcess()) return false;
  }
  return true;
}

// The document of each chosen element.
bool cls_SW::PlateRun::ChooseElementDocuments() {
  for (int i = 1; i <= Elem::CompsBot; ++i) {
    if (!chosen(i)) continue;
    const bool isTop = i % 2 == 1;
    ISwModelDoc*& doc = sw.ElemDoc[size_t(i)];
    if (i <= Elem::PolysBot && s.bCopperOneFile) {
      doc = CopperDoc;
    } else if (x.settings.ElemExtrudePlace[size_t(i)] == QStringLiteral("0")) {
      doc = board;
    } else if (i <= Elem::SilkBot && isTop && s.bElemTopOneFile) {
      doc = TopElemDoc;
    } else if (i <= Elem::SilkBot && !isTop && s.bElemBotOneFile) {
      doc = BotElemDoc;
    } else {
      QString f, t, r;
      doc = sw.NewPartDoc(s.sTemplatePlate, f, t, r, 1, true, false);
      if (doc) {
        if (isTop)
          sw.GetRefPlane(doc, sw.ElemPlaneCount[size_t(i)], f, kTopBase, ThicknessM(Elem::Board));
        else
          sw.GetRefPlane(doc, sw.ElemPlaneCount[size_t(i)], f, kBottomBase, 0);
        sw.HideEntitiesByName(doc, f, QString(), QString(), QString(), kPlane);
      }
    }
    if (x.IsStopProcess()) return false;
  }
  return true;
}

// An element in a part of its own gets the holes through its own bodies.
bool cls_SW::PlateRun::OwnPart(int i) const {
  ISwModelDoc* d = sw.ElemDoc[size_t(i)];
  return d && d != board && d != TopElemDoc && d != BotElemDoc && d != CopperDoc;
}

cls_SW::PlateRun::PlaneCount::PlaneCount(PlateRun& run, const SideSteps& side, int e, bool copper)
    : run_(run), side_(side), e_(e), copper_(copper) {
  value = run.sw.PickByElemDoc(run.SideDoc(side), copper ? run.CopperDoc : nullptr,
                               run.SideCount(side), copper ? run.nCopper : run.nDummy,
                               run.sw.ElemPlaneCount[0], run.sw.ElemPlaneCount[size_t(e)], e);
}

void cls_SW::PlateRun::PlaneCount::Store() {
  run_.sw.StoreByElemDoc(value, run_.SideDoc(side_), copper_ ? run_.CopperDoc : nullptr,
                         run_.SideCount(side_), copper_ ? run_.nCopper : run_.nDummy,
                         run_.sw.ElemPlaneCount[0], run_.sw.ElemPlaneCount[size_t(e_)], e_);
}

void cls_SW::PlateRun::HolesOfOwnPart(int i, const QString& layerPlane, const SideSteps& side,
                                      bool pads, bool vias, bool tracks, bool pours, bool polys) {
  if (!OwnPart(i)) return;
  sw.CreateHoles(sw.ElemDoc[size_t(i)], bElemExtr, sArrColor, layerPlane, side.basePlane,
                 s.lblStatus2, pads, vias, tracks, pours, polys, false);
}

// Solder mask: a slab over the board with the windows cut in the substrate's colour. Each bottom
// step runs after its top step.
bool cls_SW::PlateRun::GrowSolderMasks() {
  for (const SideSteps& side : sides) {
    const int m = side.mask;
    if (!chosen(m)) continue;
    PlaneCount count(*this, side, m, false);
    const QString plane = side.Name(" маски");
    sw.GetRefPlane(sw.ElemDoc[size_t(m)], count.value, side.basePlane, plane, ThicknessM(m));
    ISwFeature* slab =
        sw.ExtrudeOutline(b.BoardLAC, sw.ElemDoc[size_t(m)], side.basePlane, plane,
                          side.Name("  маска"), sArrColor[size_t(m)], true, s.lblStatus2, 0, 0, 0);
    if (x.IsStopProcess()) return false;
    if (!slab) {
      x.Beep();
      MsgExclamation(QStringLiteral("Не могу выдавить ") + side.word + QStringLiteral(" маску."));
    } else {
      sw.CreatePolygons(*side.maskItems, sw.ElemDoc[size_t(m)], count.value, side.basePlane, plane,
                        side.Name("  окно"), sArrColor[Elem::Board], false, s.lblStatus2, 0);
      if (x.IsStopProcess()) return false;
    }
    count.Store();
  }
  return true;
}

// Pours, with the clearance cuts around the other copper.
bool cls_SW::PlateRun::GrowPoursWithClearances() {
  for (const SideSteps& side : sides) {
    const int p = side.pours;
    if (!chosen(p)) continue;
    PlaneCount count(*this, side, p, true);
    const QString plane = side.Name(" заливки");
    sw.CreatePolygons(*side.pourItems, sw.ElemDoc[size_t(p)], count.value, side.basePlane, plane,
                      side.Name("  заливка"), sArrColor[size_t(p)], true, s.lblStatus2, 0);
    if (x.IsStopProcess()) return false;
    HolesOfOwnPart(p, plane, side, false, false, false, true, false);
    count.Store();
    if (side.clearance > 0) {
      const QStringList texts = {side.Name(" вырезы для КПК..."), side.Name(" вырезы для КППО..."),
                                 side.Name(" вырезы для проводников..."),
                                 side.Name(" вырезы в полигонах...")};
      sw.CutClearances(*side.cPads, *side.vPads, *side.wireItems, *side.polyItems,
                       bElemExtr[size_t(side.pads)], bElemExtr[size_t(side.vias)],
                       bElemExtr[size_t(side.wires)], bElemExtr[size_t(side.polys)],
                       sw.ElemDoc[size_t(p)], side.basePlane, plane, sArrColor[size_t(p)], texts,
                       texts, side.clearance, s.lblStatus2);
    }
    if (x.IsStopProcess()) return false;
  }
  return true;
}

bool cls_SW::PlateRun::GrowTracks() {
  for (const SideSteps& side : sides) {
    const int w = side.wires;
    if (!chosen(w)) continue;
    PlaneCount count(*this, side, w, true);
    const QString plane = side.Name(" проводники");
    sw.CreateWiresAndTexts(*side.wireItems, sw.ElemDoc[size_t(w)], count.value, side.basePlane,
                           plane, side.Name("  проводники"), sArrColor[size_t(w)],
                           QStringLiteral("0"), ComponentArray{}, s.lblStatus2, 0);
    if (x.IsStopProcess()) return false;
    HolesOfOwnPart(w, plane, side, false, false, true, false, false);
    count.Store();
    if (x.IsStopProcess()) return false;
  }
  return true;
}

bool cls_SW::PlateRun::GrowPolygons() {
  for (const SideSteps& side : sides) {
    const int p = side.polys;
    if (!chosen(p)) continue;
    PlaneCount count(*this, side, p, true);
    const QString plane = side.Name(" полигоны");
    sw.CreatePolygons(*side.polyItems, sw.ElemDoc[size_t(p)], count.value, side.basePlane, plane,
                      side.Name("  полигон"), sArrColor[size_t(p)], true, s.lblStatus2, 0);
    if (x.IsStopProcess()) return false;
    HolesOfOwnPart(p, plane, side, false, false, false, false, true);
    count.Store();
    if (x.IsStopProcess()) return false;
  }
  return true;
}

// Component pads, then via pads with the via holes through them.
bool cls_SW::PlateRun::GrowPadsAndViaPads() {
  for (const bool vias : {false, true}) {
    for (const SideSteps& side : sides) {
      const int e = vias ? side.vias : side.pads;
      if (!chosen(e)) continue;
      PlaneCount count(*this, side, e, true);
      const QString plane = side.Name(vias ? " КППО" : " КПК");
      if (sw.ElemDoc[size_t(e)] != board)
        sw.GetRefPlane(sw.ElemDoc[size_t(e)], count.value, side.basePlane, plane, ThicknessM(e));
      sw.CreateSimpleFeatures(vias ? *side.vPads : *side.cPads, sw.ElemDoc[size_t(e)], count.value,
                              side.Name(vias ? "  КППО" : "  КПК"), sArrColor[size_t(e)],
                              QStringLiteral("0"), plane, s.lblStatus2, QString(), 0);
      if (x.IsStopProcess()) return false;
      HolesOfOwnPart(e, plane, side, !vias, vias, false, false, false);
      if (vias && chosen(Elem::ViaHoles))
        sw.CreateHoles(sw.ElemDoc[size_t(e)], bElemExtr, sArrColor, plane, side.basePlane,
                       s.lblStatus2, false, true, false, false, false, true);
      count.Store();
      if (x.IsStopProcess()) return false;
    }
  }
  return true;
}

// Silkscreen, with the components' own.
bool cls_SW::PlateRun::GrowSilkscreen() {
  for (const SideSteps& side : sides) {
    const int k = side.silk;
    if (!chosen(k)) continue;
    PlaneCount count(*this, side, k, false);
    sw.CreateWiresAndTexts(*side.silkItems, sw.ElemDoc[size_t(k)], count.value, side.basePlane,
                           side.Name(" маркировки"), side.Name("  маркировка"),
                           sArrColor[size_t(k)], QStringLiteral("0"), *side.comps, s.lblStatus2, 0);
    if (x.IsStopProcess()) return false;
    count.Store();
  }
  return true;
}

bool cls_SW::PlateRun::ChoosePlatingDocument() {
  if (!(dBarrel > 0)) return true;
  if (!s.bCombPCB) {
    PlatingDoc = sw.MainDoc;
  } else if (!s.bCopperOneFile) {
    QString f, t, r;
    PlatingDoc = sw.NewPartDoc(s.sTemplatePlate, f, t, r, 1, true, false);
    sw.GetRefPlane(PlatingDoc, nPlating, f, QStringLiteral("Bottom КПК"),
                   ThicknessM(Elem::PadsBot));
    sw.GetRefPlane(PlatingDoc, nPlating, QStringLiteral("Bottom КПК"), QStringLiteral("Top КПК"),
                   dBarrel);
  } else {
    PlatingDoc = CopperDoc;
  }
  return !x.IsStopProcess();
}

bool cls_SW::PlateRun::CutHolesThroughBoard() {
  ShowStatus(s.lblStatus1, kPlateStatus);
  if (chosen(Elem::Board) || chosen(Elem::PinHoles) || chosen(Elem::ViaHoles) ||
      chosen(Elem::MountHoles))
    sw.CreateHoles(sw.ElemDoc[0], bElemExtr, sArrColor, QStringLiteral("Top отверстия"),
                   QStringLiteral("Bottom отверстия"), s.lblStatus2, false, false, false, false,
                   false, false);
  return !x.IsStopProcess();
}

bool cls_SW::PlateRun::PlateHolesAndJoinCompositeBoard() {
  const QString kTopPads = QStringLiteral("Top КПК");
  const QString kBottomPads = QStringLiteral("Bottom КПК");
  if (!s.bCombPCB || s.bActivePart) {
    if (PlatingDoc) sw.MetallizeHoles(PlatingDoc, kTopPads, kBottomPads, sArrColor, s.lblStatus2);
    return !x.IsStopProcess();
  }
  ShowStatus(s.lblStatus2, QStringLiteral("Создание составной платы..."));
  if (!CopperDoc) {
    if (TopElemDoc)
      sw.CreateHoles(TopElemDoc, bElemExtr, sArrColor, kTopPads, kTopBase, s.lblStatus2, true, true,
                     true, true, true, false);
    if (x.IsStopProcess()) return false;
    if (BotElemDoc)
      sw.CreateHoles(BotElemDoc, bElemExtr, sArrColor, kBottomPads, kBottomBase, s.lblStatus2, true,
                     true, true, true, true, false);
    if (x.IsStopProcess()) return false;
  } else {
    sw.CreateHoles(CopperDoc, bElemExtr, sArrColor, kTopPads, kBottomPads, s.lblStatus2, true, true,
                   true, true, true, false);
    if (x.IsStopProcess()) return false;
  }
  if (PlatingDoc) sw.MetallizeHoles(PlatingDoc, kTopPads, kBottomPads, sArrColor, s.lblStatus2);
  if (x.IsStopProcess()) return false;
  sw.CreateCPCB(Library().ComponentsPcbFolder, sw.MainDoc, sw.ElemDoc, TopElemDoc, BotElemDoc,
                CopperDoc, PlatingDoc, s.lblStatus2);
  return !x.IsStopProcess();
}

bool cls_SW::PlateRun::CloseCompleteRun() {
  sw.HideEntitiesByName(sw.MainDoc, kTopBase, kBottomBase, QStringLiteral("Top отверстия"),
                        QStringLiteral("Bottom отверстия"), kPlane);
  sw.MainDoc->SetUserPreferenceToggle(196, false);
  sw.CreatePlateConfigurations(result, kUpperAssembly, kPlateDrawing, s.bActivePart);
  if (auto* rebuild = dynamic_cast<ISwModelDocConfigurations*>(sw.MainDoc)) rebuild->EditRebuild3();
  RemoveEmptyComponentsFolder(ffn);
  return true;
}
