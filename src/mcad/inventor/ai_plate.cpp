// The Inventor link's board part: the base extruded from the board outline with its plane frame,
// the Top element layers grown on planes above it in the base part, in shared parts (Copper,
// T_Elem) or in parts of their own, the holes and their plating, and the composite board. The
// Bottom side is not grown yet.

#include <exception>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/element_captions.h"
#include "mcad/holes_per_element.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

// The element's thickness in centimetres.
double ThicknessCm(int element) {
  return StrToDouble(Elements().ElemThickness[2][size_t(element)]);
}

void Beep() { Platform().sound->Beep(0, 0); }

IAiWorkPlane* XYPlane(IAiDocument* part) {
  IAiWorkPlane* plane = nullptr;
  IgnoreError([&] { plane = Must(Must(Must(part).ComponentDefinition()).WorkPlanes()).Item(3); });
  return plane;
}

}  // namespace

std::optional<McadDocumentRef> cls_AI::CreatePlate(const PlateArgs& a) {
  IAiDocument* doc =
      CreatePlate(a.bElemExtr, a.sArrColor, a.sTemplatePlate, a.sTemplateAsse, a.bCPCB,
                  a.bCopperOneFile, a.bElemTopOneFile, a.bElemBotOneFile, a.dTopClearance_mm,
                  a.dBotClearance_mm, a.lblStatus1, a.lblStatus2, a.bCopyModels,
                  a.bEmptyCompsPCB, false);
  if (!doc) return std::nullopt;
  McadDocumentRef ref;
  IgnoreError([&] { ref.path = doc->FullFileName(); });
  return ref;
}

IAiDocument* cls_AI::CreatePlate(const ElementFlags& bElemExtr, const ElementColors& sArrColor,
                                 const QString& sTemplatePlate, const QString& sTemplateAsse,
                                 bool bCPCB, bool bCopperOneFile, bool bElemTopOneFile,
                                 bool /*bElemBotOneFile*/, double dTopClearance_mm,
                                 double /*dBotClearance_mm*/, StatusLabel* lblStatus1,
                                 StatusLabel* lblStatus2, bool bCopyModels, bool bEmptyCompsPCB,
                                 bool bActivePlate) {
  const BoardModel& b = Board();
  // Kept for the monolith, which grows the components in the parts of elements 15 and 16.
  std::array<IAiDocument*, 17>& part = ElemDocs;
  std::array<IAiWorkPlane*, 17>& basePlane = ElemBasePlanes;
  part.fill(nullptr);
  basePlane.fill(nullptr);
  IAiDocument* mainDoc = nullptr;
  try {
    ShowStatus(lblStatus1, QStringLiteral("Создание печатной платы..."));
    const double barrel = HoleBarrelLength(bElemExtr, 0.1);
    bCopperOneFile = AnyCopperElement(bElemExtr, bCopperOneFile);
    part[0] = NewPartDoc(sTemplatePlate, bActivePlate);
    const bool composite = bCPCB || bCopperOneFile;
    mainDoc = composite ? (part[0] ? NewAssemblyDoc(sTemplateAsse, QString()) : nullptr) : part[0];
    oPlateDoc = mainDoc;
    // Without a document there is nothing to save: said before any save dialog opens.
    if (!mainDoc) {
      Beep();
      MsgExclamation(QStringLiteral("Не могу создать основание печатной платы."));
      return nullptr;
    }
    if (IsStopProcess()) return mainDoc;
    const QString saved = SaveDocAs(mainDoc, lblStatus2);
    if (IsStopProcess()) return mainDoc;
    EmptyComponentsFolder(saved, Library().McadOutputFolder, Library().ComponentsPcbFolder,
                          QStringLiteral("*.iam"), QStringLiteral("*.ipt"), bCopyModels,
                          bEmptyCompsPCB, lblStatus1, lblStatus2);
    if (IsStopProcess()) return mainDoc;

    // The plane frame of the base part.
    const QString kBottomBase = QStringLiteral("Bottom основание");
    const QString kTopBase = QStringLiteral("Top основание");
    const QString kTopPads = QStringLiteral("Top КПК");
    const QString kBottomPads = QStringLiteral("Bottom КПК");
    auto fullFrame = [&](IAiDocument* doc) {
      IAiWorkPlane* xy = XYPlane(doc);
      IAiWorkPlane* bottom = CreateOffsetPlane(xy, kBottomBase, 0);
      CreateOffsetPlane(bottom, kBottomPads, -ThicknessCm(2));
      IAiWorkPlane* top = CreateOffsetPlane(bottom, kTopBase, ThicknessCm(0));
      CreateOffsetPlane(top, kTopPads, ThicknessCm(1));
      return top;
    };
    SetViewOrientation(part[0], AiValue::kFrontView);
    IAiWorkPlane* baseTop = fullFrame(part[0]);
    basePlane[0] = baseTop;
    if (IsStopProcess()) return mainDoc;
    if (bElemExtr[0]) {
      ShowStatus(lblStatus2, QStringLiteral("Выращивание основания печатной платы..."));
      IgnoreError([&] { part[0]->Activate(); });
      IAiWorkPlane* bottom = CreateOffsetPlane(baseTop, kBottomBase, 0);
      const QString name = QStringLiteral("Основание печатной платы");
      IAiFeature* body = DrawAndExtrude(b.BoardLAC, bottom, baseTop, name, sArrColor[0], name,
                                        lblStatus2, AiValue::kJoinOperation, 0);
      if (IsStopProcess()) return mainDoc;
      if (!body) {
        Beep();
        MsgExclamation(QStringLiteral("Не могу выдавить основание печатной платы."));
        return mainDoc;
      }
    }

    IAiDocument* copperPart = nullptr;
    IAiDocument* tElemPart = nullptr;
    IAiWorkPlane* copperTop = nullptr;
    IAiWorkPlane* tElemTop = nullptr;
    if (bCopperOneFile) {
      copperPart = NewPartDoc(sTemplatePlate, false);
      copperTop = fullFrame(copperPart);
      if (IsStopProcess()) return mainDoc;
    }
    if (bElemTopOneFile) {
      tElemPart = NewPartDoc(sTemplatePlate, false);
      IAiWorkPlane* xy = XYPlane(tElemPart);
      tElemTop = CreateOffsetPlane(xy, kTopBase, ThicknessCm(0));
      CreateOffsetPlane(tElemTop, kTopPads, ThicknessCm(1));
      if (IsStopProcess()) return mainDoc;
    }
    // Which part each chosen Top element grows in.
    for (int i = 1; i <= 15; i += 2) {
      if (!bElemExtr[size_t(i)]) continue;
      if (copperPart && i <= 10) {
        part[i] = copperPart;
        basePlane[i] = copperTop;
      } else if (Settings().ElemExtrudePlace[size_t(i)] == QLatin1String("0")) {
        part[i] = part[0];
        basePlane[i] = baseTop;
      } else if (i <= 14 && tElemPart) {
        part[i] = tElemPart;
        basePlane[i] = tElemTop;
      } else {
        part[i] = NewPartDoc(sTemplatePlate, false);
        IAiWorkPlane* xy = XYPlane(part[i]);
        basePlane[i] = CreateOffsetPlane(xy, kTopBase, ThicknessCm(0));
      }
    }
    auto ownPart = [&](int i) {
      return part[size_t(i)] && part[size_t(i)] != part[0] && part[size_t(i)] != tElemPart &&
             part[size_t(i)] != copperPart;
    };

    // Mask and its windows.
    if (bElemExtr[11]) {
      ShowStatus(lblStatus2, QStringLiteral("Top маска..."));
      SetViewOrientation(part[11], AiValue::kFrontView);
      IAiWorkPlane* maskPlane =
          CreateOffsetPlane(basePlane[11], QStringLiteral("Top маски"), ThicknessCm(11));
      const QString name = QStringLiteral("Top  маска");
      IAiFeature* body = DrawAndExtrude(b.BoardLAC, basePlane[11], maskPlane, name, sArrColor[11],
                                        name, lblStatus2, AiValue::kJoinOperation, 0);
      if (IsStopProcess()) return mainDoc;
      if (!body) {
        Beep();
        MsgExclamation(QStringLiteral("Не могу выдавить Top маску."));
      } else {
        IAiWorkPlane* none = nullptr;
        CreatePolygons(b.MasksTop, basePlane[11], QStringLiteral("Top маски"),
                       QStringLiteral("Top  окно"), sArrColor[0], AiValue::kCutOperation,
                       lblStatus2, none, 0);
        if (IsStopProcess()) return mainDoc;
      }
    }
    // Pour.
    if (bElemExtr[7]) {
      ShowStatus(lblStatus2, QStringLiteral("Top заливка..."));
      SetViewOrientation(part[7], AiValue::kFrontView);
      IAiWorkPlane* pourPlane = nullptr;
      CreatePolygons(b.PoursTop, basePlane[7], QStringLiteral("Top заливки"),
                     QStringLiteral("Top  заливка"), sArrColor[7], AiValue::kJoinOperation,
                     lblStatus2, pourPlane, 0);
      if (IsStopProcess()) return mainDoc;
      if (ownPart(7)) {
        CreateHoles(part[7], bElemExtr, sArrColor, QStringLiteral("Top заливки"), kTopBase,
                    lblStatus2, false, false, false, true, false, false);
        if (IsStopProcess()) return mainDoc;
      }
      if (dTopClearance_mm > 0) {
        CutClearances(b.CPadsTop, b.VPadsTop, b.WiresTop, b.PolysTop, bElemExtr[1], bElemExtr[3],
                      bElemExtr[5], bElemExtr[9], basePlane[7], pourPlane, sArrColor[0],
                      {QStringLiteral("Top вырезы для КПК..."),
                       QStringLiteral("Top вырезы для КППО..."),
                       QStringLiteral("Top вырезы для проводников..."),
                       QStringLiteral("Top вырезы в полигонах...")},
                      {QStringLiteral("Top  вырезы для КПК"), QStringLiteral("Top  вырезы для КППО"),
                       QStringLiteral("Top  вырезы для проводников"),
                       QStringLiteral("Top  вырезы в полигонах")},
                      dTopClearance_mm, lblStatus2);
        if (IsStopProcess()) return mainDoc;
      }
    }
    // Tracks.
    if (bElemExtr[5]) {
      ShowStatus(lblStatus2, QStringLiteral("Top проводники..."));
      IAiWorkPlane* none = nullptr;
      ExtrudeEntities(b.WiresTop, basePlane[5], QStringLiteral("Top проводники"),
                      QStringLiteral("Top  проводники"), sArrColor[5], QStringLiteral("0"), {},
                      lblStatus2, none, 0);
      if (IsStopProcess()) return mainDoc;
      if (ownPart(5)) {
        CreateHoles(part[5], bElemExtr, sArrColor, QStringLiteral("Top проводники"), kTopBase,
                    lblStatus2, false, false, true, false, false, false);
        if (IsStopProcess()) return mainDoc;
      }
    }
    // Polygons.
    if (bElemExtr[9]) {
      ShowStatus(lblStatus2, QStringLiteral("Top полигоны..."));
      IAiWorkPlane* none = nullptr;
      CreatePolygons(b.PolysTop, basePlane[9], QStringLiteral("Top полигоны"),
                     QStringLiteral("Top  полигон"), sArrColor[9], AiValue::kJoinOperation,
                     lblStatus2, none, 0);
      if (IsStopProcess()) return mainDoc;
      if (ownPart(9)) {
        CreateHoles(part[9], bElemExtr, sArrColor, QStringLiteral("Top полигоны"), kTopBase,
                    lblStatus2, false, false, false, false, true, false);
        if (IsStopProcess()) return mainDoc;
      }
    }
    // Component pads and via pads, each on its layer plane.
    struct Pads {
      int element;
      const ComponentArray& items;
      const char* status;
      const char* plane;
      const char* name;
      bool pads, vias;
    };
    for (const Pads& p : {Pads{1, b.CPadsTop, "Top КПК...", "Top КПК", "Top  КПК", true, false},
                          Pads{3, b.VPadsTop, "Top КППО...", "Top КППО", "Top  КППО", false, true}}) {
      const size_t i = size_t(p.element);
      if (!bElemExtr[i]) continue;
      ShowStatus(lblStatus2, QString::fromUtf8(p.status));
      IAiWorkPlane* plane =
          CreateOffsetPlane(basePlane[i], QString::fromUtf8(p.plane), ThicknessCm(p.element));
      CreateSimpleFeatures(p.items, basePlane[i], QString::fromUtf8(p.name), sArrColor[i],
                           QStringLiteral("0"), lblStatus2, plane, QString(), 0);
      if (IsStopProcess()) return mainDoc;
      if (ownPart(p.element)) {
        CreateHoles(part[i], bElemExtr, sArrColor, QString::fromUtf8(p.plane), kTopBase,
                    lblStatus2, p.pads, p.vias, false, false, false, false);
        if (IsStopProcess()) return mainDoc;
      }
      if (p.vias && bElemExtr[18]) {
        // Blind via holes go into the via pads, whatever part holds them.
        CreateHoles(part[i], bElemExtr, sArrColor, QString::fromUtf8(p.plane), kTopBase,
                    lblStatus2, false, true, false, false, false, true);
        if (IsStopProcess()) return mainDoc;
      }
    }
    // Silkscreen with the components' outlines.
    if (bElemExtr[13]) {
      ShowStatus(lblStatus2, QStringLiteral("Top маркировка..."));
      IAiWorkPlane* none = nullptr;
      ExtrudeEntities(b.SilkTop, basePlane[13], QStringLiteral("Top маркировки"),
                      QStringLiteral("Top  маркировка"), sArrColor[13], QStringLiteral("0"),
                      b.CompsTop, lblStatus2, none, 0);
      if (IsStopProcess()) return mainDoc;
    }

    // The plating document.
    IAiDocument* plating = nullptr;
    if (barrel > 0) {
      if (!composite) {
        plating = part[0];
      } else if (!copperPart) {
        plating = NewPartDoc(sTemplatePlate, false);
        IAiWorkPlane* xy = XYPlane(plating);
        IAiWorkPlane* bottom = CreateOffsetPlane(xy, kBottomPads, -ThicknessCm(2));
        CreateOffsetPlane(bottom, kTopPads, barrel);
      } else {
        plating = copperPart;
      }
    }
    ShowStatus(lblStatus1, QStringLiteral("Создание печатной платы..."));
    if (bElemExtr[0]) {
      CreateHoles(part[0], bElemExtr, sArrColor, kTopPads, kBottomPads, lblStatus2, false, false,
                  false, false, false, false);
      if (IsStopProcess()) return mainDoc;
    }
    if (!composite) {
      if (plating) CreateHolesMetall(plating, kTopPads, kBottomPads, sArrColor, lblStatus2);
    } else {
      ShowStatus(lblStatus2, QStringLiteral("Создание составной платы..."));
      if (copperPart) {
        CreateHoles(copperPart, bElemExtr, sArrColor, kTopPads, kBottomPads, lblStatus2, true,
                    true, true, true, true, false);
        if (IsStopProcess()) return mainDoc;
      } else if (tElemPart) {
        CreateHoles(tElemPart, bElemExtr, sArrColor, kTopPads, kTopBase, lblStatus2, true, true,
                    true, true, true, false);
        if (IsStopProcess()) return mainDoc;
      }
      if (plating) CreateHolesMetall(plating, kTopPads, kBottomPads, sArrColor, lblStatus2);
      SetViewOrientation(mainDoc, AiValue::kIsoTopRightView);
      mainDoc = CreateCPCB(Library().ComponentsPcbFolder, mainDoc, part, tElemPart, nullptr,
                           copperPart, plating, lblStatus2);
      oPlateDoc = mainDoc;
    }
    SetViewOrientation(mainDoc, AiValue::kIsoTopRightView);
    return mainDoc;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreatePlate"), e);
    return mainDoc;
  }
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
      toPlane = CreateOffsetPlane(basePlane, planeName, LayerValueByName(name) * sign * 0.1);
    int cutOuts = 0;
    const int last = UBoundPolys(polygons);
    for (int n = 0; n <= last; ++n) {
      EntityArray outline;
      if (!PolygonIntersectsPour(polygons[size_t(n)].get(), outline, clearance_mm)) continue;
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
          CreateSlotsByPiece(outline, basePlane, toPlane, bodyName, colour, featureName, {},
                             label, clearance_mm);
        }
      }
      DrawAndExtrude(outline, basePlane, toPlane, bodyName, colour, featureName, label,
                     bodyOperation, clearance_mm);
      if (IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreatePolygons"), e);
  }
}

void cls_AI::CutClearances(const ComponentArray& padItems, const ComponentArray& viaItems,
                           const EntityArray& tracks, const PolygonArray& polygons, bool bPads,
                           bool bVias, bool bTracks, bool bPolygons, IAiWorkPlane*& basePlane,
                           IAiWorkPlane*& toPlane, const QString& colour,
                           const std::array<QString, 4>& texts,
                           const std::array<QString, 4>& names, double clearance_mm,
                           StatusLabel* label) {
  if (bPads) {
    ShowStatus(label, texts[0]);
    CreateSimpleFeatures(padItems, basePlane, names[0], colour, QStringLiteral("1"), label,
                         toPlane, QString(), clearance_mm);
    if (IsStopProcess()) return;
  }
  if (bVias) {
    ShowStatus(label, texts[1]);
    CreateSimpleFeatures(viaItems, basePlane, names[1], colour, QStringLiteral("1"), label,
                         toPlane, QString(), clearance_mm);
    if (IsStopProcess()) return;
  }
  if (bTracks) {
    ShowStatus(label, texts[2]);
    ExtrudeEntities(tracks, basePlane, QString(), names[2], colour, QStringLiteral("1"), {}, label,
                    toPlane, clearance_mm);
    if (IsStopProcess()) return;
  }
  if (bPolygons) {
    ShowStatus(label, texts[3]);
    CreatePolygons(polygons, basePlane, QString(), names[3], colour, AiValue::kCutOperation,
                   label, toPlane, clearance_mm);
    IsStopProcess();
  }
}
