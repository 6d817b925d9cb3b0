// The SolidWorks link's monolith: the board part with the components grown into it as simple
// bodies and, on request, their designators and values raised above them.

#include <QPair>
#include <QVector>
#include <algorithm>

#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

QString cls_SW::ReopenElemPart(int element) {
  ISwModelDoc* const old = ElemDoc[size_t(element)];
  const int body = old == ElemDoc[0] ? 0 : element;
  const QString ffn = Library().ComponentsPcbFolder + QStringLiteral("/") +
                      Ctx().elements.ElemBodyName[size_t(body)] + QStringLiteral(".sldprt");
  long errors = 0, warnings = 0;
  ISwModelDoc* part = InterfaceOf<ISwApplicationMore>(&Sw()).OpenDoc6(ffn, SwDocType::Part, 0,
                                                                      QString(), errors, warnings);
  if (!part)
    throw AutomationError(QStringLiteral("Не могу открыть файл %1").arg(ffn).toStdString());
  for (ISwModelDoc*& doc : ElemDoc)
    if (doc == old) doc = part;
  return ffn;
}

void cls_SW::CreateMonolith(const MonolithArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  ElementSwitches elements = a.bElemExtr;
  std::array<QString, kElementCount> colors = a.sArrColor;
  CreateMonolith(elements, colors, a.sTemplatePlate, a.sTemplateAsse, a.bCPCB, a.bCopperOneFile,
                 a.bElemTopOneFile, a.bElemBotOneFile, a.dTopClearance_mm, a.dBotClearance_mm,
                 a.iAttrAdd, a.s3DAttrPos, a.s3DFontSizeMax, a.s3DFontSizeMin, a.d3DFontSizeCoef,
                 a.n3DAttrColor, a.bActiveMonolit, a.lblStatus1, a.lblStatus2);
}

void cls_SW::CreateMonolith(ElementSwitches& bElemExtr,
                            std::array<QString, kElementCount>& sArrColor,
                            const QString& sTemplatePlate, const QString& sTemplateAsse, bool bCPCB,
                            bool bCopperOneFile, bool bElemTopOneFile, bool bElemBotOneFile,
                            double dTopClearance_mm, double dBotClearance_mm, int iAttrAdd,
                            const QString& s3DAttrPos, const QString& s3DFontSizeMax,
                            const QString& s3DFontSizeMin, double d3DFontSizeCoef, int n3DAttrColor,
                            bool bActiveMonolit, StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  try {
    ISwModelDoc* doc =
        CreatePlate(bElemExtr, sArrColor, sTemplatePlate, sTemplateAsse, bCPCB, bCopperOneFile,
                    bElemTopOneFile, bElemBotOneFile, dTopClearance_mm, dBotClearance_mm,
                    lblStatus1, lblStatus2, false, false, bActiveMonolit);
    if (Ctx().IsStopProcess()) return;
    if (!doc) {
      MsgExclamation(QStringLiteral("Печатная плата не создана"));
      return;
    }
    struct Side {
      int element;
      int pads;
      const ComponentArray* comps;
      const char* word;
      long view;
      double thick;  // the texts' board thickness: 0 is the bottom side
    };
    const BoardModel& board = Ctx().board;
    // A composite board has saved its element parts into the components folder, inserted them
    // into the assembly and closed them. The components grow in their part opened again from
    // that file, which is saved once they stand, so that the assembly shows them.
    const bool composite = MainDoc && MainDoc != ElemDoc[0];
    // Each part opened again, with its file.
    QVector<QPair<QString, ISwModelDoc*>> reopened;
    const Side sides[] = {
        {Elem::CompsTop, Elem::PadsTop, &board.CompsTop, "Top", 1, Ctx().state.PlateThick},
        {Elem::CompsBot, Elem::PadsBot, &board.CompsBot, "Bottom", 2, 0},
    };
    for (const Side& s : sides) {
      const size_t e = size_t(s.element);
      if (!bElemExtr[e]) continue;
      const QString word = QString::fromLatin1(s.word);
      ShowStatus(lblStatus1, QStringLiteral("Выращивание компонентов..."));
      ShowStatus(lblStatus2, word + QStringLiteral(" компонент"));
      if (composite) {
        const QString ffn = ReopenElemPart(s.element);
        if (std::none_of(reopened.begin(), reopened.end(),
                         [&](const auto& r) { return r.first == ffn; }))
          reopened.push_back({ffn, ElemDoc[e]});
      }
      const QString padPlane = word + QStringLiteral(" КПК");
      // In a part of their own the components get the pad plane first; the board part has it.
      if (ElemDoc[e] != ElemDoc[0]) {
        const double pads = Ctx().Thickness(3, s.pads);  // metres
        GetRefPlane(ElemDoc[e], ElemPlaneCount[e], word + QStringLiteral(" основание"), padPlane,
                    pads);
      }
      int nDummyA = 0, nDummyB = 0;
      int counter =
          PickByElemDoc(nullptr, nullptr, 0, 0, ElemPlaneCount[0], ElemPlaneCount[e], s.element);
      CreateSimpleFeatures(*s.comps, ElemDoc[e], counter, word + QStringLiteral("  компоненты"),
                           sArrColor[e], QStringLiteral("0"), padPlane, lblStatus2,
                           Ctx().settings.ComponentsPlaceOn, 0);
      if (Ctx().IsStopProcess()) return;
      if (iAttrAdd >= 0) {
        ShowStatus(lblStatus1,
                   QStringLiteral("Вставка атрибутов со слоя ") + word + QStringLiteral("..."));
        ViewOrientationBoard(ElemDoc[e], s.view, nullptr);
        AttrToPartDoc(*s.comps, ElemDoc[e], iAttrAdd, s3DAttrPos, s.thick, s3DFontSizeMax,
                      s3DFontSizeMin, d3DFontSizeCoef, n3DAttrColor, counter, lblStatus2);
        if (Ctx().IsStopProcess()) return;
      }
      StoreByElemDoc(counter, nullptr, nullptr, nDummyA, nDummyB, ElemPlaneCount[0],
                     ElemPlaneCount[e], s.element);
    }
    HideEntitiesByName(doc, QStringLiteral("Top основание"), QStringLiteral("Bottom основание"),
                       QString(), QString(), QStringLiteral("PLANE"));
    for (int toggle : {5, 196}) IgnoreError([&] { doc->SetUserPreferenceToggle(toggle, false); });
    if (composite) {
      // Saved where the assembly finds them, and closed again as the composite board leaves its
      // parts. A part not saved stays open, so that what grew in it is not lost, and is said.
      for (auto& [ffn, part] : reopened) {
        const bool stoppedBefore = Ctx().app.bStopProcess;
        if (SaveDocAs(part, ffn) != 0) {
          // A save refused for the old file has been said, and stops the job.
          if (stoppedBefore || !Ctx().app.bStopProcess)
            MsgFailure(QStringLiteral("Не могу сохранить файл.\r\n") + ffn);
          continue;
        }
        ViewOrientationBoard(part, 7, nullptr, false);
        if (Ctx().IsStopProcess()) return;
        IgnoreError([&] { InterfaceOf<ISwDocumentsApp>(&Sw()).CloseDoc(ffn); });
      }
      if (auto* rebuild = dynamic_cast<ISwModelDocConfigurations*>(doc)) rebuild->EditRebuild3();
    } else {
      ViewOrientationBoard(ElemDoc[0], 7, nullptr);
    }
    ViewOrientationBoard(doc, 7, nullptr);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateMonolith"), e);
  }
}
