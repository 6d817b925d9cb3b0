#include "ui/main/main_layout.h"

#include <algorithm>

using namespace MainDesign;

MainLayout ComputeMainLayout(const MainLayoutInput& in) {
  MainLayout out;
  // The frame around the inner area keeps its size when the window grows to its minimum.
  out.outerWidth = std::max(in.outerWidth, MinWidth);
  out.outerHeight = std::max(in.outerHeight, MinHeight);
  out.innerHeight = in.innerHeight + (out.outerHeight - in.outerHeight);

  out.stBarTop = out.innerHeight - StatusHeight;
  out.tbsAttrTop = out.innerHeight - (StatusHeight + AttrHeight);
  out.y = std::min(in.y, out.tbsAttrTop);
  out.tvPCBHeight = out.tbsAttrTop - TreeTop;
  out.pagesTop = out.tbsAttrTop + 360;

  const double w = out.outerWidth - PicLeft - 3 * Margin;
  const double pictures = out.y - PicTop;
  if (in.mode == QStringLiteral("TopBottomVer")) {
    out.pic0 = QRectF(PicLeft, PicTop, w * 0.5, pictures);
    out.pic1 = out.pic0.translated(out.pic0.width(), 0);
    out.splitter = QRectF(PicLeft, PicTop + out.pic0.height(), w, SplitterHeight);
  } else if (in.mode == QStringLiteral("TopBottomHor")) {
    out.pic0 = QRectF(PicLeft, PicTop, w, pictures * 0.5);
    out.pic1 = out.pic0.translated(0, out.pic0.height());
    out.splitter = QRectF(PicLeft, PicTop + 2 * out.pic0.height(), w, SplitterHeight);
  } else {
    out.pic0 = QRectF(PicLeft, PicTop, w, pictures);
    out.pic1 = out.pic0;
    out.splitter = QRectF(PicLeft, PicTop + out.pic0.height(), w, SplitterHeight);
  }

  const double listTop = out.y + SplitterHeight;
  out.lvComps = QRectF(PicLeft, listTop, w - LoadedWidth - 60, out.stBarTop - listTop);
  out.fraLoaded =
      QRectF(out.lvComps.right() + 60, out.y - 20, LoadedWidth, out.lvComps.height() + 60);
  out.lvLoadedHeight = out.fraLoaded.height() - LoadedListTop - 60;
  out.panel1Width = PicLeft;
  return out;
}
