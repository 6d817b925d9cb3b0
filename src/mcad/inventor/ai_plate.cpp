// The Inventor link's board part: the base extruded from the board outline with its plane frame,
// the Top element layers grown on planes above it in the base part, in shared parts (Copper,
// T_Elem) or in parts of their own, then the Bottom element layers hanging below it the same way
// (B_Elem for the shared Bottom part), the holes and their plating, and the composite board.

#include <QFileInfo>
#include <exception>
#include <vector>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/element_captions.h"
#include "mcad/holes_per_element.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "model/board_model.h"
#include "model/outline_crossing.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kBottomBase = QStringLiteral("Bottom основание");
const QString kTopBase = QStringLiteral("Top основание");
const QString kTopPads = QStringLiteral("Top КПК");
const QString kBottomPads = QStringLiteral("Bottom КПК");

IAiWorkPlane* XYPlane(IAiDocument* part) {
  IAiWorkPlane* plane = nullptr;
  IgnoreError([&] { plane = Must(Must(Must(part).ComponentDefinition()).WorkPlanes()).Item(3); });
  return plane;
}

}  // namespace

// One run of CreatePlate: the documents and planes it makes, its switches, and a method per step.
// A step that gives false ends the run with the main document as it stands.
class cls_AI::PlateRun {
 public:
  struct Switches {
    QString sTemplatePlate, sTemplateAsse;
    bool bCPCB, bCopperOneFile, bElemTopOneFile, bElemBotOneFile;
    double dTopClearance_mm, dBotClearance_mm;
    StatusLabel* lblStatus1;
    StatusLabel* lblStatus2;
    bool bCopyModels, bEmptyCompsPCB, bActivePlate, bNewAssemblyFollows;
  };

  PlateRun(cls_AI& ai, const ElementFlags& bElemExtr, const ElementColors& sArrColor,
           const Switches& s)
      : ai(ai),
        bElemExtr(bElemExtr),
        sArrColor(sArrColor),
        s(s),
        x(ai.Ctx()),
        b(x.board),
        part(ai.ElemDocs),
        basePlane(ai.ElemBasePlanes) {}

  IAiDocument* Build();

 private:
  // The element layers of one side. Names are the side's word with the layer's; features and
  // styles put two blanks between them, planes one. Every layer rises (Top) or hangs (Bottom)
  // from its part's board face by its own thickness.
  struct Side {
    QString word;
    int first;  // 0 for the Top, 1 for the Bottom: element = Top element + first
    long view;
    double sign;
    const PolygonArray& masks;
    const PolygonArray& pours;
    const EntityArray& wires;
    const PolygonArray& polys;
    const ComponentArray& cPads;
    const ComponentArray& vPads;
    const EntityArray& silk;
    const ComponentArray& comps;
    double clearance_mm;
    QString Text(const char* rest) const { return word + QString::fromUtf8(rest); }
    QString Base() const { return word + QStringLiteral(" основание"); }
  };

  // The element's thickness in centimetres.
  double ThicknessCm(int element) const { return x.Thickness(2, element); }
  bool Steps();
  void StartAfresh();
  bool MakeMainDocument();
  bool SaveMainDocument();
  bool MakeBasePlanes();
  bool GrowBase();
  bool MakeSharedParts();
  void ChooseElementParts();
  bool GrowBothSides();
  bool GrowSide(const Side& side);
  bool GrowMask(const Side& side);
  bool GrowPourWithClearances(const Side& side);
  bool GrowTracks(const Side& side);
  bool GrowPolygons(const Side& side);
  bool GrowPadsAndViaPads(const Side& side);
  bool GrowSilkscreen(const Side& side);
  void ChoosePlatingDocument();
  bool DrillBaseHoles();
  bool PlateHolesAndJoinCompositeBoard();
  IAiWorkPlane* MakeFullFrame(IAiDocument* doc);
  IAiDocument* NewElementPart(const QString& name);
  bool OwnPart(int i) const;
  bool HolesOfOwnPart(int i, const QString& plane, const Side& side, bool pads, bool vias,
                      bool tracks, bool pours, bool polys);

  cls_AI& ai;
  const ElementFlags& bElemExtr;
  const ElementColors& sArrColor;
  Switches s;
  const ExportContext& x;
  const BoardModel& b;
  // Kept for the monolith, which grows the components in the parts of elements 15 and 16.
  std::array<IAiDocument*, 17>& part;
  std::array<IAiWorkPlane*, 17>& basePlane;

  IAiDocument* mainDoc = nullptr;
  double barrel = 0;
  bool composite = false;
  IAiWorkPlane* baseTop = nullptr;
  IAiWorkPlane* baseBottom = nullptr;
  IAiDocument* copperPart = nullptr;
  IAiDocument* tElemPart = nullptr;
  IAiDocument* bElemPart = nullptr;
  IAiWorkPlane* copperTop = nullptr;
  IAiWorkPlane* copperBottom = nullptr;
  IAiWorkPlane* tElemTop = nullptr;
  IAiWorkPlane* bElemBottom = nullptr;
  IAiDocument* plating = nullptr;
};

IAiDocument* cls_AI::CreatePlate(const ElementFlags& bElemExtr, const ElementColors& sArrColor,
                                 const QString& sTemplatePlate, const QString& sTemplateAsse,
                                 bool bCPCB, bool bCopperOneFile, bool bElemTopOneFile,
                                 bool bElemBotOneFile, double dTopClearance_mm,
                                 double dBotClearance_mm, StatusLabel* lblStatus1,
                                 StatusLabel* lblStatus2, bool bCopyModels, bool bEmptyCompsPCB,
                                 bool bActivePlate) {
  PlateRun run(*this, bElemExtr, sArrColor,
               {sTemplatePlate, sTemplateAsse, bCPCB, bCopperOneFile, bElemTopOneFile,
                bElemBotOneFile, dTopClearance_mm, dBotClearance_mm, lblStatus1, lblStatus2,
                bCopyModels, bEmptyCompsPCB, bActivePlate, false});
  return run.Build();
}

std::optional<McadDocumentRef> cls_AI::CreatePlate(const PlateArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  PlateRun run(*this, a.bElemExtr, a.sArrColor,
               {a.sTemplatePlate, a.sTemplateAsse, a.bCPCB, a.bCopperOneFile, a.bElemTopOneFile,
                a.bElemBotOneFile, a.dTopClearance_mm, a.dBotClearance_mm, a.lblStatus1,
                a.lblStatus2, a.bCopyModels, a.bEmptyCompsPCB, false, a.bNewAssemblyFollows});
  IAiDocument* doc = run.Build();
  if (!doc) return std::nullopt;
  McadDocumentRef ref;
  IgnoreError([&] { ref.path = doc->FullFileName(); });
  return ref;
}

IAiDocument* cls_AI::PlateRun::Build() {
  const NotMadeReport report(ai);
  part.fill(nullptr);
  basePlane.fill(nullptr);
  try {
    StartAfresh();
    // Without a document there is nothing to save: said before any save dialog opens.
    if (!MakeMainDocument()) return nullptr;
    Steps();
    return mainDoc;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreatePlate"), e);
    return mainDoc;
  }
}

bool cls_AI::PlateRun::Steps() {
  if (!SaveMainDocument() || !MakeBasePlanes() || !GrowBase() || !MakeSharedParts()) return false;
  ChooseElementParts();
  if (!GrowBothSides()) return false;
  ChoosePlatingDocument();
  if (!DrillBaseHoles() || !PlateHolesAndJoinCompositeBoard()) return false;
  ai.SetViewOrientation(mainDoc, AiValue::kIsoTopRightView);
  return true;
}

void cls_AI::PlateRun::StartAfresh() {
  ShowStatus(s.lblStatus1, QStringLiteral("Создание печатной платы..."));
  barrel = HoleBarrelLength(x.elements.ElemThickness, bElemExtr, 0.1);
  s.bCopperOneFile = AnyCopperElement(bElemExtr, s.bCopperOneFile);
}

// The base part, and the assembly of the composite board when one is wanted.
bool cls_AI::PlateRun::MakeMainDocument() {
  part[0] = ai.NewPartDoc(s.sTemplatePlate, s.bActivePlate);
  composite = s.bCPCB || s.bCopperOneFile;
  mainDoc =
      composite ? (part[0] ? ai.NewAssemblyDoc(s.sTemplateAsse, QString()) : nullptr) : part[0];
  ai.oPlateDoc = mainDoc;
  if (!mainDoc) {
    x.Beep();
    MsgExclamation(QStringLiteral("Не могу создать основание печатной платы."));
    return false;
  }
  return true;
}

bool cls_AI::PlateRun::SaveMainDocument() {
  if (x.IsStopProcess()) return false;
  // The names of every file the job saves are freed before the main document is saved: a job
  // that cannot take them ends before anything is written or the folder loses what an earlier
  // assembly there uses.
  const QString saved = ai.SaveDocAs(mainDoc, s.lblStatus2, [this](const QString& file) {
    return ai.JobNamesFree(file, s.bNewAssemblyFollows, s.bCopyModels);
  });
  if (x.IsStopProcess()) return false;
  EmptyComponentsFolder(saved, Library().McadOutputFolder, Library().ComponentsPcbFolder,
                        QStringLiteral("*.iam"), QStringLiteral("*.ipt"), s.bCopyModels,
                        s.bEmptyCompsPCB, s.lblStatus1, s.lblStatus2);
  return !x.IsStopProcess();
}

// The plane frame of a part with both board faces and both pad planes; gives "Top основание".
IAiWorkPlane* cls_AI::PlateRun::MakeFullFrame(IAiDocument* doc) {
  IAiWorkPlane* xy = XYPlane(doc);
  IAiWorkPlane* bottom = ai.CreateOffsetPlane(xy, kBottomBase, 0);
  ai.CreateOffsetPlane(bottom, kBottomPads, -ThicknessCm(2));
  IAiWorkPlane* top = ai.CreateOffsetPlane(bottom, kTopBase, ThicknessCm(0));
  ai.CreateOffsetPlane(top, kTopPads, ThicknessCm(1));
  return top;
}

bool cls_AI::PlateRun::MakeBasePlanes() {
  ai.SetViewOrientation(part[0], AiValue::kFrontView);
  baseTop = MakeFullFrame(part[0]);
  basePlane[0] = baseTop;
  return !x.IsStopProcess();
}

bool cls_AI::PlateRun::GrowBase() {
  if (!bElemExtr[0]) return true;
  ShowStatus(s.lblStatus2, QStringLiteral("Выращивание основания печатной платы..."));
  IgnoreError([&] { part[0]->Activate(); });
  IAiWorkPlane* bottom = ai.CreateOffsetPlane(baseTop, kBottomBase, 0);
  const QString name = QStringLiteral("Основание печатной платы");
  IAiFeature* body =
      ai.DrawAndExtrude(b.BoardLAC, bottom, baseTop, name, sArrColor[0], name, s.lblStatus2,
                        AiValue::kJoinOperation, 0, IfNotGrown::KeepQuiet);
  if (x.IsStopProcess()) return false;
  if (!body) {
    x.Beep();
    MsgExclamation(QStringLiteral("Не могу выдавить основание печатной платы."));
    return false;
  }
  return true;
}

// A new part of the composite board for the body name; one Inventor does not make is named, as
// everything that would have grown in it is lost.
IAiDocument* cls_AI::PlateRun::NewElementPart(const QString& name) {
  IAiDocument* doc = ai.NewPartDoc(s.sTemplatePlate, false);
  if (!doc) ai.NotMade(QStringLiteral("Не могу создать деталь \"") + name + QLatin1Char('"'));
  return doc;
}

// The Copper part with the whole frame, the T_Elem part over the board, the B_Elem part below.
bool cls_AI::PlateRun::MakeSharedParts() {
  baseBottom = ai.CreateOffsetPlane(baseTop, kBottomBase, 0);
  if (s.bCopperOneFile) {
    copperPart = NewElementPart(x.ElementPartName(QStringLiteral("Copper")));
    copperTop = MakeFullFrame(copperPart);
    copperBottom = ai.CreateOffsetPlane(copperTop, kBottomBase, 0);
    if (x.IsStopProcess()) return false;
  }
  if (s.bElemTopOneFile) {
    tElemPart = NewElementPart(x.ElementPartName(QStringLiteral("T_Elem")));
    IAiWorkPlane* xy = XYPlane(tElemPart);
    tElemTop = ai.CreateOffsetPlane(xy, kTopBase, ThicknessCm(0));
    ai.CreateOffsetPlane(tElemTop, kTopPads, ThicknessCm(1));
    if (x.IsStopProcess()) return false;
  }
  if (s.bElemBotOneFile) {
    bElemPart = NewElementPart(x.ElementPartName(QStringLiteral("B_Elem")));
    IAiWorkPlane* xy = XYPlane(bElemPart);
    bElemBottom = ai.CreateOffsetPlane(xy, kBottomBase, 0);
    ai.CreateOffsetPlane(bElemBottom, kBottomPads, -ThicknessCm(2));
    if (x.IsStopProcess()) return false;
  }
  return true;
}

// Which part each chosen element grows in: odd elements on the Top faces of their parts, even
// ones on the Bottom faces.
void cls_AI::PlateRun::ChooseElementParts() {
  for (int i = 1; i <= 16; ++i) {
    if (!bElemExtr[size_t(i)]) continue;
    const bool top = i % 2 == 1;
    if (copperPart && i <= 10) {
      part[i] = copperPart;
      basePlane[i] = top ? copperTop : copperBottom;
    } else if (x.settings.ElemExtrudePlace[size_t(i)] == QLatin1String("0")) {
      part[i] = part[0];
      basePlane[i] = top ? baseTop : baseBottom;
    } else if (i <= 14 && (top ? tElemPart : bElemPart)) {
      part[i] = top ? tElemPart : bElemPart;
      basePlane[i] = top ? tElemTop : bElemBottom;
    } else {
      part[i] = NewElementPart(x.elements.ElemBodyName[size_t(i)]);
      IAiWorkPlane* xy = XYPlane(part[i]);
      basePlane[i] = top ? ai.CreateOffsetPlane(xy, kTopBase, ThicknessCm(0))
                         : ai.CreateOffsetPlane(xy, kBottomBase, 0);
    }
  }
}

bool cls_AI::PlateRun::OwnPart(int i) const {
  return part[size_t(i)] && part[size_t(i)] != part[0] && part[size_t(i)] != tElemPart &&
         part[size_t(i)] != bElemPart && part[size_t(i)] != copperPart;
}

// The holes of an element in a part of its own, right after its features.
bool cls_AI::PlateRun::HolesOfOwnPart(int i, const QString& plane, const Side& side, bool pads,
                                      bool vias, bool tracks, bool pours, bool polys) {
  if (!OwnPart(i)) return true;
  ai.CreateHoles(part[size_t(i)], bElemExtr, sArrColor, plane, side.Base(), s.lblStatus2, pads,
                 vias, tracks, pours, polys, false);
  return !x.IsStopProcess();
}

bool cls_AI::PlateRun::GrowBothSides() {
  return GrowSide({QStringLiteral("Top"), 0, AiValue::kFrontView, 1, b.MasksTop, b.PoursTop,
                   b.WiresTop, b.PolysTop, b.CPadsTop, b.VPadsTop, b.SilkTop, b.CompsTop,
                   s.dTopClearance_mm}) &&
         GrowSide({QStringLiteral("Bottom"), 1, AiValue::kBackView, -1, b.MasksBot, b.PoursBot,
                   b.WiresBot, b.PolysBot, b.CPadsBot, b.VPadsBot, b.SilkBot, b.CompsBot,
                   s.dBotClearance_mm});
}

bool cls_AI::PlateRun::GrowSide(const Side& side) {
  return GrowMask(side) && GrowPourWithClearances(side) && GrowTracks(side) && GrowPolygons(side) &&
         GrowPadsAndViaPads(side) && GrowSilkscreen(side);
}

// The mask body over the board and its windows.
bool cls_AI::PlateRun::GrowMask(const Side& side) {
  const int mask = 11 + side.first;
  if (!bElemExtr[size_t(mask)]) return true;
  ShowStatus(s.lblStatus2, side.Text(" маска..."));
  ai.SetViewOrientation(part[mask], side.view);
  IAiWorkPlane* maskPlane =
      ai.CreateOffsetPlane(basePlane[mask], side.Text(" маски"), side.sign * ThicknessCm(mask));
  const QString name = side.Text("  маска");
  IAiFeature* body =
      ai.DrawAndExtrude(b.BoardLAC, basePlane[mask], maskPlane, name, sArrColor[size_t(mask)], name,
                        s.lblStatus2, AiValue::kJoinOperation, 0, IfNotGrown::KeepQuiet);
  if (x.IsStopProcess()) return false;
  if (!body) {
    x.Beep();
    MsgExclamation(QStringLiteral("Не могу выдавить ") + side.word + QStringLiteral(" маску."));
    return true;
  }
  IAiWorkPlane* none = nullptr;
  ai.CreatePolygons(side.masks, basePlane[mask], side.Text(" маски"), side.Text("  окно"),
                    sArrColor[0], AiValue::kCutOperation, s.lblStatus2, none, 0);
  return !x.IsStopProcess();
}

bool cls_AI::PlateRun::GrowPourWithClearances(const Side& side) {
  const int pour = 7 + side.first;
  if (!bElemExtr[size_t(pour)]) return true;
  ShowStatus(s.lblStatus2, side.Text(" заливка..."));
  ai.SetViewOrientation(part[pour], side.view);
  IAiWorkPlane* pourPlane = nullptr;
  ai.CreatePolygons(side.pours, basePlane[pour], side.Text(" заливки"), side.Text("  заливка"),
                    sArrColor[size_t(pour)], AiValue::kJoinOperation, s.lblStatus2, pourPlane, 0);
  if (x.IsStopProcess()) return false;
  if (!HolesOfOwnPart(pour, side.Text(" заливки"), side, false, false, false, true, false))
    return false;
  if (!(side.clearance_mm > 0)) return true;
  const int cPads = 1 + side.first, vPads = 3 + side.first, wires = 5 + side.first,
            polys = 9 + side.first;
  ai.CutClearances(side.cPads, side.vPads, side.wires, side.polys, bElemExtr[size_t(cPads)],
                   bElemExtr[size_t(vPads)], bElemExtr[size_t(wires)], bElemExtr[size_t(polys)],
                   basePlane[pour], pourPlane, sArrColor[0],
                   {side.Text(" вырезы для КПК..."), side.Text(" вырезы для КППО..."),
                    side.Text(" вырезы для проводников..."), side.Text(" вырезы в полигонах...")},
                   {side.Text("  вырезы для КПК"), side.Text("  вырезы для КППО"),
                    side.Text("  вырезы для проводников"), side.Text("  вырезы в полигонах")},
                   side.clearance_mm, s.lblStatus2);
  return !x.IsStopProcess();
}

bool cls_AI::PlateRun::GrowTracks(const Side& side) {
  const int wires = 5 + side.first;
  if (!bElemExtr[size_t(wires)]) return true;
  ShowStatus(s.lblStatus2, side.Text(" проводники..."));
  IAiWorkPlane* none = nullptr;
  ai.ExtrudeEntities(side.wires, basePlane[wires], side.Text(" проводники"),
                     side.Text("  проводники"), sArrColor[size_t(wires)], QStringLiteral("0"), {},
                     s.lblStatus2, none, 0);
  if (x.IsStopProcess()) return false;
  return HolesOfOwnPart(wires, side.Text(" проводники"), side, false, false, true, false, false);
}

bool cls_AI::PlateRun::GrowPolygons(const Side& side) {
  const int polys = 9 + side.first;
  if (!bElemExtr[size_t(polys)]) return true;
  ShowStatus(s.lblStatus2, side.Text(" полигоны..."));
  IAiWorkPlane* none = nullptr;
  ai.CreatePolygons(side.polys, basePlane[polys], side.Text(" полигоны"), side.Text("  полигон"),
                    sArrColor[size_t(polys)], AiValue::kJoinOperation, s.lblStatus2, none, 0);
  if (x.IsStopProcess()) return false;
  return HolesOfOwnPart(polys, side.Text(" полигоны"), side, false, false, false, false, true);
}

// Component pads and via pads, each on its layer plane; the blind via holes go into the via
// pads, whatever part holds them.
bool cls_AI::PlateRun::GrowPadsAndViaPads(const Side& side) {
  struct Pads {
    int element;
    const ComponentArray& items;
    const char* word;
    bool pads, vias;
  };
  for (const Pads& p : {Pads{1 + side.first, side.cPads, "КПК", true, false},
                        Pads{3 + side.first, side.vPads, "КППО", false, true}}) {
    const size_t i = size_t(p.element);
    if (!bElemExtr[i]) continue;
    const QString word = QString::fromUtf8(p.word);
    const QString planeName = side.word + QLatin1Char(' ') + word;
    ShowStatus(s.lblStatus2, planeName + QStringLiteral("..."));
    IAiWorkPlane* plane =
        ai.CreateOffsetPlane(basePlane[i], planeName, side.sign * ThicknessCm(p.element));
    ai.CreateSimpleFeatures(p.items, basePlane[i], side.word + QStringLiteral("  ") + word,
                            sArrColor[i], QStringLiteral("0"), s.lblStatus2, plane, QString(), 0);
    if (x.IsStopProcess()) return false;
    if (!HolesOfOwnPart(p.element, planeName, side, p.pads, p.vias, false, false, false))
      return false;
    if (p.vias && bElemExtr[18]) {
      ai.CreateHoles(part[i], bElemExtr, sArrColor, planeName, side.Base(), s.lblStatus2, false,
                     true, false, false, false, true);
      if (x.IsStopProcess()) return false;
    }
  }
  return true;
}

// Silkscreen with the components' outlines.
bool cls_AI::PlateRun::GrowSilkscreen(const Side& side) {
  const int silk = 13 + side.first;
  if (!bElemExtr[size_t(silk)]) return true;
  ShowStatus(s.lblStatus2, side.Text(" маркировка..."));
  IAiWorkPlane* none = nullptr;
  ai.ExtrudeEntities(side.silk, basePlane[silk], side.Text(" маркировки"),
                     side.Text("  маркировка"), sArrColor[size_t(silk)], QStringLiteral("0"),
                     side.comps, s.lblStatus2, none, 0);
  return !x.IsStopProcess();
}

void cls_AI::PlateRun::ChoosePlatingDocument() {
  if (!(barrel > 0)) return;
  if (!composite) {
    plating = part[0];
  } else if (!copperPart) {
    plating = NewElementPart(x.ElementPartName(QStringLiteral("Holes_Metall")));
    IAiWorkPlane* xy = XYPlane(plating);
    IAiWorkPlane* bottom = ai.CreateOffsetPlane(xy, kBottomPads, -ThicknessCm(2));
    ai.CreateOffsetPlane(bottom, kTopPads, barrel);
  } else {
    plating = copperPart;
  }
}

// Every checked hole through the whole board.
bool cls_AI::PlateRun::DrillBaseHoles() {
  ShowStatus(s.lblStatus1, QStringLiteral("Создание печатной платы..."));
  if (!bElemExtr[0]) return true;
  ai.CreateHoles(part[0], bElemExtr, sArrColor, kTopPads, kBottomPads, s.lblStatus2, false, false,
                 false, false, false, false);
  return !x.IsStopProcess();
}

bool cls_AI::PlateRun::PlateHolesAndJoinCompositeBoard() {
  if (!composite) {
    if (plating) ai.CreateHolesMetall(plating, kTopPads, kBottomPads, sArrColor, s.lblStatus2);
    return true;
  }
  ShowStatus(s.lblStatus2, QStringLiteral("Создание составной платы..."));
  if (copperPart) {
    ai.CreateHoles(copperPart, bElemExtr, sArrColor, kTopPads, kBottomPads, s.lblStatus2, true,
                   true, true, true, true, false);
    if (x.IsStopProcess()) return false;
  } else {
    if (tElemPart) {
      ai.CreateHoles(tElemPart, bElemExtr, sArrColor, kTopPads, kTopBase, s.lblStatus2, true, true,
                     true, true, true, false);
      if (x.IsStopProcess()) return false;
    }
    if (bElemPart) {
      ai.CreateHoles(bElemPart, bElemExtr, sArrColor, kBottomPads, kBottomBase, s.lblStatus2, true,
                     true, true, true, true, false);
      if (x.IsStopProcess()) return false;
    }
  }
  if (plating) ai.CreateHolesMetall(plating, kTopPads, kBottomPads, sArrColor, s.lblStatus2);
  ai.SetViewOrientation(mainDoc, AiValue::kIsoTopRightView);
  mainDoc = ai.CreateCPCB(Library().ComponentsPcbFolder, mainDoc, part, tElemPart, bElemPart,
                          copperPart, plating, s.lblStatus2);
  ai.oPlateDoc = mainDoc;
  return true;
}

void cls_AI::CreatePolygons(const PolygonArray& polygons, IAiWorkPlane*& basePlane,
                            const QString& planeName, const QString& featureName,
                            const QString& colour, long operation, StatusLabel* label,
                            IAiWorkPlane*& toPlane, double clearance_mm) {
  try {
    long view = AiValue::kFrontView, direction = AiValue::kPositiveExtent;
    double sign = 1;
    ExtentForElement(featureName, view, direction, sign);
    IAiDocument* doc = Must(Must(basePlane).Parent()).Document();
    SetViewOrientation(doc, view);
    QString name = featureName;
    name.replace(QStringLiteral("полигоны"), QStringLiteral("полигон"), Qt::CaseInsensitive);
    name.replace(QStringLiteral("заливки"), QStringLiteral("заливка"), Qt::CaseInsensitive);
    if (!toPlane)
      toPlane = CreateOffsetPlane(
          basePlane, planeName, LayerValueByName(Ctx().elements.ElemThickness, name) * sign * 0.1);
    int cutOuts = 0;
    const int last = UBoundPolys(polygons);
    for (int n = 0; n <= last; ++n) {
      if (Ctx().IsStopProcessInLoop()) return;
      EntityArray outline;
      if (!PolygonIntersectsPour(Ctx().board, polygons[size_t(n)].get(), outline, clearance_mm))
        continue;
      QString bodyName;
      long bodyOperation = operation;
      if (polygons[size_t(n)]->IsCoutout) {
        ++cutOuts;
        bodyName = name + QStringLiteral(" вырез ") + QString::number(cutOuts);
        bodyOperation = AiValue::kCutOperation;
      } else {
        bodyName = name + QLatin1Char(' ') + QString::number(n + 1);
        if (polygons[size_t(n)]->LineWidth > 0) {
          bodyName += QStringLiteral(" линия");
          CreateSlotsByPiece(outline, basePlane, toPlane, bodyName, colour, featureName, {}, label,
                             clearance_mm);
        }
      }
      // A pour whose outline touches itself at a vertex is grown as the loops it is made of.
      const std::vector<EntityArray> loops = LoopsOfTouchingContour(outline);
      for (size_t k = 0; k < loops.size(); ++k) {
        DrawAndExtrude(loops[k], basePlane, toPlane, LoopFeatureName(bodyName, k), colour,
                       featureName, label, bodyOperation, clearance_mm);
        if (Ctx().IsStopProcess()) return;
      }
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreatePolygons"), e);
  }
}

void cls_AI::CutClearances(const ComponentArray& padItems, const ComponentArray& viaItems,
                           const EntityArray& tracks, const PolygonArray& polygons, bool bPads,
                           bool bVias, bool bTracks, bool bPolygons, IAiWorkPlane*& basePlane,
                           IAiWorkPlane*& toPlane, const QString& colour,
                           const std::array<QString, 4>& texts, const std::array<QString, 4>& names,
                           double clearance_mm, StatusLabel* label) {
  if (bPads) {
    ShowStatus(label, texts[0]);
    CreateSimpleFeatures(padItems, basePlane, names[0], colour, QStringLiteral("1"), label, toPlane,
                         QString(), clearance_mm);
    if (Ctx().IsStopProcess()) return;
  }
  if (bVias) {
    ShowStatus(label, texts[1]);
    CreateSimpleFeatures(viaItems, basePlane, names[1], colour, QStringLiteral("1"), label, toPlane,
                         QString(), clearance_mm);
    if (Ctx().IsStopProcess()) return;
  }
  if (bTracks) {
    ShowStatus(label, texts[2]);
    ExtrudeEntities(tracks, basePlane, QString(), names[2], colour, QStringLiteral("1"), {}, label,
                    toPlane, clearance_mm);
    if (Ctx().IsStopProcess()) return;
  }
  if (bPolygons) {
    ShowStatus(label, texts[3]);
    CreatePolygons(polygons, basePlane, QString(), names[3], colour, AiValue::kCutOperation, label,
                   toPlane, clearance_mm);
    Ctx().IsStopProcess();
  }
}
