// The stand-in SolidWorks: lines made by the document, construction lines, texts written on
// their baselines with their format, rectangles, and the selected objects by mark.

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/solidworks/sw_standin.h"

namespace {

// Points closer than this are one (metres).
constexpr double kSame = 1e-9;

QString Num(double v) { return QString::number(v, 'g', 12); }

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

QStringList TextLines(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t.split('\n');
}

class SwSketchTextFormat : public ISwTextFormat {
 public:
  double CharHeight() override { return charHeight; }
  void SetCharHeight(double v) override { charHeight = v; }
  double WidthFactor() override { return widthFactor; }
  void SetWidthFactor(double v) override { widthFactor = v; }
  double ObliqueAngle() override { return oblique; }
  void SetObliqueAngle(double v) override { oblique = v; }
  double LineSpacing() override { return lineSpacing; }
  void SetLineSpacing(double v) override { lineSpacing = v; }
  double CharSpacingFactor() override { return charSpacing; }
  void SetCharSpacingFactor(double v) override { charSpacing = v; }

  double charHeight = 0, widthFactor = 1, oblique = 0, lineSpacing = 0, charSpacing = 1;
};

class SwSketchTextObject : public ISwSketchText {
 public:
  SwSketchTextObject(SwDocument* doc, SwSketch* sketch, int index)
      : doc_(doc), sketch_(sketch), index_(index) {}
  ISwTextFormat* GetTextFormat() override { return doc_->TextFormatOf(sketch_, index_); }
  bool SetTextFormat(bool useDocumentFormat, ISwTextFormat* format) override {
    return doc_->ApplyTextFormat(sketch_, index_, useDocumentFormat, format);
  }

 private:
  SwDocument* doc_;
  SwSketch* sketch_;
  int index_;
};

}  // namespace

QVector<QPointF> SwSketchText::Region() const {
  const QPointF along = end - start;
  const double len = Length(along);
  if (text.isEmpty() || len < kSame || height <= 0) return {};
  const int lines = int(TextLines(text).size());
  // The first line stands on the baseline, the others below it; flipped, all across it.
  QPointF up = QPointF(-along.y(), along.x()) / len;
  if (flip) up = -up;
  const QPointF top = up * height;
  const QPointF bottom = -up * ((lines - 1) * (height + lineSpacing));
  return {start + bottom, end + bottom, end + top, start + top};
}

bool SwDocument::DeselectSketchItem(SwSketch* sketch, int id) {
  if (Call("Segment.DeSelect", {QString::number(id)})) return false;
  const qsizetype before = selection_.size();
  selection_.erase(std::remove_if(selection_.begin(), selection_.end(),
                                  [&](const SwSelected& s) {
                                    return s.feature == sketch && s.index == id &&
                                           (s.type == "SKETCHSEGMENT" || s.type == "SKETCHPOINT");
                                  }),
                   selection_.end());
  return selection_.size() != before;
}

bool SwDocument::SegmentConstruction(SwSketch* sketch, int id) {
  Call("Segment.ConstructionGeometry", {QString::number(id)});
  const int i = sketch ? sketch->IndexOf(id) : -1;
  if (i < 0) throw AutomationError();
  return sketch->segments[i].construction;
}

void SwDocument::SetSegmentConstruction(SwSketch* sketch, int id, bool on) {
  if (Call("Segment.SetConstructionGeometry", {QString::number(id), on ? "1" : "0"})) return;
  const int i = sketch ? sketch->IndexOf(id) : -1;
  if (i < 0) throw AutomationError();
  sketch->segments[i].construction = on;
}

ISwTextFormat* SwDocument::TextFormatOf(SwSketch* sketch, int text) {
  if (Call("GetTextFormat", {QString::number(text)})) return nullptr;
  if (!sketch || text < 0 || text >= sketch->texts.size()) throw AutomationError();
  const SwSketchText& t = sketch->texts[text];
  auto f = std::make_unique<SwSketchTextFormat>();
  f->charHeight = t.height;
  f->widthFactor = t.widthFactor;
  f->oblique = t.oblique;
  f->lineSpacing = t.lineSpacing;
  f->charSpacing = t.charSpacing;
  sketchObjects_.push_back(std::move(f));
  return dynamic_cast<ISwTextFormat*>(sketchObjects_.back().get());
}

bool SwDocument::ApplyTextFormat(SwSketch* sketch, int text, bool useDocumentFormat,
                                 ISwTextFormat* format) {
  if (Call("SetTextFormat", {QString::number(text), useDocumentFormat ? "1" : "0"})) return false;
  auto* f = dynamic_cast<SwSketchTextFormat*>(format);
  if (!sketch || text < 0 || text >= sketch->texts.size()) return false;
  SwSketchText& t = sketch->texts[text];
  if (useDocumentFormat) {
    t.height = defaultCharHeight;
    t.widthFactor = 1;
    t.oblique = 0;
    t.lineSpacing = defaultCharHeight;
    t.charSpacing = 1;
    return true;
  }
  if (!f || f->charHeight <= 0 || f->widthFactor <= 0 || f->charSpacing <= 0) return false;
  t.height = f->charHeight;
  t.widthFactor = f->widthFactor;
  t.oblique = f->oblique;
  t.lineSpacing = f->lineSpacing;
  t.charSpacing = f->charSpacing;
  return true;
}

ISwObject* SwDocument::GetSelectedObject6(int index, int mark) {
  if (Call("GetSelectedObject6", {QString::number(index), QString::number(mark)})) return nullptr;
  int n = 0;
  for (const SwSelected& s : selection_) {
    if (mark != -1 && s.mark != mark) continue;
    if (++n != index) continue;
    if (s.type == "SKETCHSEGMENT") return SegmentObject(static_cast<SwSketch*>(s.feature), s.index);
    if (s.type == "SKETCHREGION" || s.type == "SKETCHCONTOUR" || s.type == "FACE") return nullptr;
    return s.feature;
  }
  return nullptr;
}

QVector<ISwSketchSegment*> SwDocument::NewRectangle(const std::array<QPointF, 4>& c) {
  QVector<ISwSketchSegment*> sides;
  QVector<int> ids;
  for (int i = 0; i < 4; ++i)
    ids << openSketch_->AddSegment(ProfileCurve::Line(c[size_t(i)], c[size_t((i + 1) % 4)]));
  selection_.clear();
  for (int id : ids) {
    SwSelected s;
    s.type = QStringLiteral("SKETCHSEGMENT");
    s.feature = openSketch_;
    s.index = id;
    selection_ << s;
    sides << SegmentObject(openSketch_, id);
  }
  return sides;
}

QVector<ISwSketchSegment*> SwDocument::CreateCornerRectangle(double x1, double y1, double,
                                                             double x2, double y2, double) {
  if (Call("CreateCornerRectangle", {Num(x1), Num(y1), Num(x2), Num(y2)})) return {};
  if (!openSketch_ || std::abs(x2 - x1) < kSame || std::abs(y2 - y1) < kSame) return {};
  return NewRectangle({QPointF(x1, y1), QPointF(x2, y1), QPointF(x2, y2), QPointF(x1, y2)});
}

QVector<ISwSketchSegment*> SwDocument::Create3PointCornerRectangle(double x1, double y1, double,
                                                                   double x2, double y2, double,
                                                                   double x3, double y3, double) {
  if (Call("Create3PointCornerRectangle", {Num(x1), Num(y1), Num(x2), Num(y2), Num(x3), Num(y3)}))
    return {};
  const QPointF a(x1, y1), b(x2, y2), c(x3, y3);
  const QPointF ab = b - a, bc = c - b;
  if (!openSketch_ || std::abs(ab.x() * bc.y() - ab.y() * bc.x()) < kSame * kSame) return {};
  return NewRectangle({a, b, c, a + c - b});
}

ISwSketchSegment* SwDocument::CreateLine2(double x1, double y1, double, double x2, double y2,
                                          double) {
  if (Call("CreateLine2", {Num(x1), Num(y1), Num(x2), Num(y2)})) return nullptr;
  if (!openSketch_ || Length(QPointF(x2 - x1, y2 - y1)) < kSame) return nullptr;
  return NewSegment(ProfileCurve::Line({x1, y1}, {x2, y2}));
}

ISwSketchText* SwDocument::InsertSketchText(double x, double y, double, const QString& text,
                                            int alignment, int flip, int horizontalMirror,
                                            int widthFactor, int spacing) {
  if (Call("InsertSketchText", {Num(x), Num(y), text, QString::number(alignment),
                                QString::number(flip), QString::number(horizontalMirror),
                                QString::number(widthFactor), QString::number(spacing)}))
    return nullptr;
  if (!openSketch_ || widthFactor <= 0 || spacing <= 0) return nullptr;
  SwSketchText t;
  t.text = text;
  t.at = QPointF(x, y);
  t.height = defaultCharHeight;
  t.alignment = alignment;
  t.flip = flip != 0;
  t.hMirror = horizontalMirror != 0;
  t.widthFactor = widthFactor / 100.0;
  t.charSpacing = spacing / 100.0;
  t.lineSpacing = defaultCharHeight;
  // The baseline: the last line of this sketch selected.
  bool onLine = false;
  for (auto it = selection_.crbegin(); it != selection_.crend() && !onLine; ++it) {
    if (it->type != "SKETCHSEGMENT" || it->feature != openSketch_) continue;
    const int i = openSketch_->IndexOf(it->index);
    if (i < 0 || openSketch_->segments[i].curve.kind != ProfileCurve::Kind::Line) continue;
    t.start = openSketch_->segments[i].curve.start;
    t.end = openSketch_->segments[i].curve.end;
    onLine = true;
  }
  if (!onLine) {
    qsizetype longest = 0;
    for (const QString& line : TextLines(text)) longest = std::max(longest, line.size());
    t.start = t.at;
    t.end = t.at + QPointF(longest * t.height * t.widthFactor * t.charSpacing, 0);
  }
  t.angle = std::atan2(t.end.y() - t.start.y(), t.end.x() - t.start.x());
  openSketch_->texts << t;
  sketchObjects_.push_back(
      std::make_unique<SwSketchTextObject>(this, openSketch_, int(openSketch_->texts.size()) - 1));
  return dynamic_cast<ISwSketchText*>(sketchObjects_.back().get());
}
