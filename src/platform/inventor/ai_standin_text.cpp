// The stand-in Inventor's sketch rectangles and text boxes, planes that face the other way and
// fixed planes, work points as objects and the sketch origin set on one of them.
//
// A text box is solid where its text block stands: a rectangle as wide as the longest line (0.6
// of the font size per character) and as high as the lines, placed on its anchor by the
// justifications and turned about it by the rotation.

#include <QStringList>
#include <cmath>

#include "platform/inventor/ai_assembly_automation.h"
#include "platform/inventor/ai_standin.h"

namespace {

[[noreturn]] void Refuse(const QString& description) {
  throw AutomationError(description.toStdString());
}

QString Num(double v) { return QString::number(v, 'g', 17); }

// A text box of a sketch as an automation object.
class AiSketchTextBoxRef : public IAiSketchTextBox {
 public:
  AiSketchTextBoxRef(AiSketch* sketch, int index) : sketch_(sketch), index_(index) {}
  void SetHorizontalJustification(int value) override {
    Get("TextBox.HorizontalJustification", QString::number(value)).horizontal = value;
  }
  void SetVerticalJustification(int value) override {
    Get("TextBox.VerticalJustification", QString::number(value)).vertical = value;
  }
  void SetRotation(double angle) override { Get("TextBox.Rotation", Num(angle)).rotation = angle; }
  void SetShowBoundaries(bool show) override {
    Get("TextBox.ShowBoundaries", show ? "1" : "0").showBoundaries = show;
  }
  void SetLineSpacing(double spacing) override {
    Get("TextBox.LineSpacing", Num(spacing)).lineSpacing = spacing;
  }
  void SetColor(int red, int green, int blue) override {
    const bool bytes =
        red >= 0 && red < 256 && green >= 0 && green < 256 && blue >= 0 && blue < 256;
    AiSketch::TextBox& box =
        Get("TextBox.Color", QStringLiteral("%1 %2 %3").arg(red).arg(green).arg(blue));
    if (!bytes) Refuse(QStringLiteral("Неверный цвет"));
    box.color = red + 256 * green + 65536 * blue;
  }
  QString Text() override { return Get("TextBox.Text", QString()).text; }
  void Delete() override {
    Get("TextBox.Delete", QString());
    sketch_->textBoxes.removeAt(index_);
    index_ = -1;
  }

 private:
  AiSketch::TextBox& Get(const char* call, const QString& value) {
    sketch_->doc_->Must(QString::fromLatin1(call), {sketch_->name, value});
    if (index_ < 0 || index_ >= sketch_->textBoxes.size()) Refuse(QStringLiteral("Текст удалён"));
    return sketch_->textBoxes[index_];
  }
  AiSketch* sketch_;
  int index_;
};

// A work point of a part as an automation object: its number in WorkPoints.
class AiWorkPointRef : public IAiObject {
 public:
  AiWorkPointRef(AiDocument* doc, int index) : doc(doc), index(index) {}
  AiDocument* doc;
  int index;
};

QString WorkPointName(const AiDocument& doc, int index) {
  return index == 1 ? QStringLiteral("Центральная точка") : doc.workPoints[index - 2].name;
}

}  // namespace

void AiWorkPlane::FlipNormal() {
  doc_->Must("WorkPlane.FlipNormal", {name});
  mirrored = !mirrored;
}

IAiWorkPlane* AiDocument::AddFixed(const AiPoint& origin, const AiPoint& xAxis,
                                   const AiPoint& yAxis) {
  if (Call("WorkPlanes.AddFixed", {title_, Num(origin.z)})) return nullptr;
  // Planes here lie parallel to XY: the x axis runs along X either way, the y axis along Y.
  const bool flat = xAxis.z == 0 && yAxis.z == 0 && xAxis.y == 0 && yAxis.x == 0;
  if (!flat || xAxis.x == 0 || yAxis.y <= 0) Refuse(QStringLiteral("Неверные оси плоскости"));
  AiWorkPlane* p =
      AddPlane(std::make_unique<AiWorkPlane>(this, NextName("Рабочая плоскость", planesMade_)));
  p->offset = origin.z;
  p->mirrored = xAxis.x < 0;
  return p;
}

IAiObject* AiDocument::WorkPoint(int index) {
  if (Call("WorkPoints.Item", {title_, QString::number(index)})) return nullptr;
  if (index < 1 || index > workPoints.size() + 1) Refuse(QStringLiteral("Неверный индекс"));
  std::unique_ptr<IAiObject>& object = workPointObjects_[index];
  if (!object) object = std::make_unique<AiWorkPointRef>(this, index);
  return object.get();
}

void AiSketch::AddTwoPointRectangle(QPointF a, QPointF b) {
  doc_->Must("SketchLines.AddAsTwoPointRectangle", {name});
  if (a.x() == b.x() || a.y() == b.y()) Refuse(QStringLiteral("Прямоугольник без площади"));
  const QPointF c1(b.x(), a.y()), c3(a.x(), b.y());
  AddCurve(ProfileCurve::Line(a, c1));
  AddCurve(ProfileCurve::Line(c1, b));
  AddCurve(ProfileCurve::Line(b, c3));
  AddCurve(ProfileCurve::Line(c3, a));
}

void AiSketch::AddThreePointRectangle(QPointF a, QPointF b, QPointF c) {
  doc_->Must("SketchLines.AddAsThreePointRectangle", {name});
  const QPointF u = b - a, v = c - b;
  if (std::abs(u.x() * v.y() - u.y() * v.x()) < 1e-14)
    Refuse(QStringLiteral("Прямоугольник без площади"));
  // The third point sets the other side's length along the normal of the first.
  const double len = std::hypot(u.x(), u.y());
  const QPointF n(-u.y() / len, u.x() / len);
  const double h = v.x() * n.x() + v.y() * n.y();
  const QPointF c3 = b + n * h, d = a + n * h;
  AddCurve(ProfileCurve::Line(a, b));
  AddCurve(ProfileCurve::Line(b, c3));
  AddCurve(ProfileCurve::Line(c3, d));
  AddCurve(ProfileCurve::Line(d, a));
}

void AiSketch::SetOriginPoint(IAiObject* workPoint) {
  doc_->Must("Sketch.OriginPoint", {name});
  auto* point = dynamic_cast<AiWorkPointRef*>(workPoint);
  if (!point || point->doc != doc_) Refuse(QStringLiteral("Неверная рабочая точка"));
  origin = WorkPointName(*doc_, point->index);
}

void AiSketch::Edit() {
  doc_->Must("Sketch.Edit", {name});
  editing = true;
}

void AiSketch::ExitEdit() {
  doc_->Must("Sketch.ExitEdit", {name});
  editing = false;
}

bool AiSketch::Mirrored() const {
  const AiWorkPlane* p = doc_->FindPlane(plane);
  return p && p->mirrored;
}

IAiSketchTextBox* AiSketch::TextBoxObject(int index) {
  textBoxObjects.push_back(std::make_unique<AiSketchTextBoxRef>(this, index));
  return textBoxObjects.back().get();
}

int AiSketch::TextBoxCount() {
  doc_->Must("TextBoxes.Count", {name});
  return int(textBoxes.size());
}

IAiSketchTextBox* AiSketch::TextBoxItem(int index) {
  doc_->Must("TextBoxes.Item", {name, QString::number(index)});
  if (index < 1 || index > textBoxes.size()) Refuse(QStringLiteral("Неверный индекс"));
  return TextBoxObject(index - 1);
}

int AiDocument::SketchCount() {
  Must("Sketches.Count", {title_});
  return int(sketches_.size());
}

IAiSketch* AiDocument::SketchItem(int index) {
  Must("Sketches.Item", {title_, QString::number(index)});
  if (index < 1 || index > int(sketches_.size())) Refuse(QStringLiteral("Неверный индекс"));
  return sketches_[size_t(index - 1)].get();
}

namespace {

// The text block of a box in its own frame: lower-left corner (x0, y0), width and height.
struct TextBlock {
  double x0 = 0, y0 = 0, w = 0, h = 0;
  QStringList lines;
};

TextBlock BlockOf(const AiSketch::TextBox& b) {
  TextBlock k;
  k.lines = b.text.split(QLatin1Char('\n'));
  qsizetype longest = 0;
  for (const QString& l : k.lines) longest = std::max(longest, l.size());
  k.w = double(longest) * b.fontSize * 0.6;
  k.h = double(k.lines.size()) * b.fontSize * std::max(b.lineSpacing, 0.1);
  k.x0 = b.horizontal == AiValue::kSketchTextCenter  ? -k.w / 2
         : b.horizontal == AiValue::kSketchTextRight ? -k.w
                                                     : 0;
  k.y0 = b.vertical == AiValue::kSketchTextMiddle ? -k.h / 2
         : b.vertical == AiValue::kSketchTextTop  ? -k.h
                                                  : 0;
  return k;
}

QPointF Turned(const AiSketch::TextBox& b, QPointF p) {
  const double c = std::cos(b.rotation), s = std::sin(b.rotation);
  return b.at + QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}

}  // namespace

QVector<QVector<QPointF>> AiSketch::TextBoxOutlines() const {
  QVector<QVector<QPointF>> out;
  for (const TextBox& b : textBoxes) {
    const TextBlock k = BlockOf(b);
    if (k.w <= 0) continue;
    QVector<QPointF> outline;
    for (QPointF corner : {QPointF(k.x0, k.y0), QPointF(k.x0 + k.w, k.y0),
                           QPointF(k.x0 + k.w, k.y0 + k.h), QPointF(k.x0, k.y0 + k.h)})
      outline << Turned(b, corner);
    out << outline;
  }
  return out;
}

QVector<TopViewText> AiSketch::TopViewTexts() const {
  QVector<TopViewText> out;
  const bool mirrored = Mirrored();
  for (const TextBox& b : textBoxes) {
    const TextBlock k = BlockOf(b);
    if (k.w <= 0) continue;
    // The first line's baseline starts a character height below the block's top.
    QPointF origin = Turned(b, QPointF(k.x0, k.y0 + k.h - b.fontSize)) * 10;
    double angle = b.rotation;
    if (mirrored) {
      // Seen from above a plane facing down shows the text mirrored in x.
      origin.setX(-origin.x());
      angle = M_PI - angle;
    }
    TopViewText t;
    t.text = k.lines.join(QStringLiteral("\r\n"));
    t.origin = origin;
    t.angle = angle;
    t.length = k.w * 10;
    t.height = b.fontSize * 10 * 0.7;
    t.lineSpacing = std::max(0.0, (k.h / double(k.lines.size()) - b.fontSize) * 10);
    t.mirrored = mirrored;
    t.color = b.color;
    out << t;
  }
  return out;
}
