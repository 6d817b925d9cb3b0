// The Inventor link's board part: the base extruded from the board outline with its plane frame,
// the Top element layers grown on planes above it in the base part, in shared parts (Copper,
// T_Elem) or in parts of their own, then the Bottom element layers hanging below it the same way
// (B_Elem for the shared Bottom part), the holes and their plating, and the composite board.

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
  IAiDocument* doc = CreatePlate(a.bElemExtr, a.sArrColor, a.sTemplatePlate, a.sTemplateAsse,
                                 a.bCPCB, a.bCopperOneFile, a.bElemTopOneFile, a.bElemBotOneFile,
                                 a.dTopClearance_mm, a.dBotClearance_mm, a.lblStatus1, a.lblStatus2,
                                 a.bCopyModels, a.bEmptyCompsPCB, false);
  if (!doc) return std::nullopt;
  McadDocumentRef ref;
  IgnoreError([&] { ref.path = doc->FullFileName(); });
  return ref;
}

IAiDocument* cls_AI::CreatePlate(const ElementFlags& bElemExtr, const ElementColors& sArrColor,
                                 const QString& sTemplatePlate, const QString& sTemplateAsse,
                                 bool bCPCB, bool bCopperOneFile, bool bElemTopOneFile,
                                 bool bElemBotOneFile, double dTopClearance_mm,
                                 double dBotClearance_mm, StatusLabel* lblStatus1,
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
    IAiDocument* bElemPart = nullptr;
    IAiWorkPlane* copperTop = nullptr;
    IAiWorkPlane* copperBottom = nullptr;
    IAiWorkPlane* tElemTop = nullptr;
    IAiWorkPlane* bElemBottom = nullptr;
    IAiWorkPlane* baseBottom = CreateOffsetPlane(baseTop, kBottomBase, 0);
    if (bCopperOneFile) {
      copperPart = NewPartDoc(sTemplatePlate, false);
      copperTop = fullFrame(copperPart);
      copperBottom = CreateOffsetPlane(copperTop, kBottomBase, 0);
      if (IsStopProcess()) return mainDoc;
    }
    if (bElemTopOneFile) {
      tElemPart = NewPartDoc(sTemplatePlate, false);
      IAiWorkPlane* xy = XYPlane(tElemPart);
      tElemTop = CreateOffsetPlane(xy, kTopBase, ThicknessCm(0));
      CreateOffsetPlane(tElemTop, kTopPads, ThicknessCm(1));
      if (IsStopProcess()) return mainDoc;
    }
    if (bElemBotOneFile) {
      bElemPart = NewPartDoc(sTemplatePlate, false);
      IAiWorkPlane* xy = XYPlane(bElemPart);
      bElemBottom = CreateOffsetPlane(xy, kBottomBase, 0);
      CreateOffsetPlane(bElemBottom, kBottomPads, -ThicknessCm(2));
      if (IsStopProcess()) return mainDoc;
    }
    // Which part each chosen element grows in: odd elements on the Top faces of their parts,
    // even ones on the Bottom faces.
    for (int i = 1; i <= 16; ++i) {
      if (!bElemExtr[size_t(i)]) continue;
      const bool top = i % 2 == 1;
      if (copperPart && i <= 10) {
        part[i] = copperPart;
        basePlane[i] = top ? copperTop : copperBottom;
      } else if (Settings().ElemExtrudePlace[size_t(i)] == QLatin1String("0")) {
        part[i] = part[0];
        basePlane[i] = top ? baseTop : baseBottom;
      } else if (i <= 14 && (top ? tElemPart : bElemPart)) {
        part[i] = top ? tElemPart : bElemPart;
        basePlane[i] = top ? tElemTop : bElemBottom;
      } else {
        part[i] = NewPartDoc(sTemplatePlate, false);
        IAiWorkPlane* xy = XYPlane(part[i]);
        basePlane[i] = top ? CreateOffsetPlane(xy, kTopBase, ThicknessCm(0))
                           : CreateOffsetPlane(xy, kBottomBase, 0);
      }
    }
    auto ownPart = [&](int i) {
      return part[size_t(i)] && part[size_t(i)] != part[0] && part[size_t(i)] != tElemPart &&
             part[size_t(i)] != bElemPart && part[size_t(i)] != copperPart;
    };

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
    };
    const auto growSide = [&](const Side& s) {
      const auto text = [&](const char* rest) { return s.word + QString::fromUtf8(rest); };
      const QString base = s.word + QStringLiteral(" основание");
      const int mask = 11 + s.first, pour = 7 + s.first, wires = 5 + s.first, polys = 9 + s.first,
                cPads = 1 + s.first, vPads = 3 + s.first, silk = 13 + s.first;
      // Mask and its windows.
      if (bElemExtr[size_t(mask)]) {
        ShowStatus(lblStatus2, text(" маска..."));
        SetViewOrientation(part[mask], s.view);
        IAiWorkPlane* maskPlane =
            CreateOffsetPlane(basePlane[mask], text(" маски"), s.sign * ThicknessCm(mask));
        const QString name = text("  маска");
        IAiFeature* body =
            DrawAndExtrude(b.BoardLAC, basePlane[mask], maskPlane, name, sArrColor[size_t(mask)],
                           name, lblStatus2, AiValue::kJoinOperation, 0);
        if (IsStopProcess()) return false;
        if (!body) {
          Beep();
          MsgExclamation(QStringLiteral("Не могу выдавить ") + s.word + QStringLiteral(" маску."));
        } else {
          IAiWorkPlane* none = nullptr;
          CreatePolygons(s.masks, basePlane[mask], text(" маски"), text("  окно"), sArrColor[0],
                         AiValue::kCutOperation, lblStatus2, none, 0);
          if (IsStopProcess()) return false;
        }
      }
      // Pour.
      if (bElemExtr[size_t(pour)]) {
        ShowStatus(lblStatus2, text(" заливка..."));
        SetViewOrientation(part[pour], s.view);
        IAiWorkPlane* pourPlane = nullptr;
        CreatePolygons(s.pours, basePlane[pour], text(" заливки"), text("  заливка"),
                       sArrColor[size_t(pour)], AiValue::kJoinOperation, lblStatus2, pourPlane, 0);
        if (IsStopProcess()) return false;
        if (ownPart(pour)) {
          CreateHoles(part[pour], bElemExtr, sArrColor, text(" заливки"), base, lblStatus2, false,
                      false, false, true, false, false);
          if (IsStopProcess()) return false;
        }
        if (s.clearance_mm > 0) {
          CutClearances(s.cPads, s.vPads, s.wires, s.polys, bElemExtr[size_t(cPads)],
                        bElemExtr[size_t(vPads)], bElemExtr[size_t(wires)],
                        bElemExtr[size_t(polys)], basePlane[pour], pourPlane, sArrColor[0],
                        {text(" вырезы для КПК..."), text(" вырезы для КППО..."),
                         text(" вырезы для проводников..."), text(" вырезы в полигонах...")},
                        {text("  вырезы для КПК"), text("  вырезы для КППО"),
                         text("  вырезы для проводников"), text("  вырезы в полигонах")},
                        s.clearance_mm, lblStatus2);
          if (IsStopProcess()) return false;
        }
      }
      // Tracks.
      if (bElemExtr[size_t(wires)]) {
        ShowStatus(lblStatus2, text(" проводники..."));
        IAiWorkPlane* none = nullptr;
        ExtrudeEntities(s.wires, basePlane[wires], text(" проводники"), text("  проводники"),
                        sArrColor[size_t(wires)], QStringLiteral("0"), {}, lblStatus2, none, 0);
        if (IsStopProcess()) return false;
        if (ownPart(wires)) {
          CreateHoles(part[wires], bElemExtr, sArrColor, text(" проводники"), base, lblStatus2,
                      false, false, true, false, false, false);
          if (IsStopProcess()) return false;
        }
      }
      // Polygons.
      if (bElemExtr[size_t(polys)]) {
        ShowStatus(lblStatus2, text(" полигоны..."));
        IAiWorkPlane* none = nullptr;
        CreatePolygons(s.polys, basePlane[polys], text(" полигоны"), text("  полигон"),
                       sArrColor[size_t(polys)], AiValue::kJoinOperation, lblStatus2, none, 0);
        if (IsStopProcess()) return false;
        if (ownPart(polys)) {
          CreateHoles(part[polys], bElemExtr, sArrColor, text(" полигоны"), base, lblStatus2, false,
                      false, false, false, true, false);
          if (IsStopProcess()) return false;
        }
      }
      // Component pads and via pads, each on its layer plane.
      struct Pads {
        int element;
        const ComponentArray& items;
        const char* word;
        bool pads, vias;
      };
      for (const Pads& p :
           {Pads{cPads, s.cPads, "КПК", true, false}, Pads{vPads, s.vPads, "КППО", false, true}}) {
        const size_t i = size_t(p.element);
        if (!bElemExtr[i]) continue;
        const QString word = QString::fromUtf8(p.word);
        const QString planeName = s.word + QLatin1Char(' ') + word;
        ShowStatus(lblStatus2, planeName + QStringLiteral("..."));
        IAiWorkPlane* plane =
            CreateOffsetPlane(basePlane[i], planeName, s.sign * ThicknessCm(p.element));
        CreateSimpleFeatures(p.items, basePlane[i], s.word + QStringLiteral("  ") + word,
                             sArrColor[i], QStringLiteral("0"), lblStatus2, plane, QString(), 0);
        if (IsStopProcess()) return false;
        if (ownPart(p.element)) {
          CreateHoles(part[i], bElemExtr, sArrColor, planeName, base, lblStatus2, p.pads, p.vias,
                      false, false, false, false);
          if (IsStopProcess()) return false;
        }
        if (p.vias && bElemExtr[18]) {
          // Blind via holes go into the via pads, whatever part holds them.
          CreateHoles(part[i], bElemExtr, sArrColor, planeName, base, lblStatus2, false, true,
                      false, false, false, true);
          if (IsStopProcess()) return false;
        }
      }
      // Silkscreen with the components' outlines.
      if (bElemExtr[size_t(silk)]) {
        ShowStatus(lblStatus2, text(" маркировка..."));
        IAiWorkPlane* none = nullptr;
        ExtrudeEntities(s.silk, basePlane[silk], text(" маркировки"), text("  маркировка"),
                        sArrColor[size_t(silk)], QStringLiteral("0"), s.comps, lblStatus2, none, 0);
        if (IsStopProcess()) return false;
      }
      return true;
    };
    if (!growSide({QStringLiteral("Top"), 0, AiValue::kFrontView, 1, b.MasksTop, b.PoursTop,
                   b.WiresTop, b.PolysTop, b.CPadsTop, b.VPadsTop, b.SilkTop, b.CompsTop,
                   dTopClearance_mm}))
      return mainDoc;
    if (!growSide({QStringLiteral("Bottom"), 1, AiValue::kBackView, -1, b.MasksBot, b.PoursBot,
                   b.WiresBot, b.PolysBot, b.CPadsBot, b.VPadsBot, b.SilkBot, b.CompsBot,
                   dBotClearance_mm}))
      return mainDoc;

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
        CreateHoles(copperPart, bElemExtr, sArrColor, kTopPads, kBottomPads, lblStatus2, true, true,
                    true, true, true, false);
        if (IsStopProcess()) return mainDoc;
      } else {
        if (tElemPart) {
          CreateHoles(tElemPart, bElemExtr, sArrColor, kTopPads, kTopBase, lblStatus2, true, true,
                      true, true, true, false);
          if (IsStopProcess()) return mainDoc;
        }
        if (bElemPart) {
          CreateHoles(bElemPart, bElemExtr, sArrColor, kBottomPads, kBottomBase, lblStatus2, true,
                      true, true, true, true, false);
          if (IsStopProcess()) return mainDoc;
        }
      }
      if (plating) CreateHolesMetall(plating, kTopPads, kBottomPads, sArrColor, lblStatus2);
      SetViewOrientation(mainDoc, AiValue::kIsoTopRightView);
      mainDoc = CreateCPCB(Library().ComponentsPcbFolder, mainDoc, part, tElemPart, bElemPart,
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
          CreateSlotsByPiece(outline, basePlane, toPlane, bodyName, colour, featureName, {}, label,
                             clearance_mm);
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
                           const std::array<QString, 4>& texts, const std::array<QString, 4>& names,
                           double clearance_mm, StatusLabel* label) {
  if (bPads) {
    ShowStatus(label, texts[0]);
    CreateSimpleFeatures(padItems, basePlane, names[0], colour, QStringLiteral("1"), label, toPlane,
                         QString(), clearance_mm);
    if (IsStopProcess()) return;
  }
  if (bVias) {
    ShowStatus(label, texts[1]);
    CreateSimpleFeatures(viaItems, basePlane, names[1], colour, QStringLiteral("1"), label, toPlane,
                         QString(), clearance_mm);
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
    CreatePolygons(polygons, basePlane, QString(), names[3], colour, AiValue::kCutOperation, label,
                   toPlane, clearance_mm);
    IsStopProcess();
  }
}
