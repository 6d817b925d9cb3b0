// The CATIA link's connection and board part: CATIA attached or started; the board built as one
// part (or as parts for a composite board) with the planes of the substrate's faces, each chosen
// element grown in order on its side, the holes drilled and plated; the monolith with the
// component bodies grown on top.
//
// The bottom side mirrors the top: after the seven top steps the same steps run for elements 12,
// 8, 6, 10, 2, 4 and 14 with the bottom arrays, thicknesses and colours, camera 7 and orientation
// 1, their planes below "Bottom основание" of their part; their names are the top ones with
// "Bottom". A part of its own of a bottom element (and the bottom-elements part) has
// "Bottom основание" on its XY plane.

#include <exception>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/element_captions.h"
#include "mcad/holes_per_element.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

// One element step of the board part: which element, on which side, with which arrays.
struct ElementStep {
  int element;
  bool top;
};

// The order of the steps: the seven top elements, then their bottom counterparts.
const ElementStep kSteps[] = {{11, true},  {7, true},  {5, true},   {9, true},  {1, true},
                              {3, true},   {13, true}, {12, false}, {8, false}, {6, false},
                              {10, false}, {2, false}, {4, false},  {14, false}};

}  // namespace

bool cls_CA::IsCAOpen(StatusSink* pnStatus) {
  if (Ctx().IsStopProcess()) return false;
  SketchAxes = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  ShowLoadProgress(pnStatus, QStringLiteral("Подключение к CATIA..."));
  CatiaApp = nullptr;
  ICaApplicationClass* cls = CatiaClass();
  if (cls) IgnoreError([&] { CatiaApp = cls->GetObject(); });
  if (!CatiaApp) {
    if (cls) IgnoreError([&] { CatiaApp = cls->CreateObject(); });
    if (Ctx().IsStopProcess()) return false;
  }
  if (CatiaApp) {
    IgnoreError([&] { CatiaApp->SetVisible(true); });
    if (pnStatus) pnStatus->SetText(QString());
    return true;
  }
  if (pnStatus) pnStatus->SetText(QString());
  MsgExclamation(QStringLiteral("Не удалось подключиться к CATIA."));
  return false;
}

ICaPartDocument* cls_CA::ElemPart(int i) const {
  return i >= 0 && i < int(ElemDocs.size()) ? dynamic_cast<ICaPartDocument*>(ElemDocs[size_t(i)])
                                            : nullptr;
}

void cls_CA::CreateMonolith(const MonolithArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  try {
    const ElementSwitches& on = a.bElemExtr;
    ICaDocument* d =
        CreatePlate(on, a.sArrColor, a.sTemplatePlate, a.sTemplateAsse, a.bCPCB, a.bCopperOneFile,
                    a.bElemTopOneFile, a.bElemBotOneFile, a.lblStatus1, a.lblStatus2, false, false);
    if (Ctx().IsStopProcess()) return;
    for (const int element : {Elem::CompsTop, Elem::CompsBot}) {
      if (!on[size_t(element)]) continue;
      const bool top = element == Elem::CompsTop;
      ICaPartDocument* doc = ElemPart(element);
      if (!doc) continue;
      ShowStatus(a.lblStatus1, QStringLiteral("Выращивание компонентов..."));
      ShowStatus(a.lblStatus2,
                 top ? QStringLiteral("Top компонент") : QStringLiteral("Bottom компонент"));
      doc->Activate();
      SetStandardView(top ? 6 : 7);
      ICaObject* base = ElemBasePlanes[size_t(element)];
      ICaObject* padPlane = CreateOffsetPlane(
          doc, base, top ? QStringLiteral("Top КПК") : QStringLiteral("Bottom КПК"),
          top ? Ctx().ThicknessMm(Elem::PadsTop) : -Ctx().ThicknessMm(Elem::PadsBot));
      CreateSimpleFeatures(
          top ? Ctx().board.CompsTop : Ctx().board.CompsBot, doc, base,
          top ? QStringLiteral("Top  компоненты") : QStringLiteral("Bottom  компоненты"),
          a.sArrColor[size_t(element)], QStringLiteral("0"), a.lblStatus2, padPlane,
          Ctx().settings.ComponentsPlaceOn, 0);
      if (Ctx().IsStopProcess()) return;
    }
    ShowStatus(a.lblStatus2, QString());
    if (d) d->Activate();
    SetStandardView(1);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateMonolith"), e);
  }
}

// One run of CreatePlate: the documents and planes it makes, its switches, and a method per step.
// A step that gives false ends the run with the board document kept after the save.
class cls_CA::PlateRun {
 public:
  struct Switches {
    QString sTemplatePlate, sTemplateAsse;
    bool bCPCB, bCopperOneFile, bElemTopOneFile, bElemBotOneFile;
    StatusLabel* lblStatus1;
    StatusLabel* lblStatus2;
    bool bCopyModels, bEmptyCompsPCB, bNewAssemblyFollows;
  };

  PlateRun(cls_CA& ca, const ElementSwitches& bElemExtr,
           const std::array<QString, kElementCount>& sArrColor, const Switches& s)
      : ca(ca), x(ca.Ctx()), bElemExtr(bElemExtr), sArrColor(sArrColor), s(s) {}

  ICaDocument* Build();

 private:
  bool Steps();
  void StartAfresh();
  bool MakeBoardDocuments();
  bool SaveBoardDocument();
  bool MakeBoardPlanes();
  bool GrowSubstrate();
  void NewPart(ICaPartDocument*& doc);
  bool MakeSharedParts();
  bool ChooseElementDocuments();
  bool GrowElements();
  void ChoosePlatingDocument();
  bool DrillBoardHoles();
  bool PlateHolesAndJoinCompositeBoard();
  void ShowFinishedBoard();

  cls_CA& ca;
  const ExportContext& x;
  const ElementSwitches& bElemExtr;
  const std::array<QString, kElementCount>& sArrColor;
  Switches s;

  ICaDocument* result = nullptr;
  double barrel = 0;
  bool copperFlag = false;
  bool simple = true;
  QString file;
  ICaPartDocument* board = nullptr;
  ICaPartDocument* copper = nullptr;
  ICaPartDocument* tElem = nullptr;
  ICaPartDocument* bElem = nullptr;
  ICaPartDocument* plating = nullptr;
  ICaObject* bottomBase = nullptr;
  ICaObject* topBase = nullptr;
  ICaObject* copperTop = nullptr;
  ICaObject* copperBottom = nullptr;
  // The elements grown in a shared document (the board, copper or side part): no holes of
  // their own.
  std::array<bool, 17> shared{};
};

ICaDocument* cls_CA::CreatePlate(const ElementSwitches& bElemExtr,
                                 const std::array<QString, kElementCount>& sArrColor,
                                 const QString& sTemplatePlate, const QString& sTemplateAsse,
                                 bool bCPCB, bool bCopperOneFile, bool bElemTopOneFile,
                                 bool bElemBotOneFile, StatusLabel* lblStatus1,
                                 StatusLabel* lblStatus2, bool bCopyModels, bool bEmptyCompsPCB) {
  PlateRun run(*this, bElemExtr, sArrColor,
               {sTemplatePlate, sTemplateAsse, bCPCB, bCopperOneFile, bElemTopOneFile,
                bElemBotOneFile, lblStatus1, lblStatus2, bCopyModels, bEmptyCompsPCB, false});
  return run.Build();
}

std::optional<McadDocumentRef> cls_CA::CreatePlate(const PlateArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  PlateRun run(*this, a.bElemExtr, a.sArrColor,
               {a.sTemplatePlate, a.sTemplateAsse, a.bCPCB, a.bCopperOneFile, a.bElemTopOneFile,
                a.bElemBotOneFile, a.lblStatus1, a.lblStatus2, a.bCopyModels, a.bEmptyCompsPCB,
                a.bNewAssemblyFollows});
  ICaDocument* doc = run.Build();
  if (!doc) return std::nullopt;
  QString path;
  IgnoreError([&] { path = doc->FullName(); });
  return McadDocumentRef{path};
}

ICaDocument* cls_CA::PlateRun::Build() {
  try {
    StartAfresh();
    Steps();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreatePlate"), e);
  }
  return result;
}

bool cls_CA::PlateRun::Steps() {
  if (!MakeBoardDocuments() || !SaveBoardDocument() || !MakeBoardPlanes() || !GrowSubstrate() ||
      !MakeSharedParts() || !ChooseElementDocuments() || !GrowElements())
    return false;
  ChoosePlatingDocument();
  if (!DrillBoardHoles() || !PlateHolesAndJoinCompositeBoard()) return false;
  ShowFinishedBoard();
  return true;
}

void cls_CA::PlateRun::StartAfresh() {
  ca.ElemDocs.fill(nullptr);
  ca.ElemBasePlanes.fill(nullptr);
  ShowStatus(s.lblStatus1, QStringLiteral("Создание печатной платы..."));
  barrel = HoleBarrelLength(x.elements.ElemThickness, bElemExtr, 1);
  copperFlag = AnyCopperElement(bElemExtr, s.bCopperOneFile);
}

// The board part, and the product of a composite board. Without a board document there is
// nothing to save: said before any save dialog.
bool cls_CA::PlateRun::MakeBoardDocuments() {
  board = ca.NewPartDoc(s.sTemplatePlate);
  ca.ElemDocs[0] = board;
  simple = !s.bCPCB && !copperFlag;
  ca.BoardDoc = simple ? static_cast<ICaDocument*>(board)
                       : static_cast<ICaDocument*>(ca.NewProductDoc(s.sTemplateAsse));
  if (x.IsStopProcess()) return false;
  if (!ca.BoardDoc || !board) {
    x.Beep();
    MsgExclamation(QStringLiteral("Не могу создать основание печатной платы."));
    return false;
  }
  return true;
}

bool cls_CA::PlateRun::SaveBoardDocument() {
  // A job whose names (the board document's, its element parts', and for a new assembly the
  // product's and its models') stay held by documents CATIA has open ends the run before
  // anything is written: neither the board document under the name the user gave nor the folder
  // that loses what an earlier product there uses.
  const auto namesFree = [&](const QString& picked) {
    return ca.JobNamesFree(picked, s.bNewAssemblyFollows, s.bCopyModels);
  };
  file = ca.SaveDocAs(ca.BoardDoc, s.lblStatus2, namesFree);
  if (x.IsStopProcess() || file.isEmpty()) return false;
  EmptyComponentsFolder(file, Library().McadOutputFolder, Library().ComponentsPcbFolder,
                        QStringLiteral("*.CATProduct"), QStringLiteral("*.CATPart"), s.bCopyModels,
                        s.bEmptyCompsPCB, s.lblStatus1, s.lblStatus2);
  result = ca.BoardDoc;
  return true;
}

// The board part's faces.
bool cls_CA::PlateRun::MakeBoardPlanes() {
  board->Activate();
  ca.SetStandardView(6);
  ICaObject* none = nullptr;
  bottomBase = ca.CreateOffsetPlane(board, none, QStringLiteral("Bottom основание"), 0);
  topBase = ca.CreateOffsetPlane(board, bottomBase, QStringLiteral("Top основание"),
                                 x.ThicknessMm(Elem::Board));
  ca.CreateOffsetPlane(board, topBase, QStringLiteral("Top КПК"), x.ThicknessMm(Elem::PadsTop));
  ca.CreateOffsetPlane(board, bottomBase, QStringLiteral("Bottom КПК"),
                       -x.ThicknessMm(Elem::PadsBot));
  if (x.IsStopProcess()) return false;
  ca.ElemBasePlanes[0] = bottomBase;
  return true;
}

bool cls_CA::PlateRun::GrowSubstrate() {
  if (!bElemExtr[Elem::Board]) return true;
  ShowStatus(s.lblStatus2, QStringLiteral("Выращивание основания печатной платы..."));
  ICaObject* base = bottomBase;
  ICaObject* height = topBase;
  ICaPrism* substrate = ca.ExtrudeOutline(x.board.BoardLAC, board, base, height,
                                          QStringLiteral("Основание печатной платы"),
                                          sArrColor[Elem::Board], s.lblStatus2, true, 0);
  if (x.IsStopProcess()) return false;
  if (!substrate) {
    x.Beep();
    MsgExclamation(QStringLiteral("Не могу выдавить основание печатной платы."));
    return false;
  }
  return true;
}

void cls_CA::PlateRun::NewPart(ICaPartDocument*& doc) {
  doc = ca.NewPartDoc(s.sTemplatePlate);
  if (!doc) throw AutomationError("Object variable not set");
  doc->Activate();
}

// Shared parts: all copper, the top elements, the bottom elements.
bool cls_CA::PlateRun::MakeSharedParts() {
  if (copperFlag) {
    NewPart(copper);
    ICaObject* b = nullptr;
    copperBottom = ca.CreateOffsetPlane(copper, b, QStringLiteral("Bottom основание"), 0);
    ca.CreateOffsetPlane(copper, copperBottom, QStringLiteral("Bottom КПК"),
                         -x.ThicknessMm(Elem::PadsBot));
    copperTop = ca.CreateOffsetPlane(copper, copperBottom, QStringLiteral("Top основание"),
                                     x.ThicknessMm(Elem::Board));
    ca.CreateOffsetPlane(copper, copperTop, QStringLiteral("Top КПК"),
                         x.ThicknessMm(Elem::PadsTop));
    if (x.IsStopProcess()) return false;
  }
  if (s.bElemTopOneFile) {
    NewPart(tElem);
    ICaObject* b = nullptr;
    ICaObject* t =
        ca.CreateOffsetPlane(tElem, b, QStringLiteral("Top основание"), x.ThicknessMm(Elem::Board));
    ca.CreateOffsetPlane(tElem, t, QStringLiteral("Top КПК"), x.ThicknessMm(Elem::PadsTop));
    if (x.IsStopProcess()) return false;
  }
  if (s.bElemBotOneFile) {
    NewPart(bElem);
    ICaObject* b = nullptr;
    ICaObject* t = ca.CreateOffsetPlane(bElem, b, QStringLiteral("Bottom основание"), 0);
    ca.CreateOffsetPlane(bElem, t, QStringLiteral("Bottom КПК"), -x.ThicknessMm(Elem::PadsBot));
    if (x.IsStopProcess()) return false;
  }
  return true;
}

// The document and base plane of each chosen element.
bool cls_CA::PlateRun::ChooseElementDocuments() {
  for (int i = 1; i <= 16; ++i) {
    if (!bElemExtr[size_t(i)]) continue;
    const bool top = IsOdd(i);
    const QString baseName =
        top ? QStringLiteral("Top основание") : QStringLiteral("Bottom основание");
    if (copperFlag && i <= 10) {
      ca.ElemDocs[size_t(i)] = copper;
      ca.ElemBasePlanes[size_t(i)] = top ? copperTop : copperBottom;
      shared[size_t(i)] = true;
    } else if (x.settings.ElemExtrudePlace[size_t(i)] == QStringLiteral("0")) {
      ca.ElemDocs[size_t(i)] = board;
      ca.ElemBasePlanes[size_t(i)] = top ? topBase : bottomBase;
      shared[size_t(i)] = true;
    } else if (i <= 14 && (top ? s.bElemTopOneFile : s.bElemBotOneFile)) {
      ICaPartDocument* doc = top ? tElem : bElem;
      ICaObject* b = nullptr;
      ca.ElemDocs[size_t(i)] = doc;
      ca.ElemBasePlanes[size_t(i)] =
          ca.CreateOffsetPlane(doc, b, baseName, top ? x.ThicknessMm(Elem::Board) : 0);
      shared[size_t(i)] = true;
    } else {
      ICaPartDocument* doc = nullptr;
      NewPart(doc);
      ICaObject* b = nullptr;
      ca.ElemDocs[size_t(i)] = doc;
      ca.ElemBasePlanes[size_t(i)] =
          ca.CreateOffsetPlane(doc, b, baseName, top ? x.ThicknessMm(Elem::Board) : 0);
    }
    if (x.IsStopProcess()) return false;
  }
  return true;
}

bool cls_CA::PlateRun::GrowElements() {
  for (const ElementStep& step : kSteps) {
    if (!bElemExtr[size_t(step.element)]) continue;
    ca.GrowElement(step.element, bElemExtr, sArrColor, !shared[size_t(step.element)], s.lblStatus2);
    if (x.IsStopProcess()) return false;
  }
  return true;
}

// The document that gets the plating.
void cls_CA::PlateRun::ChoosePlatingDocument() {
  if (!(barrel > 0)) return;
  if (simple) {
    plating = board;
  } else if (copper) {
    plating = copper;
  } else {
    NewPart(plating);
    ICaObject* b = nullptr;
    ICaObject* p = ca.CreateOffsetPlane(plating, b, QStringLiteral("Bottom КПК"),
                                        -x.ThicknessMm(Elem::PadsBot));
    ca.CreateOffsetPlane(plating, p, QStringLiteral("Top КПК"), barrel);
  }
}

// Every checked hole through the board part from the top pad face to the bottom one.
bool cls_CA::PlateRun::DrillBoardHoles() {
  ShowStatus(s.lblStatus1, QStringLiteral("Создание печатной платы..."));
  if (!bElemExtr[Elem::Board]) return true;
  ca.CreateHoles(board, bElemExtr, sArrColor, QStringLiteral("Top КПК"),
                 QStringLiteral("Bottom КПК"), s.lblStatus2, false, false, false, false, false,
                 false);
  return !x.IsStopProcess();
}

bool cls_CA::PlateRun::PlateHolesAndJoinCompositeBoard() {
  const QString kTopPads = QStringLiteral("Top КПК");
  const QString kBottomPads = QStringLiteral("Bottom КПК");
  if (simple) {
    if (plating) ca.MetallizeHoles(plating, kTopPads, kBottomPads, sArrColor, s.lblStatus2);
    return true;
  }
  ShowStatus(s.lblStatus2, QStringLiteral("Создание составной платы..."));
  if (copper) {
    ca.CreateHoles(copper, bElemExtr, sArrColor, kTopPads, kBottomPads, s.lblStatus2, true, true,
                   true, true, true, false);
    if (x.IsStopProcess()) return false;
  } else {
    if (tElem) {
      ca.CreateHoles(tElem, bElemExtr, sArrColor, kTopPads, QStringLiteral("Top основание"),
                     s.lblStatus2, true, true, true, true, true, false);
      if (x.IsStopProcess()) return false;
    }
    if (bElem) {
      ca.CreateHoles(bElem, bElemExtr, sArrColor, kBottomPads, QStringLiteral("Bottom основание"),
                     s.lblStatus2, true, true, true, true, true, false);
      if (x.IsStopProcess()) return false;
    }
  }
  if (plating) ca.MetallizeHoles(plating, kTopPads, kBottomPads, sArrColor, s.lblStatus2);
  ca.BoardDoc = ca.CreateCPCB(Library().ComponentsPcbFolder, ca.BoardDoc, tElem, bElem, copper,
                              plating, s.lblStatus2);
  return !x.IsStopProcess();
}

void cls_CA::PlateRun::ShowFinishedBoard() {
  ca.SetStandardView(1);
  RemoveEmptyComponentsFolder(file);
}

void cls_CA::GrowElement(int i, const ElementSwitches& bElemExtr,
                         const std::array<QString, kElementCount>& sArrColor, bool bOwnDoc,
                         StatusLabel* lblStatus) {
  ICaPartDocument* doc = ElemPart(i);
  if (!doc) return;
  const bool top = IsOdd(i);
  const QString side = top ? QStringLiteral("Top") : QStringLiteral("Bottom");
  const int nSide = top ? 0 : 1;
  const double dir = top ? 1 : -1;
  const QString baseName = side + QStringLiteral(" основание");
  ICaObject* base = ElemBasePlanes[size_t(i)];
  const QString& color = sArrColor[size_t(i)];
  const BoardModel& b = Ctx().board;
  doc->Activate();
  SetStandardView(top ? 6 : 7);
  // The holes of an element in a part of its own, right after its features.
  auto ownHoles = [&](const QString& plane, bool pads, bool vias, bool wires, bool pours,
                      bool polys) {
    if (!bOwnDoc) return;
    CreateHoles(doc, bElemExtr, sArrColor, plane, baseName, lblStatus, pads, vias, wires, pours,
                polys, false);
  };
  switch (i) {
    case Elem::MasksTop:
    case Elem::MasksBot: {
      ShowStatus(lblStatus, side + QStringLiteral(" маска..."));
      const QString planeName = side + QStringLiteral(" маски");
      ICaObject* maskPlane = CreateOffsetPlane(doc, base, planeName, Ctx().ThicknessMm(i) * dir);
      ICaObject* slabBase = base;
      ICaPrism* slab = ExtrudeOutline(b.BoardLAC, doc, slabBase, maskPlane,
                                      side + QStringLiteral("  маска"), color, lblStatus, true, 0);
      if (Ctx().IsStopProcess()) return;
      if (!slab) {
        Ctx().Beep();
        MsgExclamation(QStringLiteral("Не могу выдавить ") + side + QStringLiteral(" маску."));
        return;
      }
      CreatePolygons(top ? b.MasksTop : b.MasksBot, doc, base, planeName,
                     side + QStringLiteral("  окно"), sArrColor[Elem::Board], false, lblStatus);
      return;
    }
    case Elem::PoursTop:
    case Elem::PoursBot:
      ShowStatus(lblStatus, side + QStringLiteral(" заливка..."));
      CreatePolygons(top ? b.PoursTop : b.PoursBot, doc, base, side + QStringLiteral(" заливки"),
                     side + QStringLiteral("  заливка"), color, true, lblStatus);
      if (Ctx().IsStopProcess()) return;
      ownHoles(side + QStringLiteral(" заливки"), false, false, false, true, false);
      return;
    case Elem::WiresTop:
    case Elem::WiresBot:
      ShowStatus(lblStatus, side + QStringLiteral(" проводники..."));
      CreateWires(top ? b.WiresTop : b.WiresBot, doc, base, side + QStringLiteral(" проводники"),
                  side + QStringLiteral("  проводники"), QStringLiteral("0"), color, nSide, {},
                  lblStatus);
      if (Ctx().IsStopProcess()) return;
      ownHoles(side + QStringLiteral(" проводники"), false, false, true, false, false);
      return;
    case Elem::PolysTop:
    case Elem::PolysBot:
      ShowStatus(lblStatus, side + QStringLiteral(" полигоны..."));
      CreatePolygons(top ? b.PolysTop : b.PolysBot, doc, base, side + QStringLiteral(" полигоны"),
                     side + QStringLiteral("  полигон"), color, true, lblStatus);
      if (Ctx().IsStopProcess()) return;
      ownHoles(side + QStringLiteral(" полигоны"), false, false, false, false, true);
      return;
    case Elem::PadsTop:
    case Elem::PadsBot:
    case Elem::ViasTop:
    case Elem::ViasBot: {
      const bool pads = i == Elem::PadsTop || i == Elem::PadsBot;
      const QString word = pads ? QStringLiteral("КПК") : QStringLiteral("КППО");
      ShowStatus(lblStatus, side + " " + word + QStringLiteral("..."));
      ICaObject* height =
          CreateOffsetPlane(doc, base, side + " " + word, Ctx().ThicknessMm(i) * dir);
      const ComponentArray& items =
          pads ? (top ? b.CPadsTop : b.CPadsBot) : (top ? b.VPadsTop : b.VPadsBot);
      CreateSimpleFeatures(items, doc, base, side + "  " + word, color, QStringLiteral("0"),
                           lblStatus, height, QString(), 0);
      if (Ctx().IsStopProcess()) return;
      ownHoles(side + " " + word, pads, !pads, false, false, false);
      if (Ctx().IsStopProcess()) return;
      if (!pads && bElemExtr[Elem::ViaHoles])
        CreateHoles(doc, bElemExtr, sArrColor, baseName, side + " " + word, lblStatus, false, true,
                    false, false, false, true);
      return;
    }
    case Elem::SilkTop:
    case Elem::SilkBot:
      ShowStatus(lblStatus, side + QStringLiteral(" маркировка..."));
      CreateWires(top ? b.SilkTop : b.SilkBot, doc, base, side + QStringLiteral(" маркировки"),
                  side + QStringLiteral("  маркировка"), QStringLiteral("0"), color, nSide,
                  top ? b.CompsTop : b.CompsBot, lblStatus);
      return;
    default:
      return;
  }
}
