// The board part: the plane stack, the substrate, the element layers grown in the documents the
// placement settings choose (the board part, a copper part, the top and bottom element parts or
// parts of their own), the clearance cuts in the pours, the holes and their plating, the
// composite board and the configurations.

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/element_captions.h"
#include "mcad/holes_per_element.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kPlateStatus = QStringLiteral("Создание печатной платы...");
const QString kUpperAssembly = QStringLiteral("Для верхней сборки");
const QString kPlateDrawing = QStringLiteral("Для чертежа печатной платы");
const QString kPlane = QStringLiteral("PLANE");

// Thickness of an element, metres.
double T(int element) { return StrToDouble(Elements().ElemThickness[1][size_t(element)]) * 0.001; }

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
    if (IsStopProcess()) return;
  }
  if (bVPads) {
    ShowStatus(lblStatus, statusTexts.value(1));
    count = 0;
    CreateSimpleFeatures(vPads, doc, count, featureNames.value(1), sColor, QStringLiteral("1"),
                         sLayerPlane, lblStatus, QString(), dClearence_mm);
    if (IsStopProcess()) return;
  }
  if (bWires) {
    ShowStatus(lblStatus, statusTexts.value(2));
    count = 0;
    CreateWiresAndTexts(wires, doc, count, sBasePlane, sLayerPlane, featureNames.value(2), sColor,
                        QStringLiteral("1"), ComponentArray{}, lblStatus, dClearence_mm);
    if (IsStopProcess()) return;
  }
  if (bPolys) {
    ShowStatus(lblStatus, statusTexts.value(3));
    count = 0;
    CreatePolygons(polys, doc, count, sBasePlane, sLayerPlane, featureNames.value(3), sColor, false,
                   lblStatus, dClearence_mm);
  }
}

std::optional<McadDocumentRef> cls_SW::CreatePlate(const PlateArgs& a) {
  ElementSwitches elements = a.bElemExtr;
  std::array<QString, kElementCount> colors = a.sArrColor;
  ISwModelDoc* doc =
      CreatePlate(elements, colors, a.sTemplatePlate, a.sTemplateAsse, a.bCPCB, a.bCopperOneFile,
                  a.bElemTopOneFile, a.bElemBotOneFile, a.dTopClearance_mm, a.dBotClearance_mm,
                  a.lblStatus1, a.lblStatus2, a.bCopyModels, a.bEmptyCompsPCB);
  if (!doc) return std::nullopt;
  QString path;
  IgnoreError([&] { path = doc->GetPathName(); });
  return McadDocumentRef{path};
}

ISwModelDoc* cls_SW::CreatePlate(ElementSwitches& bElemExtr,
                                 std::array<QString, kElementCount>& sArrColor,
                                 const QString& sTemplatePlate, const QString& sTemplateAsse,
                                 bool bCombPCB, bool bCopperOneFile, bool bElemTopOneFile,
                                 bool bElemBotOneFile, double dTopClearence_mm,
                                 double dBotClearence_mm, StatusLabel* lblStatus1,
                                 StatusLabel* lblStatus2, bool bCopyModels, bool bEmptyCompsPCB,
                                 bool bActivePart) {
  ISwModelDoc* result = nullptr;
  ISwDocumentsApp* prefs = nullptr;
  bool toggle249 = false;
  try {
    // 1. Nothing is left from an earlier run.
    const bool bNewDoc = !bActivePart;
    ElemDoc.fill(nullptr);
    ElemPlaneCount.fill(0);
    ISwModelDoc* CopperDoc = nullptr;
    ISwModelDoc* TopElemDoc = nullptr;
    ISwModelDoc* BotElemDoc = nullptr;
    ISwModelDoc* PlatingDoc = nullptr;
    ISwModelDoc* noDoc = nullptr;
    int nCopper = 0, nTop = 0, nBot = 0, nPlating = 0, nDummy = 0;
    ShowStatus(lblStatus1, kPlateStatus);

    // 2. The application's toggle 249 is off while the board is built.
    prefs = dynamic_cast<ISwDocumentsApp*>(&Sw());
    if (prefs) {
      toggle249 = prefs->GetUserPreferenceToggle(249);
      prefs->SetUserPreferenceToggle(249, false);
    }

    // 3. A copper part needs copper, and brings the composite board.
    const double dBarrel = HoleBarrelLength(bElemExtr, 0.001);
    bCopperOneFile = AnyCopperElement(bElemExtr, bCopperOneFile);
    bCombPCB = bCombPCB || bCopperOneFile;
    auto chosen = [&](int i) { return bElemExtr[size_t(i)]; };
    const BoardModel& b = Board();

    auto run = [&]() {
      // 4, 5. The board part.
      QString front, top, right;
      ElemDoc[0] = NewPartDoc(sTemplatePlate, front, top, right, 1, true, bActivePart);
      if (!ElemDoc[0]) return;
      const QString kNoPlaneNames = QStringLiteral("Не могу определить имена базовых плоскостей/");
      if (front.isEmpty() || top.isEmpty() || right.isEmpty()) {
        MsgExclamation(kNoPlaneNames);
        return;
      }
      ISwModelDoc* board = ElemDoc[0];
      // 6. The main document.
      if (bCombPCB && !bActivePart) {
        QString f, t, r;
        MainDoc = NewAssemblyDoc(sTemplateAsse, f, t, r);
        if (f.isEmpty() || t.isEmpty() || r.isEmpty()) {
          MsgExclamation(kNoPlaneNames);
          return;
        }
      } else {
        MainDoc = board;
      }
      // 7, 8. Where the files go.
      QString ffn;
      if (bNewDoc) {
        ffn = GetDocFolder(MainDoc, lblStatus2);
        if (ffn.isEmpty() || App().bStopProcess) return;
      }
      // The active part may have no file: then there is no folder beside it to make, and no
      // message that it was not made.
      if (!ffn.isEmpty()) {
        EmptyComponentsFolder(ffn, Library().McadOutputFolder, Library().ComponentsPcbFolder,
                              QStringLiteral("*.sldasm"), QStringLiteral("*.sldprt"), bCopyModels,
                              bEmptyCompsPCB, lblStatus1, lblStatus2);
        if (App().bStopProcess) return;
      }
      // 9. The board part of a composite board lives in the ComponentsPCB folder.
      if (MainDoc != board && bNewDoc && !SaveElemDoc(0, noDoc, QString())) return;
      // 10.
      result = MainDoc;
      if (!MainDoc) {
        Platform().sound->Beep(0, 0);
        result = nullptr;
        MsgExclamation(QStringLiteral("Не могу создать основание печатной платы."));
        return;
      }

      // 11. The plane stack of the board part.
      int& nBoard = ElemPlaneCount[0];
      const QString kBottomBase = QStringLiteral("Bottom основание");
      const QString kTopBase = QStringLiteral("Top основание");
      if (chosen(Elem::Board) || bNewDoc) {
        GetRefPlane(ElemDoc[0], nBoard, front, kBottomBase, 0);
        HideEntitiesByName(ElemDoc[0], front, QString(), QString(), QString(), kPlane);
        GetRefPlane(ElemDoc[0], nBoard, kBottomBase, kTopBase, T(Elem::Board));
      }
      if (chosen(Elem::PadsBot) || bNewDoc)
        GetRefPlane(ElemDoc[0], nBoard, kBottomBase, QStringLiteral("Bottom КПК"),
                    T(Elem::PadsBot));
      if (chosen(Elem::PadsTop) || bNewDoc)
        GetRefPlane(ElemDoc[0], nBoard, kTopBase, QStringLiteral("Top КПК"), T(Elem::PadsTop));
      if (chosen(Elem::ViasBot) || bNewDoc)
        GetRefPlane(ElemDoc[0], nBoard, kBottomBase, QStringLiteral("Bottom КППО"),
                    T(Elem::ViasBot));
      if (chosen(Elem::ViasTop) || bNewDoc)
        GetRefPlane(ElemDoc[0], nBoard, kTopBase, QStringLiteral("Top КППО"), T(Elem::ViasTop));
      if (chosen(Elem::PinHoles) || bNewDoc) {
        GetRefPlane(ElemDoc[0], nBoard, kBottomBase, QStringLiteral("Bottom отверстия"),
                    T(Elem::PadsBot));
        GetRefPlane(ElemDoc[0], nBoard, kTopBase, QStringLiteral("Top отверстия"),
                    T(Elem::PadsTop));
      }
      if (IsStopProcess()) return;

      // 12. The substrate.
      if (chosen(Elem::Board) || bNewDoc) {
        ISwFeature* substrate = ExtrudeOutline(b.BoardLAC, ElemDoc[0], kBottomBase, kTopBase,
                                               QStringLiteral("Основание печатной платы"),
                                               sArrColor[Elem::Board], true, lblStatus2, 0, 0, 0);
        if (IsStopProcess()) return;
        if (!substrate) {
          Platform().sound->Beep(0, 0);
          MsgExclamation(QStringLiteral("Не могу выдавить основание печатной платы."));
        } else {
          CreatePlateConfigurations(ElemDoc[0], kUpperAssembly, kPlateDrawing, bActivePart);
        }
      }
      // 13.
      HideEntitiesByName(ElemDoc[0], kTopBase, kBottomBase, QStringLiteral("Top КПК"),
                         QStringLiteral("Bottom КПК"), kPlane);

      // 14. The copper part.
      if (bCopperOneFile) {
        QString f, t, r;
        CopperDoc = NewPartDoc(sTemplatePlate, f, t, r, 1, true, false);
        if (CopperDoc) {
          GetRefPlane(CopperDoc, nCopper, f, kBottomBase, 0);
          GetRefPlane(CopperDoc, nCopper, kBottomBase, QStringLiteral("Bottom КПК"),
                      T(Elem::PadsBot));
          GetRefPlane(CopperDoc, nCopper, kBottomBase, QStringLiteral("Bottom КППО"),
                      T(Elem::ViasBot));
          GetRefPlane(CopperDoc, nCopper, kBottomBase, kTopBase, T(Elem::Board));
          GetRefPlane(CopperDoc, nCopper, kTopBase, QStringLiteral("Top КПК"), T(Elem::PadsTop));
          GetRefPlane(CopperDoc, nCopper, kTopBase, QStringLiteral("Top КППО"), T(Elem::ViasTop));
          HideEntitiesByName(CopperDoc, f, t, r, QString(), kPlane);
        }
        if (IsStopProcess()) return;
      }
      // 15. The top elements' part, saved before anything grows in it; the bottom one alike.
      if (bElemTopOneFile) {
        QString f, t, r;
        TopElemDoc = NewPartDoc(sTemplatePlate, f, t, r, 1, true, false);
        if (TopElemDoc) {
          GetRefPlane(TopElemDoc, nTop, f, kTopBase, T(Elem::Board));
          GetRefPlane(TopElemDoc, nTop, kTopBase, QStringLiteral("Top КПК"), T(Elem::PadsTop));
          GetRefPlane(TopElemDoc, nTop, kTopBase, QStringLiteral("Top КППО"), T(Elem::ViasTop));
          SaveElemDoc(0, TopElemDoc, ElementPartName(QStringLiteral("T_Elem")));
        }
        if (IsStopProcess()) return;
      }
      if (bElemBotOneFile) {
        QString f, t, r;
        BotElemDoc = NewPartDoc(sTemplatePlate, f, t, r, 1, true, false);
        if (BotElemDoc) {
          GetRefPlane(BotElemDoc, nBot, f, kBottomBase, 0);
          GetRefPlane(BotElemDoc, nBot, kBottomBase, QStringLiteral("Bottom КПК"),
                      T(Elem::PadsBot));
          GetRefPlane(BotElemDoc, nBot, kBottomBase, QStringLiteral("Bottom КППО"),
                      T(Elem::ViasBot));
          SaveElemDoc(0, BotElemDoc, ElementPartName(QStringLiteral("B_Elem")));
        }
        if (IsStopProcess()) return;
      }

      // 16. The document of each chosen element.
      for (int i = 1; i <= Elem::CompsBot; ++i) {
        if (!chosen(i)) continue;
        const bool isTop = i % 2 == 1;
        ISwModelDoc*& doc = ElemDoc[size_t(i)];
        if (i <= Elem::PolysBot && bCopperOneFile) {
          doc = CopperDoc;
        } else if (Settings().ElemExtrudePlace[size_t(i)] == QStringLiteral("0")) {
          doc = board;
        } else if (i <= Elem::SilkBot && isTop && bElemTopOneFile) {
          doc = TopElemDoc;
        } else if (i <= Elem::SilkBot && !isTop && bElemBotOneFile) {
          doc = BotElemDoc;
        } else {
          QString f, t, r;
          doc = NewPartDoc(sTemplatePlate, f, t, r, 1, true, false);
          if (doc) {
            if (isTop)
              GetRefPlane(doc, ElemPlaneCount[size_t(i)], f, kTopBase, T(Elem::Board));
            else
              GetRefPlane(doc, ElemPlaneCount[size_t(i)], f, kBottomBase, 0);
            HideEntitiesByName(doc, f, QString(), QString(), QString(), kPlane);
          }
        }
        if (IsStopProcess()) return;
      }

      // 17 to 23, each bottom step after its top step.
      const SideSteps sides[] = {
          {true, QStringLiteral("Top"), kTopBase, Elem::PadsTop, Elem::ViasTop, Elem::WiresTop,
           Elem::PoursTop, Elem::PolysTop, Elem::MasksTop, Elem::SilkTop, &b.CPadsTop, &b.VPadsTop,
           &b.WiresTop, &b.PoursTop, &b.PolysTop, &b.MasksTop, &b.SilkTop, &b.CompsTop,
           dTopClearence_mm},
          {false, QStringLiteral("Bottom"), kBottomBase, Elem::PadsBot, Elem::ViasBot,
           Elem::WiresBot, Elem::PoursBot, Elem::PolysBot, Elem::MasksBot, Elem::SilkBot,
           &b.CPadsBot, &b.VPadsBot, &b.WiresBot, &b.PoursBot, &b.PolysBot, &b.MasksBot, &b.SilkBot,
           &b.CompsBot, dBotClearence_mm}};
      auto sideDoc = [&](const SideSteps& s) -> ISwModelDoc* {
        return s.top ? TopElemDoc : BotElemDoc;
      };
      auto sideCount = [&](const SideSteps& s) -> int& { return s.top ? nTop : nBot; };
      // An element in a part of its own gets the holes through its own bodies.
      auto ownPart = [&](int i) {
        ISwModelDoc* d = ElemDoc[size_t(i)];
        return d && d != board && d != TopElemDoc && d != BotElemDoc && d != CopperDoc;
      };
      auto holes = [&](int i, const QString& layerPlane, const SideSteps& s, bool pads, bool vias,
                       bool tracks, bool pours, bool polys) {
        CreateHoles(ElemDoc[size_t(i)], bElemExtr, sArrColor, layerPlane, s.basePlane, lblStatus2,
                    pads, vias, tracks, pours, polys, false);
      };

      // 17. Solder mask: a slab over the board with the windows cut in the substrate's colour.
      for (const SideSteps& s : sides) {
        const int m = s.mask;
        if (!chosen(m)) continue;
        int count = PickByElemDoc(sideDoc(s), nullptr, sideCount(s), nDummy, nBoard,
                                  ElemPlaneCount[size_t(m)], m);
        const QString plane = s.Name(" маски");
        GetRefPlane(ElemDoc[size_t(m)], count, s.basePlane, plane, T(m));
        ISwFeature* slab =
            ExtrudeOutline(b.BoardLAC, ElemDoc[size_t(m)], s.basePlane, plane, s.Name("  маска"),
                           sArrColor[size_t(m)], true, lblStatus2, 0, 0, 0);
        if (IsStopProcess()) return;
        if (!slab) {
          Platform().sound->Beep(0, 0);
          MsgExclamation(QStringLiteral("Не могу выдавить ") + s.word + QStringLiteral(" маску."));
        } else {
          CreatePolygons(*s.maskItems, ElemDoc[size_t(m)], count, s.basePlane, plane,
                         s.Name("  окно"), sArrColor[Elem::Board], false, lblStatus2, 0);
          if (IsStopProcess()) return;
        }
        StoreByElemDoc(count, sideDoc(s), nullptr, sideCount(s), nDummy, nBoard,
                       ElemPlaneCount[size_t(m)], m);
      }
      // 18. Pours, with the clearance cuts around the other copper.
      for (const SideSteps& s : sides) {
        const int p = s.pours;
        if (!chosen(p)) continue;
        int count = PickByElemDoc(sideDoc(s), CopperDoc, sideCount(s), nCopper, nBoard,
                                  ElemPlaneCount[size_t(p)], p);
        const QString plane = s.Name(" заливки");
        CreatePolygons(*s.pourItems, ElemDoc[size_t(p)], count, s.basePlane, plane,
                       s.Name("  заливка"), sArrColor[size_t(p)], true, lblStatus2, 0);
        if (IsStopProcess()) return;
        if (ownPart(p)) holes(p, plane, s, false, false, false, true, false);
        StoreByElemDoc(count, sideDoc(s), CopperDoc, sideCount(s), nCopper, nBoard,
                       ElemPlaneCount[size_t(p)], p);
        if (s.clearance > 0) {
          const QStringList texts = {s.Name(" вырезы для КПК..."), s.Name(" вырезы для КППО..."),
                                     s.Name(" вырезы для проводников..."),
                                     s.Name(" вырезы в полигонах...")};
          CutClearances(*s.cPads, *s.vPads, *s.wireItems, *s.polyItems, bElemExtr[size_t(s.pads)],
                        bElemExtr[size_t(s.vias)], bElemExtr[size_t(s.wires)],
                        bElemExtr[size_t(s.polys)], ElemDoc[size_t(p)], s.basePlane, plane,
                        sArrColor[size_t(p)], texts, texts, s.clearance, lblStatus2);
        }
        if (IsStopProcess()) return;
      }
      // 19. Tracks.
      for (const SideSteps& s : sides) {
        const int w = s.wires;
        if (!chosen(w)) continue;
        int count = PickByElemDoc(sideDoc(s), CopperDoc, sideCount(s), nCopper, nBoard,
                                  ElemPlaneCount[size_t(w)], w);
        const QString plane = s.Name(" проводники");
        CreateWiresAndTexts(*s.wireItems, ElemDoc[size_t(w)], count, s.basePlane, plane,
                            s.Name("  проводники"), sArrColor[size_t(w)], QStringLiteral("0"),
                            ComponentArray{}, lblStatus2, 0);
        if (IsStopProcess()) return;
        if (ownPart(w)) holes(w, plane, s, false, false, true, false, false);
        StoreByElemDoc(count, sideDoc(s), CopperDoc, sideCount(s), nCopper, nBoard,
                       ElemPlaneCount[size_t(w)], w);
        if (IsStopProcess()) return;
      }
      // 20. Polygons.
      for (const SideSteps& s : sides) {
        const int p = s.polys;
        if (!chosen(p)) continue;
        int count = PickByElemDoc(sideDoc(s), CopperDoc, sideCount(s), nCopper, nBoard,
                                  ElemPlaneCount[size_t(p)], p);
        const QString plane = s.Name(" полигоны");
        CreatePolygons(*s.polyItems, ElemDoc[size_t(p)], count, s.basePlane, plane,
                       s.Name("  полигон"), sArrColor[size_t(p)], true, lblStatus2, 0);
        if (IsStopProcess()) return;
        if (ownPart(p)) holes(p, plane, s, false, false, false, false, true);
        StoreByElemDoc(count, sideDoc(s), CopperDoc, sideCount(s), nCopper, nBoard,
                       ElemPlaneCount[size_t(p)], p);
        if (IsStopProcess()) return;
      }
      // 21, 22. Component pads, then via pads with the via holes through them.
      for (const bool vias : {false, true}) {
        for (const SideSteps& s : sides) {
          const int e = vias ? s.vias : s.pads;
          if (!chosen(e)) continue;
          int count = PickByElemDoc(sideDoc(s), CopperDoc, sideCount(s), nCopper, nBoard,
                                    ElemPlaneCount[size_t(e)], e);
          const QString plane = s.Name(vias ? " КППО" : " КПК");
          if (ElemDoc[size_t(e)] != board)
            GetRefPlane(ElemDoc[size_t(e)], count, s.basePlane, plane, T(e));
          CreateSimpleFeatures(vias ? *s.vPads : *s.cPads, ElemDoc[size_t(e)], count,
                               s.Name(vias ? "  КППО" : "  КПК"), sArrColor[size_t(e)],
                               QStringLiteral("0"), plane, lblStatus2, QString(), 0);
          if (IsStopProcess()) return;
          if (ownPart(e)) holes(e, plane, s, !vias, vias, false, false, false);
          if (vias && chosen(Elem::ViaHoles))
            CreateHoles(ElemDoc[size_t(e)], bElemExtr, sArrColor, plane, s.basePlane, lblStatus2,
                        false, true, false, false, false, true);
          StoreByElemDoc(count, sideDoc(s), CopperDoc, sideCount(s), nCopper, nBoard,
                         ElemPlaneCount[size_t(e)], e);
          if (IsStopProcess()) return;
        }
      }
      // 23. Silkscreen, with the components' own.
      for (const SideSteps& s : sides) {
        const int k = s.silk;
        if (!chosen(k)) continue;
        int count = PickByElemDoc(sideDoc(s), nullptr, sideCount(s), nDummy, nBoard,
                                  ElemPlaneCount[size_t(k)], k);
        CreateWiresAndTexts(*s.silkItems, ElemDoc[size_t(k)], count, s.basePlane,
                            s.Name(" маркировки"), s.Name("  маркировка"), sArrColor[size_t(k)],
                            QStringLiteral("0"), *s.comps, lblStatus2, 0);
        if (IsStopProcess()) return;
        StoreByElemDoc(count, sideDoc(s), nullptr, sideCount(s), nDummy, nBoard,
                       ElemPlaneCount[size_t(k)], k);
      }

      // 24. The plating document.
      if (dBarrel > 0) {
        if (!bCombPCB) {
          PlatingDoc = MainDoc;
        } else if (!bCopperOneFile) {
          QString f, t, r;
          PlatingDoc = NewPartDoc(sTemplatePlate, f, t, r, 1, true, false);
          GetRefPlane(PlatingDoc, nPlating, f, QStringLiteral("Bottom КПК"), T(Elem::PadsBot));
          GetRefPlane(PlatingDoc, nPlating, QStringLiteral("Bottom КПК"), QStringLiteral("Top КПК"),
                      dBarrel);
        } else {
          PlatingDoc = CopperDoc;
        }
        if (IsStopProcess()) return;
      }
      // 25. The holes through the board.
      ShowStatus(lblStatus1, kPlateStatus);
      if (chosen(Elem::Board) || chosen(Elem::PinHoles) || chosen(Elem::ViaHoles) ||
          chosen(Elem::MountHoles))
        CreateHoles(ElemDoc[0], bElemExtr, sArrColor, QStringLiteral("Top отверстия"),
                    QStringLiteral("Bottom отверстия"), lblStatus2, false, false, false, false,
                    false, false);
      if (IsStopProcess()) return;
      // 26. Plating, and the composite board.
      if (!bCombPCB || bActivePart) {
        if (PlatingDoc)
          MetallizeHoles(PlatingDoc, QStringLiteral("Top КПК"), QStringLiteral("Bottom КПК"),
                         sArrColor, lblStatus2);
        if (IsStopProcess()) return;
      } else {
        ShowStatus(lblStatus2, QStringLiteral("Создание составной платы..."));
        if (!CopperDoc) {
          if (TopElemDoc)
            CreateHoles(TopElemDoc, bElemExtr, sArrColor, QStringLiteral("Top КПК"), kTopBase,
                        lblStatus2, true, true, true, true, true, false);
          if (IsStopProcess()) return;
          if (BotElemDoc)
            CreateHoles(BotElemDoc, bElemExtr, sArrColor, QStringLiteral("Bottom КПК"), kBottomBase,
                        lblStatus2, true, true, true, true, true, false);
          if (IsStopProcess()) return;
        } else {
          CreateHoles(CopperDoc, bElemExtr, sArrColor, QStringLiteral("Top КПК"),
                      QStringLiteral("Bottom КПК"), lblStatus2, true, true, true, true, true,
                      false);
          if (IsStopProcess()) return;
        }
        if (PlatingDoc)
          MetallizeHoles(PlatingDoc, QStringLiteral("Top КПК"), QStringLiteral("Bottom КПК"),
                         sArrColor, lblStatus2);
        if (IsStopProcess()) return;
        CreateCPCB(Library().ComponentsPcbFolder, MainDoc, ElemDoc, TopElemDoc, BotElemDoc,
                   CopperDoc, PlatingDoc, lblStatus2);
        if (IsStopProcess()) return;
      }

      // 27. A complete run.
      HideEntitiesByName(MainDoc, kTopBase, kBottomBase, QStringLiteral("Top отверстия"),
                         QStringLiteral("Bottom отверстия"), kPlane);
      MainDoc->SetUserPreferenceToggle(196, false);
      CreatePlateConfigurations(result, kUpperAssembly, kPlateDrawing, bActivePart);
      if (auto* rebuild = dynamic_cast<ISwModelDocConfigurations*>(MainDoc))
        rebuild->EditRebuild3();
      RemoveEmptyComponentsFolder(ffn);
    };
    run();
  } catch (const std::exception& e) {
    if (prefs) IgnoreError([&] { prefs->SetUserPreferenceToggle(249, toggle249); });
    ReportError(QStringLiteral("CreatePlate"), e);
    return result;
  }
  // 28. Every way out gives the toggle back.
  if (prefs) IgnoreError([&] { prefs->SetUserPreferenceToggle(249, toggle249); });
  return result;
}
