#include "mcad/export_options.h"

#include <optional>

#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/vb.h"

namespace {

QString Read(const char* key, const char* defaultValue) {
  return GetSetting(QString::fromUtf8(key), QString::fromUtf8(defaultValue));
}

// Yes/no keys: either anything but "0" is on, or only "1" is on.
bool ReadNotZero(const char* key, const char* defaultValue) {
  return Read(key, defaultValue) != QLatin1String("0");
}
bool ReadOnlyOne(const char* key) { return Read(key, "0") == QLatin1String("1"); }

// A number written with either decimal sign; nullopt when it is none.
std::optional<double> ReadNumber(const QString& text) {
  if (auto v = LocaleToDouble(text)) return v;
  QString swapped = text;
  if (swapped.contains(QLatin1Char(',')))
    swapped.replace(QLatin1Char(','), QLatin1Char('.'));
  else
    swapped.replace(QLatin1Char('.'), QLatin1Char(','));
  return LocaleToDouble(swapped);
}

// A font height: the stored text when its number is above 0, else the default text.
QString ReadHeight(const char* key, const char* defaultValue) {
  const QString text = Read(key, defaultValue);
  const auto v = ReadNumber(text);
  return v && *v > 0 ? text : QString::fromUtf8(defaultValue);
}

}  // namespace

const QStringList& DrawingScales() {
  static const QStringList scales{QStringLiteral("1 : 1"), QStringLiteral("1,5 : 1"),
                                  QStringLiteral("2 : 1"), QStringLiteral("2,5 : 1"),
                                  QStringLiteral("3 : 1"), QStringLiteral("4 : 1"),
                                  QStringLiteral("5 : 1"), QStringLiteral("10 : 1")};
  return scales;
}

QString NormalizeScale(const QString& scale) {
  return DrawingScales().contains(scale) ? scale : DrawingScales().front();
}

QStringList FontSizeItems() {
  static const double heights[] = {10, 7.5, 5, 3.5, 2.5, 2.2, 2.1, 2, 1.9, 1.8, 1.7, 1.6, 1.5, 1};
  QStringList items;
  for (double h : heights) items << Format(h, QStringLiteral("0.0"));
  return items;
}

void GetSettingRegistry(ExecOptions& o) {
  // Some fifty keys: the settings file is read once for all of them.
  const SettingsReading reading;
  const QString action = Read("WhatToDo", "0");
  o.WhatToDo = Like(action, QStringLiteral("[0-6]")) ? action : QStringLiteral("0");
  o.AttrPosition3D = Read("3DAttrPosition", "0");
  o.AttrPosition2D = Read("2DAttrPosition", "0");
  o.FixComponents = ReadNotZero("FixComponents", "0");
  o.ElemTopOneFile = ReadOnlyOne("ElemTopOneFile");
  o.ElemBotOneFile = ReadOnlyOne("ElemBotOneFile");
  o.CopperOneFile = ReadOnlyOne("CopperOneFile");
  for (int i = 0; i < kElementCount; ++i)
    Load().ElemChecked[i] = GetSetting(QStringLiteral("ElemChecked") + QString::number(i),
                                       QStringLiteral("0")) == QLatin1String("1");
  o.AttrExec3D = ReadNotZero("3DAttrExec", "0");
  o.AttrPlace3D = Read("3DAttrPlace", "0");
  o.AttrRelatively3D = ReadNotZero("3DAttrRelatively", "0");
  o.FontSizeMax3D = ReadHeight("3DFontSizeMax", "5,00");
  o.FontSizeMin3D = ReadHeight("3DFontSizeMin", "1,00");
  o.DrawFontSizeLast = ReadHeight("DrawFontSizeLast", "2,5");
  const auto coef =
      ReadNumber(GetSetting(QStringLiteral("3DAttrCoefficient"), FormatNumberLocal("0.5")));
  o.AttrCoefficient3D = coef && *coef >= 0.1 && *coef <= 1.5 ? *coef : 0.5;
  const auto color = LocaleToInt32(Read("3DAttrColor", "0"));
  o.AttrColor3D = color ? *color : 0;
  o.CreateDrawingPlate = ReadNotZero("CreateDrawingPlate", "0");
  o.CreateDrawingAssebmbly = ReadNotZero("CreateDrawingAssebmbly", "0");
  o.DrawPlateScaleLast = NormalizeScale(Read("DrawPlateScaleLast", "1 : 1"));
  o.DrawAsseScaleLast = NormalizeScale(Read("DrawAsseScaleLast", "1 : 1"));
  o.ExecAttrInSideView = ReadNotZero("ExecAttrInSideView", "0");
  const QString names = Read("AttrNamesToDraw", "0");
  o.AttrNamesToDraw = Like(names, QStringLiteral("[123]")) ? names : QStringLiteral("0");
  o.AttrToDrawFromLayer = Read("AttrToDrawFromLayer", "0") == QLatin1String("0")
                              ? QStringLiteral("0")
                              : QStringLiteral("1");
  o.ExecOnlyAttributes = ReadNotZero("ExecOnlyAttributes", "0");
  o.ExecCreateMountingViews = ReadNotZero("ExecCreateMountingViews", "0");
  o.ExecOnActiveSheet = ReadNotZero("ExecOnActiveSheet", "1");
  o.ExecOnAddedSheet = ReadNotZero("ExecOnAddedSheet", "0");
  o.ExecOnlyMissingViews = ReadNotZero("ExecOnlyMissingViews", "0");
  o.ExecReplaceMountingViews = ReadNotZero("ExecReplaceMountingViews", "0");
  o.ExecReplaceAllMountingViews = ReadNotZero("ExecReplaceAllMountingViews", "1");
  o.ExecReplaceSelectedMountingViews = ReadNotZero("ExecReplaceSelectedMountingViews", "0");
}

double MaxCompHeight(const ComponentArray& comps, double substrateThick, double& maxHeightBelow) {
  double maxHeight = 0;
  if (comps.empty() || !comps.front()) return maxHeight;
  for (const ComponentPtr& c : comps) {
    if (!c) continue;
    maxHeight = std::max(maxHeight, c->Offset + c->Height());
    const double below = c->HeightDown() - substrateThick - c->Offset;
    if (below > maxHeightBelow) maxHeightBelow = below;
  }
  return maxHeight;
}
