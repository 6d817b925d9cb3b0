#include "mcad/exec_dialog.h"

#include "platform/platform.h"
#include "shell/load_state.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/vb.h"

namespace {

bool IsTopRow(int element) { return element % 2 == 1; }

template <typename Array>
void CountChecked(const Array& items, int& nChecked, int& nTotal) {
  for (const auto& item : items) {
    if (!item) continue;
    ++nTotal;
    if (item->Checked) ++nChecked;
  }
}

using ThicknessOpener = std::function<void(const ThicknessRequest&)>;

ThicknessOpener& ThicknessOpenerSlot() { return Platform().links.thicknessOpener; }

QString Flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

bool EntityIsExist(const EntityArray& items, int& nCheckedCount, int& nTotalCount) {
  nCheckedCount = 0;
  nTotalCount = 0;
  CountChecked(items, nCheckedCount, nTotalCount);
  return nCheckedCount > 0;
}

bool CompsIsExist(const ComponentArray& items, int& nCheckedCount, int& nTotalCount) {
  nCheckedCount = 0;
  nTotalCount = 0;
  CountChecked(items, nCheckedCount, nTotalCount);
  return nCheckedCount > 0;
}

bool PolysIsExist(const PolygonArray& items, int& nCheckedCount, int& nTotalCount) {
  nCheckedCount = 0;
  nTotalCount = 0;
  for (const PolygonPtr& poly : items) {
    if (!poly) continue;
    ++nTotalCount;
    if (poly->Checked) ++nCheckedCount;
    const EntityArray contour = poly->PolyLAC();
    if (poly->LineWidth > 0 && !contour.empty() && contour.front())
      CountChecked(contour, nCheckedCount, nTotalCount);
  }
  return nCheckedCount > 0;
}

bool CompSilkIsExist(const ComponentArray& items, int& nCheckedCount, int& nTotalCount) {
  nCheckedCount = 0;
  nTotalCount = 0;
  for (const ComponentPtr& comp : items) {
    if (!comp) continue;
    ++nTotalCount;
    int checked = 0, total = 0;
    if (EntityIsExist(comp->SilkLAC(), checked, total)) ++nCheckedCount;
  }
  return nCheckedCount > 0;
}

int CheckedHoleRows(const HoleTable& checked) {
  if (checked.empty() || checked.front()[HoleField::Diameter].isEmpty()) return 0;
  return static_cast<int>(checked.size());
}

QString ElemCountCaption(int checked, int total) {
  QString text = QString::number(checked);
  if (total > 0) text += QLatin1Char('/') + QString::number(total);
  return text;
}

std::array<ElemRowState, kElementCount> PlateAndCompsRows(const BoardModel& b, bool bOnlyComps,
                                                          bool bOnlyAttr, bool bOnlyMView) {
  std::array<ElemRowState, kElementCount> rows{};
  const bool board = !(bOnlyComps || bOnlyAttr || bOnlyMView);
  auto entities = [&](int i, const EntityArray& items) {
    rows[i].enabled = EntityIsExist(items, rows[i].checked, rows[i].total) && board;
  };
  auto comps = [&](int i, const ComponentArray& items) {
    rows[i].enabled = CompsIsExist(items, rows[i].checked, rows[i].total) && board;
  };
  auto polys = [&](int i, const PolygonArray& items) {
    rows[i].enabled = PolysIsExist(items, rows[i].checked, rows[i].total) && board;
  };
  entities(0, b.BoardLAC);
  comps(1, b.CPadsTop);
  comps(2, b.CPadsBot);
  comps(3, b.VPadsTop);
  comps(4, b.VPadsBot);
  entities(5, b.WiresTop);
  entities(6, b.WiresBot);
  polys(7, b.PoursTop);
  polys(8, b.PoursBot);
  polys(9, b.PolysTop);
  polys(10, b.PolysBot);
  polys(11, b.MasksTop);
  polys(12, b.MasksBot);
  // Silkscreen: usable when the components' silk or the free silk has checked entities; the
  // label counts the free silk.
  auto silk = [&](int i, const ComponentArray& compsOfSide, const EntityArray& silkOfSide) {
    const bool compSilk = CompSilkIsExist(compsOfSide, rows[i].checked, rows[i].total);
    const bool freeSilk = EntityIsExist(silkOfSide, rows[i].checked, rows[i].total);
    rows[i].enabled = board && (compSilk || freeSilk);
  };
  silk(13, b.CompsTop, b.SilkTop);
  silk(14, b.CompsBot, b.SilkBot);
  const HoleTable* holes[3] = {&b.PinHolesChecked, &b.ViaHolesChecked, &b.MountHolesChecked};
  for (int k = 0; k < 3; ++k) {
    ElemRowState& row = rows[17 + k];
    row.checked = CheckedHoleRows(*holes[k]);
    row.total = 0;
    row.enabled = row.checked >= 1 && board;
  }
  for (int i : {15, 16}) {
    const ComponentArray& items = i == 15 ? b.CompsTop : b.CompsBot;
    rows[i].enabled = CompsIsExist(items, rows[i].checked, rows[i].total) && (bOnlyComps || board);
  }
  return rows;
}

ThicknessTexts BoardThicknessTexts(const QString& mmText) {
  const QString text = mmText + QStringLiteral(" мм");
  return {text, text};
}

ThicknessTexts LayerThicknessTexts(int element, const QString& mmText) {
  ThicknessTexts t;
  const double d = StrToDouble(mmText);
  t.caption = NumText(d * 1000);
  if (d != 0) {
    t.toolTip = d >= 1 ? Format(d, QStringLiteral("0.000")) + QStringLiteral(" мм")
                       : NumText(d * 1000) + QStringLiteral(" мкм");
    if (element > 16) t.toolTip = QStringLiteral("Толщина металлизации ") + t.toolTip;
  } else {
    t.toolTip =
        element > 16 ? QStringLiteral("Без металлизации") : QStringLiteral("Толщина не задана");
  }
  return t;
}

bool CopperEqualThick(const std::array<QString, kElementCount>& captions,
                      const std::array<bool, kElementCount>& enabled) {
  const QString* reference = nullptr;
  for (int i = 1; i <= 10; ++i) {
    if (!enabled[i]) continue;
    if (!reference)
      reference = &captions[i];
    else if (captions[i] != *reference)
      return false;
  }
  return true;
}

ExtrudePlacement PlaceElement(int element, const QString& stored, bool loading, double y,
                              double h) {
  ExtrudePlacement p;
  const bool top = IsTopRow(element);
  if (loading) {
    p.value = stored == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    // Top rows stand above the bar: their own-file half is the upper one.
    p.atTop = (p.value == QLatin1String("1")) == top;
  } else if (h / 2 > y) {
    p.atTop = true;
    p.value = Flag(top);
  } else {
    p.atTop = false;
    p.value = Flag(!top);
  }
  p.toolTip = p.value == QLatin1String("1") ? QStringLiteral("Вырастить на основании ПП")
                                            : QStringLiteral("Вырастить в отдельном файле");
  return p;
}

OneFileCounts CountOneFileRows(const LoadState& load, const SettingsMirror& settings,
                               const std::array<bool, kElementCount>& rowOn, bool copperOne) {
  OneFileCounts n;
  for (int i = 1; i <= 14; ++i) {
    if (!load.ElemLoaded[i] || !load.ElemChecked[i] || !rowOn[i]) continue;
    if (settings.ElemExtrudePlace[i] != QLatin1String("1")) continue;
    if (copperOne && i <= 10) continue;
    (IsTopRow(i) ? n.top : n.bot)++;
  }
  return n;
}

QString PlateTabKey(const std::array<bool, kElementCount>& rowOn) {
  QString key = QStringLiteral("Plate");
  if (rowOn[0]) key += QStringLiteral("Sub");
  bool top = false, bot = false;
  for (int i = 1; i <= 14; ++i) (IsTopRow(i) ? top : bot) |= rowOn[i];
  if (top) key += QStringLiteral("Top");
  if (bot) key += QStringLiteral("Bot");
  return key;
}

QString CompsTabKey(bool topOn, bool botOn) {
  if (topOn && botOn) return QStringLiteral("comps");
  if (topOn) return QStringLiteral("compsTop");
  if (botOn) return QStringLiteral("compsBot");
  return QStringLiteral("compsdis");
}

QString AttrsTabKey(bool attrsOn) {
  return attrsOn ? QStringLiteral("attrs") : QStringLiteral("attrsdis");
}

QString McadOptionCaption(int mcadIndex) {
  switch (mcadIndex) {
    case 0:
      return QStringLiteral("Autodesk &Inventor");
    case 1:
      return QStringLiteral("&CATIA");
    case 2:
      return QStringLiteral("Solid&Works");
    default:
      return QString();
  }
}

QString WithoutAmpersands(QString text) { return text.remove(QLatin1Char('&')); }

QString ExecCaption(int mcadIndex) {
  return QStringLiteral("Выполнить ") + WithoutAmpersands(McadOptionCaption(mcadIndex));
}

QString TemplatesTabCaption(int mcadIndex) {
  return QStringLiteral("&Шаблоны ") + WithoutAmpersands(McadOptionCaption(mcadIndex));
}

QString TemplateKey(int mcadIndex, int row) {
  return QStringLiteral("LastMCADTemplate") + QString::number(mcadIndex) + QString::number(row);
}

bool ActionOfferedFor(int action, bool inventorOrSolidWorks) {
  return (action == 1 || action == 5 || action == 6) ? inventorOrSolidWorks : true;
}

const std::array<ActionInfo, 7>& Actions() {
  static const std::array<ActionInfo, 7> actions{{
      {{QStringLiteral("Вырастить"), QStringLiteral("с нова")},
       QStringLiteral("Создать новую деталь(и) и вырастить в выбранные элементы ПП, компоненты, "
                      "атрибуты")},
      {{QStringLiteral("Довырастить"), QStringLiteral("в активной"), QStringLiteral("детали")},
       QStringLiteral("Добавить выращиванием выбранные элементы ПП, компоненты, атрибуты")},
      {{QStringLiteral("Создать"), QStringLiteral("новую"), QStringLiteral("сборку")},
       QStringLiteral("Вырастить новую ПП и установить на ней 3D-компоненты")},
      {{QStringLiteral("Заменить"), QStringLiteral("компоненты"),
        QStringLiteral("в активной сборке")},
       QStringLiteral("Вставить компоненты (с поиском и заменой) в активную сборку")},
      {{QStringLiteral("Добавить"), QStringLiteral("компоненты"),
        QStringLiteral("в активную сборку")},
       QStringLiteral("Только добавить компоненты в активную сборку (без поиска и замены)")},
      {{QStringLiteral("Нанести"), QStringLiteral("на вид чертежа"), QStringLiteral("БПО")},
       QStringLiteral("Нанести на выделенный вид чертежа атрибуты (БПО либо Value либо БПО / "
                      "Value)")},
      {{QStringLiteral("Вставить"), QStringLiteral("виды установки")},
       QStringLiteral("Вставить виды установки компонентов на активный или новый лист чертежа")},
  }};
  return actions;
}

QString ActionCaption(int action) {
  if (action < 0 || action > 6) return QString();
  return Actions()[static_cast<size_t>(action)].lines.join(QLatin1Char('\n'));
}

ActionTabs TabsOfAction(int action) {
  if (action == 3 || action == 4) return {1, 2};
  if (action == 5 || action == 6) return {2, 0};
  return {1, 0};
}

QStringList ClearanceItems() {
  QStringList items;
  for (int n = 0; n <= 20; ++n) items << Format(n * 0.05, QStringLiteral("0.00"));
  return items;
}

int ClearanceIndex(const QString& stored) {
  const int i = static_cast<int>(ClearanceItems().indexOf(stored));
  return i < 0 ? 0 : i;
}

void RecordingExecHost::SetEditMcadEnabled(int index, bool enabled) {
  calls << QStringLiteral("SetEditMcadEnabled(%1, %2)").arg(index).arg(Flag(enabled));
}
void RecordingExecHost::SetMcadToEcadCaption(const QString& caption) {
  calls << QStringLiteral("SetMcadToEcadCaption(%1)").arg(caption);
}
void RecordingExecHost::SetToolButtonTip(const QString& key, const QString& tip) {
  calls << QStringLiteral("SetToolButtonTip(%1, %2)").arg(key, tip);
}
void RecordingExecHost::ApplyPlateThick(const QString& text, const QString& tip) {
  calls << QStringLiteral("ApplyPlateThick(%1, %2)").arg(text, tip);
}
void RecordingExecHost::LibrUpdate() { calls << QStringLiteral("LibrUpdate()"); }
void RecordingExecHost::ChangeElemLoad() { calls << QStringLiteral("ChangeElemLoad()"); }
void RecordingExecHost::ShowModels() { calls << QStringLiteral("ShowModels()"); }
int RecordingExecHost::CheckedComponentsCount(const QString& sLayerKey, QString& sStrRefDes) {
  const QPair<int, QString> answer = checkedComponents.value(sLayerKey);
  sStrRefDes = answer.second;
  return answer.first;
}

void OpenThicknessDialog(const ThicknessRequest& request) {
  if (ThicknessOpenerSlot()) ThicknessOpenerSlot()(request);
}

void InstallThicknessOpener(std::function<void(const ThicknessRequest&)> opener) {
  ThicknessOpenerSlot() = std::move(opener);
}

QString ThicknessDialogTitle(int element) {
  static const char* const titles[kElementCount] = {"Толщина основания печатной платы",
                                                    "Толщина Top КПК",
                                                    "Толщина Bottom КПК",
                                                    "Толщина Top КППО",
                                                    "Толщина Bottom КППО",
                                                    "Толщина Top проводников",
                                                    "Толщина Bottom проводников",
                                                    "Толщина Top заливки",
                                                    "Толщина Bottom заливки",
                                                    "Толщина Top полигонов",
                                                    "Толщина Bottom полигонов",
                                                    "Толщина Top масок",
                                                    "Толщина Bottom масок",
                                                    "Толщина Top маркировки",
                                                    "Толщина Bottom маркировки",
                                                    "",
                                                    "",
                                                    "Толщина металлизации",
                                                    "Толщина металлизации",
                                                    "Толщина металлизации"};
  if (element < 0 || element >= kElementCount) return QString();
  return QString::fromUtf8(titles[element]);
}

int CoefToSliderPos(double coefficient) {
  // Position v stands for (16 - v) / 10; tested from the largest coefficient down.
  for (int v = 1; v <= 14; ++v)
    if (coefficient >= (16 - v) / 10.0 - 1e-9) return v;
  return 15;
}

OptionGroupStates OptionGroupsFor(int action, bool inventor, bool solidWorks, bool compsLoaded) {
  OptionGroupStates s;
  s.partAction = action >= 0 && action <= 2;
  s.onlyComps = action == 3 || action == 4;
  s.compsAllowed = compsLoaded && action >= 0 && action != 5 && action != 6;
  const bool c = s.compsAllowed;
  s.placeOn = c;
  s.occuRef = (solidWorks && action == 2) || c;
  s.occuRefWhite = c || action == 2;
  s.occuName = c || action == 2;
  s.attrToFile = c;
  s.attrToFileSw = c && solidWorks;
  s.attrs3D = (solidWorks || inventor) && s.partAction;
  s.createDrawing = s.partAction;
  s.onlyAttr = action == 5;
  s.applyToDraw = s.partAction || action == 5;
  s.mountView = action == 6 && (solidWorks || inventor);
  s.drawHandlersAgain = s.partAction;
  return s;
}

std::array<ThickRowState, kElementCount> ThickRowStates(
    bool bExtrudeOrAsse, bool bOnlyComps, const std::array<bool, kElementCount>& rowOn) {
  std::array<ThickRowState, kElementCount> rows{};
  for (int i = 0; i < kElementCount; ++i) {
    ThickRowState& r = rows[i];
    if (i == 15 || i == 16) {
      r.shown = rowOn[i] && bExtrudeOrAsse;
      continue;
    }
    r.shown = rowOn[i] && !bOnlyComps;
    r.thickVisible = i <= 2 ? (bExtrudeOrAsse || bOnlyComps) : r.shown;
  }
  return rows;
}
