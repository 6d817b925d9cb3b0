#include "shell/elements.h"

#include <stdexcept>

#include "platform/program_state.h"
#include "shell/element_defaults.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/numbers.h"
#include "shell/vb.h"

void ElementTables::reset() { *this = ElementTables(); }

ElementTables& Elements() { return ProgramState<ElementTables>("Elements()"); }

namespace {

const char* const kThicknessKey[kElementCount] = {"PlateThickness",
                                                  "TopCPadThickness",
                                                  "BotCPadThickness",
                                                  "TopVPadThickness",
                                                  "BotVPadThickness",
                                                  "TopWireThickness",
                                                  "BotWireThickness",
                                                  "TopPourThickness",
                                                  "BotPourThickness",
                                                  "TopPolyThickness",
                                                  "BotPolyThickness",
                                                  "TopMaskThickness",
                                                  "BotMaskThickness",
                                                  "TopSilkThickness",
                                                  "BotSilkThickness",
                                                  "",
                                                  "",
                                                  "PHolesThickness",
                                                  "VHolesThickness",
                                                  "MHolesThickness"};

const char* const kViewKey[kElementCount] = {"",
                                             "ViewTopCPad",
                                             "ViewBotCPad",
                                             "ViewTopVPad",
                                             "ViewBotVPad",
                                             "ViewTopWire",
                                             "ViewBotWire",
                                             "ViewTopPour",
                                             "ViewBotPour",
                                             "ViewTopPoly",
                                             "ViewBotPoly",
                                             "ViewTopMask",
                                             "ViewBotMask",
                                             "ViewTopSilk",
                                             "ViewBotSilk",
                                             "ViewTopComp",
                                             "ViewBotComp",
                                             "ViewCHoles",
                                             "ViewVHoles",
                                             "ViewMHoles"};

void FillTemplateFilters(ElementTables& t) {
  const QString systems[3] = {QStringLiteral("Autodesk Inventor"), QStringLiteral("CATIA"),
                              QStringLiteral("SolidWorks")};
  const QString part[3] = {QStringLiteral("ipt"), QStringLiteral("CATPart"),
                           QStringLiteral("prtdot")};
  const QString assy[3] = {QStringLiteral("iam"), QStringLiteral("CATProduct"),
                           QStringLiteral("asmdot")};
  const QString drawing[3] = {QStringLiteral("idw"), QStringLiteral("CATDrawing"),
                              QStringLiteral("drwdot")};
  auto filter = [](const QString& what, const QString& system, const QString& ext) {
    return what + QLatin1Char(' ') + system + QStringLiteral(" (*.") + ext +
           QStringLiteral(")|*.") + ext;
  };
  for (int m = 0; m < 3; ++m) {
    t.McadTemplateFilter[m][0] = filter(QStringLiteral("Шаблон детали"), systems[m], part[m]);
    t.McadTemplateFilter[m][1] = filter(QStringLiteral("Шаблон сборки"), systems[m], assy[m]);
    for (int k = 2; k <= 4; ++k)
      t.McadTemplateFilter[m][k] = filter(QStringLiteral("Шаблон чертежа"), systems[m], drawing[m]);
    t.McadTemplateFilter[m][5].clear();
    t.McadTemplateFilter[m][6] = systems[m];
  }
}

}  // namespace

void FillingArrays() { FillingArrays(Elements()); }

void FillingArrays(ElementTables& t) {
  try {
    FillTemplateFilters(t);
    for (int i = 0; i < kElementCount; ++i)
      t.ElemThicknessBuiltIn[i] = QString::fromLatin1(kElemThicknessBuiltIn[i]);
    for (int i = 0; i < kElementCount; ++i)
      t.ElemThicknessKey[i] = QString::fromLatin1(kThicknessKey[i]);
    for (int i = 0; i < kElementCount; ++i) t.ElemViewKey[i] = QString::fromLatin1(kViewKey[i]);
    for (int i = 1; i < kElementCount; ++i) {
      t.ElemImageOff[i] = t.ElemViewKey[i] + QLatin1Char('0');
      t.ElemImageOn[i] = t.ElemViewKey[i] + QLatin1Char('1');
    }
    for (int i = 0; i < kElementCount; ++i) {
      const QString n = QString::number(i);
      t.ElemLoadSettingKey[i] = QStringLiteral("ElemLoad") + n;
      t.ElemCheckedSettingKey[i] = QStringLiteral("ElemChecked") + n;
      t.ElemExtrudeColorSettingKey[i] = QStringLiteral("ElemExtrudeColor") + n;
      if (i >= 1 && i <= 16)
        t.ElemExtrudePlaceSettingKey[i] = QStringLiteral("ElemExtrudePlace") + n;
      t.ElemColorSettingKey[i] = QStringLiteral("ElemInGraphicalWindowColor") + n;
      t.ElemViewSettingKey[i] = QStringLiteral("ElemInGraphicalWindowView") + n;
    }
    for (int i = 0; i < kElementCount; ++i)
      t.ElemDefaultColor[i] = QString::number(kElemDefaultColor[i]);
    const char* const board[6] = {".emn", ".brd", ".brd", ".bdf", ".idb", ".idf"};
    const char* const library[6] = {".emp", ".lib", ".pro", ".ldf", ".idl", ".lib"};
    for (int p = 0; p < 6; ++p) {
      t.IdfExtensionPairs[0][p] = QString::fromLatin1(board[p]);
      t.IdfExtensionPairs[1][p] = QString::fromLatin1(library[p]);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("FillingArrays"), e);
  }
}

void FillLayerBodyNames() { FillLayerBodyNames(Elements(), Load().EcadFileName); }

void FillLayerBodyNames(ElementTables& tables, const QString& ecadFileName) {
  // Top bodies, then bottom bodies, then the one body of all holes; polygons before pours.
  static const struct {
    int index;
    const char* name;
  } kBodies[] = {{0, "Substrate"}, {1, "T_CPad"},  {3, "T_VPad"},  {5, "T_Wire"},  {9, "T_Poly"},
                 {7, "T_Pour"},    {11, "T_Mask"}, {13, "T_Silk"}, {15, "T_Comp"}, {2, "B_CPad"},
                 {4, "B_VPad"},    {6, "B_Wire"},  {10, "B_Poly"}, {8, "B_Pour"},  {12, "B_Mask"},
                 {14, "B_Silk"},   {16, "B_Comp"}, {17, "Holes"}};
  for (const auto& b : kBodies)
    tables.ElemBodyName[b.index] = ElementPartName(ecadFileName, QString::fromLatin1(b.name));
}

void FillThicknessUnitsRow(ThicknessTable& table, int row) {
  if (row < 0 || row >= kElementCount) throw std::out_of_range("Subscript out of range");
  const double mm = StrToDouble(table[1][row]);
  table[0][row] = Format(mm * 1000, QStringLiteral("0.0##"));
  table[2][row] = Format(mm * 0.1, QStringLiteral("0.0###"));
  table[3][row] = Format(mm * 0.001, QStringLiteral("0.0#####"));
  table[4][row] = Format(mm * 39.37007874015748, QStringLiteral("0.0#"));
}
