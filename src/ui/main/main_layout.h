#pragma once
// Where the main window's size-dependent controls go, in twips (15 a pixel): the window is at
// least 13000 x 10000 twips; the left column's tree reaches down to the attribute tabs above the
// status bar; the board pictures fill the right area from their fixed top down to the splitter,
// by the view mode; the component list and the "Загружено" frame fill the rest below it.

#include <QRectF>
#include <QString>

// Design values the layout relies on, twips.
namespace MainDesign {
constexpr double MinWidth = 13000;
constexpr double MinHeight = 10000;
constexpr double Margin = 60;  // tvPCB.Left
constexpr double PicLeft = 3900;
constexpr double PicTop = 915;
constexpr double TreeTop = 1260;
constexpr double AttrTop = 6240;  // design top of tbsAttr
constexpr double AttrHeight = 2355;
constexpr double StatusHeight = 315;
// The "Загружено" frame holds its three counters under their captions, one a line, above the
// list; its width takes the captions and the list's four columns beside a scroll bar.
constexpr double LoadedWidth = 3900;
constexpr double LoadedListTop = 1170;
constexpr double SplitterHeight = 40;
}  // namespace MainDesign

struct MainLayoutInput {
  // The window's outer size and its inner (client) size, twips.
  double outerWidth = 0, outerHeight = 0;
  double innerWidth = 0, innerHeight = 0;
  // The splitter's top, twips.
  double y = 0;
  // Key of the selected view tab: "Top", "Bottom", "TopBottomVer" or "TopBottomHor".
  QString mode;
};

struct MainLayout {
  // The window's outer and inner size after the minimum.
  double outerWidth = 0, outerHeight = 0, innerHeight = 0;
  // The splitter's top after its limit.
  double y = 0;
  double stBarTop = 0;
  double tbsAttrTop = 0;
  double tvPCBHeight = 0;
  double pagesTop = 0;  // top of the four attribute pages
  QRectF pic0, pic1, splitter, lvComps, fraLoaded;
  double lvLoadedHeight = 0;
  double panel1Width = 0;  // first status-bar panel
};

MainLayout ComputeMainLayout(const MainLayoutInput& in);
