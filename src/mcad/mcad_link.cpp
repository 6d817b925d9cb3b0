#include "mcad/mcad_link.h"

#include "platform/platform.h"
#include "shell/messages.h"
#include "shell/vb.h"

namespace {

using LinkSlot = std::function<IMcadLink*(int)>;

LinkSlot& Links() { return Platform().links.mcadLinks; }

// Builds "name=value, name=value, ..." in the order the fields are added.
class ArgList {
 public:
  ArgList& Flag(const char* name, bool v) { return Add(name, v ? "1" : "0"); }
  ArgList& Int(const char* name, int v) { return Add(name, QString::number(v)); }
  ArgList& Num(const char* name, double v) { return Add(name, NumTextDot(v)); }
  ArgList& Text(const char* name, const QString& v) {
    return Add(name, QLatin1Char('"') + v + QLatin1Char('"'));
  }
  ArgList& Elements(const char* name, const ElementFlags& v) {
    QStringList on;
    for (int i = 0; i < kElementCount; ++i)
      if (v[i]) on << QString::number(i);
    return Add(name, QLatin1Char('[') + on.join(QLatin1Char(' ')) + QLatin1Char(']'));
  }
  // Colour texts of the elements that are set.
  ArgList& Colors(const char* name, const ElementColors& v, const ElementFlags& set) {
    QStringList on;
    for (int i = 0; i < kElementCount; ++i)
      if (set[i]) on << QString::number(i) + QLatin1Char(':') + v[i];
    return Add(name, QLatin1Char('[') + on.join(QLatin1Char(' ')) + QLatin1Char(']'));
  }
  ArgList& Sink(const char* name, const void* sink) {
    return Add(name, sink ? QString::fromLatin1(name) : QStringLiteral("none"));
  }
  QString Done() const { return parts_.join(QStringLiteral(", ")); }

 private:
  ArgList& Add(const char* name, const QString& value) {
    parts_ << QString::fromLatin1(name) + QLatin1Char('=') + value;
    return *this;
  }
  QStringList parts_;
};

// The ten leading arguments shared by the monolith and the board part.
ArgList BoardElements(const BoardElementArgs& a) {
  ArgList list;
  list.Elements("bElemExtr", a.bElemExtr)
      .Colors("sArrColor", a.sArrColor, a.bElemExtr)
      .Text("sTemplatePlate", a.sTemplatePlate)
      .Text("sTemplateAsse", a.sTemplateAsse)
      .Flag("bCPCB", a.bCPCB)
      .Flag("bCopperOneFile", a.bCopperOneFile)
      .Flag("bElemTopOneFile", a.bElemTopOneFile)
      .Flag("bElemBotOneFile", a.bElemBotOneFile)
      .Num("dTopClearance_mm", a.dTopClearance_mm)
      .Num("dBotClearance_mm", a.dBotClearance_mm);
  return list;
}

}  // namespace

IMcadLink* McadLink(int mcadIndex) {
  if (!Links() || mcadIndex < 0 || mcadIndex > 2) return nullptr;
  return Links()(mcadIndex);
}

void InstallMcadLinks(std::function<IMcadLink*(int)> links) { Links() = std::move(links); }

QString ArgsText(const MonolithArgs& a) {
  return BoardElements(a)
      .Int("iAttrAdd", a.iAttrAdd)
      .Text("s3DAttrPos", a.s3DAttrPos)
      .Text("s3DFontSizeMax", a.s3DFontSizeMax)
      .Text("s3DFontSizeMin", a.s3DFontSizeMin)
      .Num("d3DFontSizeCoef", a.d3DFontSizeCoef)
      .Int("n3DAttrColor", a.n3DAttrColor)
      .Flag("bActiveMonolit", a.bActiveMonolit)
      .Sink("lblStatus1", a.lblStatus1)
      .Sink("lblStatus2", a.lblStatus2)
      .Done();
}

QString ArgsText(const PlateArgs& a) {
  return BoardElements(a)
      .Sink("lblStatus1", a.lblStatus1)
      .Sink("lblStatus2", a.lblStatus2)
      .Flag("bCopyModels", a.bCopyModels)
      .Flag("bEmptyCompsPCB", a.bEmptyCompsPCB)
      .Flag("bNewAssemblyFollows", a.bNewAssemblyFollows)
      .Done();
}

QString ArgsText(const AssemblyArgs& a) {
  return ArgList()
      .Int("iAttrAdd", a.iAttrAdd)
      .Text("s3DAttrPos", a.s3DAttrPos)
      .Text("sTemplatePart", a.sTemplatePart)
      .Text("sTemplateAsse", a.sTemplateAsse)
      .Num("dPlateThick_mm", a.dPlateThick_mm)
      .Flag("bFix", a.bFix)
      .Text("sFontSizeMax", a.sFontSizeMax)
      .Text("sFontSizeMin", a.sFontSizeMin)
      .Num("dFontSizeCoef", a.dFontSizeCoef)
      .Int("n3DAttrColor", a.n3DAttrColor)
      .Flag("bCopyModels", a.bCopyModels)
      .Flag("bCompsOnlyReplace", a.bCompsOnlyReplace)
      .Flag("bCompsOnlyAdd", a.bCompsOnlyAdd)
      .Flag("bCompsExcludeFromBOM", a.bCompsExcludeFromBOM)
      .Sink("lblStatus1", a.lblStatus1)
      .Sink("lblStatus2", a.lblStatus2)
      .Done();
}

QString ArgsText(const DrawingViewsArgs& a) {
  return ArgList()
      .Num("dScale", a.dScale)
      .Flag("bPlateDoc", a.bPlateDoc)
      .Flag("bCPCB", a.bCPCB)
      .Flag("bAsseDoc", a.bAsseDoc)
      .Text("sTemplateDrawPP", a.sTemplateDrawPP)
      .Text("sTemplateDrawSB", a.sTemplateDrawSB)
      .Sink("lblStatus1", a.lblStatus1)
      .Sink("lblStatus2", a.lblStatus2)
      .Done();
}

QString ArgsText(const AttrToDrawViewArgs& a) {
  QStringList refDes;
  if (a.arrComp)
    for (const ComponentPtr& c : *a.arrComp)
      if (c) refDes << c->RefDes;
  return ArgList()
      .Num("dSignSide", a.dSignSide)
      .Text("arrComp", refDes.join(QLatin1Char(',')))
      .Int("iAttrAdd", a.iAttrAdd)
      .Text("sAttrPos", a.sAttrPos)
      .Text("sFontSize", a.sFontSize)
      .Flag("bOnlyInSideView", a.bOnlyInSideView)
      .Sink("lblStatus1", a.lblStatus1)
      .Sink("lblStatus2", a.lblStatus2)
      .Int("lNumbView", a.lNumbView)
      .Done();
}

QString ArgsText(const MountingViewsArgs& a) {
  return ArgList()
      .Flag("bInToActiveSheet", a.bInToActiveSheet)
      .Flag("bInsertMissingViews", a.bInsertMissingViews)
      .Flag("bReplaceAll", a.bReplaceAll)
      .Flag("bReplaceSel", a.bReplaceSel)
      .Flag("bCopyModelsToCompPCB", a.bCopyModelsToCompPCB)
      .Sink("lblStatus1", a.lblStatus1)
      .Sink("lblStatus2", a.lblStatus2)
      .Done();
}

QString ArgsText(const OccurrencesArgs& a) {
  return ArgList()
      .Flag("bModify", a.bModify)
      .Sink("pbAll", a.pbAll)
      .Sink("lblStatus1", a.lblStatus1)
      .Sink("lblStatus2", a.lblStatus2)
      .Sink("pnStatus", a.pnStatus)
      .Done();
}

bool UnreachableMcadLink::IsOpen(StatusSink* pnStatus, bool bOnlyLoadedSW) {
  const QString connecting = ConnectingText();
  if (pnStatus && !connecting.isEmpty()) pnStatus->SetText(connecting);
  MsgExclamation(RefusalText(bOnlyLoadedSW));
  return false;
}

int UnreachableMcadLink::OccurrencesQueryOrModify(const OccurrencesArgs& args) {
  IsOpen(args.pnStatus, false);
  return 0;
}

QString DocumentToDrawNotSavedText(const QString& system, bool assembly) {
  return (assembly ? QStringLiteral("Сборочный чертеж не создан — сборка не сохранена в файл.")
                   : QStringLiteral("Чертеж печатной платы не создан — деталь печатной платы не "
                                    "сохранена в файл.")) +
         QStringLiteral("\r\rСохраните ") +
         (assembly ? QStringLiteral("сборку") : QStringLiteral("деталь")) + QStringLiteral(" в ") +
         system + QStringLiteral(" и выведите чертеж еще раз.");
}
