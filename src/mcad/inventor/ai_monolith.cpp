// The Inventor link's monolith: the board part with the components grown into it as simple bodies
// on their pad planes and, on request, their designators and values written above them.

#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/export_driver.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

void cls_AI::CreateMonolith(const MonolithArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  CreateMonolith(a.bElemExtr, a.sArrColor, a.sTemplatePlate, a.sTemplateAsse, a.bCPCB,
                 a.bCopperOneFile, a.bElemTopOneFile, a.bElemBotOneFile, a.dTopClearance_mm,
                 a.dBotClearance_mm, a.iAttrAdd, a.s3DAttrPos, a.s3DFontSizeMax, a.s3DFontSizeMin,
                 a.d3DFontSizeCoef, a.n3DAttrColor, a.bActiveMonolit, a.lblStatus1, a.lblStatus2);
}

void cls_AI::CreateMonolith(const ElementFlags& bElemExtr, const ElementColors& sArrColor,
                            const QString& sTemplatePlate, const QString& sTemplateAsse, bool bCPCB,
                            bool bCopperOneFile, bool bElemTopOneFile, bool bElemBotOneFile,
                            double dTopClearance_mm, double dBotClearance_mm, int iAttrAdd,
                            const QString& s3DAttrPos, const QString& s3DFontSizeMax,
                            const QString& s3DFontSizeMin, double d3DFontSizeCoef,
                            long n3DAttrColor, bool bActivePart, StatusLabel* lblStatus1,
                            StatusLabel* lblStatus2) {
  const NotMadeReport report(*this);
  try {
    // Inventor 10 writes texts facing up only: the Bottom texts would be lost.
    if (iAttrAdd >= 0 && AIMajorVersion == 10) {
      const int answer =
          MsgExclamation(QStringLiteral("В монолите Autodesk Inventor 10 значения атрибутов "
                                        "могут быть нанесены только на сторону слоя TOP\r\n"
                                        "Продолжить создание модели?"),
                         MsgStyle::YesNo);
      if (answer == MsgAnswer::No) return;
    }
    if (Ctx().IsStopProcess()) return;
    IAiDocument* mainDoc =
        CreatePlate(bElemExtr, sArrColor, sTemplatePlate, sTemplateAsse, bCPCB, bCopperOneFile,
                    bElemTopOneFile, bElemBotOneFile, dTopClearance_mm, dBotClearance_mm,
                    lblStatus1, lblStatus2, false, false, bActivePart);
    if (Ctx().IsStopProcess()) return;

    struct Side {
      int element;
      int pads;
      const ComponentArray* comps;
      const char* word;
      double sign;
      double thickness_mm;  // the texts' side selector: 0 is the Bottom side
    };
    const Side sides[] = {
        {Elem::CompsTop, 1, &Ctx().board.CompsTop, "Top", 1, Ctx().state.PlateThick},
        {Elem::CompsBot, 2, &Ctx().board.CompsBot, "Bottom", -1, 0},
    };
    for (const Side& s : sides) {
      const size_t e = size_t(s.element);
      if (!bElemExtr[e] || !ElemDocs[e] || !ElemBasePlanes[e]) continue;
      const QString word = QString::fromLatin1(s.word);
      ShowStatus(lblStatus1, QStringLiteral("Выращивание компонентов..."));
      ShowStatus(lblStatus2, s.sign > 0 ? QStringLiteral("Top компонент")
                                        : QStringLiteral("Bottom компоненты..."));
      // The pad plane outside the base plane by the pads' thickness; the part may have it.
      const double pads_cm = StrToDouble(Ctx().elements.ElemThickness[2][size_t(s.pads)]);
      IAiWorkPlane* padPlane =
          CreateOffsetPlane(ElemBasePlanes[e], word + QStringLiteral(" КПК"), s.sign * pads_cm);
      CreateSimpleFeatures(*s.comps, ElemBasePlanes[e], word + QStringLiteral("  компоненты"),
                           sArrColor[e], QStringLiteral("0"), lblStatus2, padPlane,
                           Ctx().settings.ComponentsPlaceOn, 0);
      if (Ctx().IsStopProcess()) return;
      // Inventor 10 gets the Top texts only, as the user agreed above.
      if (iAttrAdd >= 0 && (s.sign > 0 || AIMajorVersion != 10)) {
        ShowStatus(lblStatus1,
                   QStringLiteral("Вставка атрибутов со слоя ") + word + QStringLiteral("..."));
        AttrToAssembly(*s.comps, ElemDocs[e], iAttrAdd, s3DAttrPos, s.thickness_mm, s3DFontSizeMax,
                       s3DFontSizeMin, d3DFontSizeCoef, n3DAttrColor, lblStatus2);
        if (Ctx().IsStopProcess()) return;
      }
    }
    SetViewOrientation(mainDoc, AiValue::kIsoTopRightView);
    ShowStatus(lblStatus1, QString());
    ShowStatus(lblStatus2, QString());
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateMonolith"), e);
  }
}
