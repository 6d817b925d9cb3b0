// Drawings of the stand-in CATIA: sheets with their paper, views generated from a part or a
// product (a front view and projections beside it), their boxes on the sheet, and texts.

#include <QFileInfo>
#include <algorithm>

#include "platform/catia/ca_standin.h"
#include "platform/catia/ca_standin_text.h"

using namespace ca_standin;

// ---------------------------------------------------------------------------------------------
// Selection

ICaObject* CaSelection::ItemValue(int index) {
  if (Call("Selection.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > items.size()) Refuse("The index is out of range");
  return items[index - 1];
}

// ---------------------------------------------------------------------------------------------
// Texts

QString CaDrawingText::Text() {
  if (Call("Text.Text")) return QString();
  return text;
}

double CaDrawingText::Angle() {
  if (Call("Text.Angle")) return 0;
  return angle;
}

void CaDrawingText::SetAngle(double degrees) {
  if (!Call("Text.SetAngle", {Num(degrees)})) angle = degrees;
}

void CaDrawingText::SetFrameType(int t) {
  if (!Call("Text.SetFrameType", {QString::number(t)})) frame = t;
}

void CaDrawingText::SetAnchorPosition(int p) {
  if (!Call("Text.SetAnchorPosition", {QString::number(p)})) anchor = p;
}

void CaDrawingText::SetParameterOnSubString(int parameter, int start, int length, int value) {
  if (Call("SetParameterOnSubString", {QString::number(parameter), QString::number(start),
                                       QString::number(length), QString::number(value)}))
    return;
  if (start < 0 || length < 0 || start + length - 1 > text.size())
    Refuse("The characters are out of the text");
  parameters.push_back({parameter, start, length, value});
}

void CaDrawingText::SetFontName(int start, int length, const QString& name) {
  if (Call("SetFontName", {QString::number(start), QString::number(length), name})) return;
  // An empty name keeps the text's font.
  if (!name.isEmpty()) fontName = name;
}

void CaDrawingText::SetFontSize(int start, int length, double size) {
  if (Call("SetFontSize", {QString::number(start), QString::number(length), Num(size)})) return;
  if (size < 0) Refuse("The font size must not be negative");
  // 0 keeps the text's size.
  if (size > 0) fontSize = size;
}

void CaDrawingTexts::Remove(int index) {
  if (Call("Texts.Remove", {QString::number(index)})) return;
  if (index < 1 || index > items.size()) Refuse("The index is out of range");
  items.removeAt(index - 1);
}

CaDrawingText* CaDrawingTexts::Make(const QString& text, double x, double y) {
  CaDrawingText* t =
      app_->Make<CaDrawingText>(this, QStringLiteral("Text.%1").arg(items.size() + 1));
  t->text = text;
  t->x = x;
  t->y = y;
  items.push_back(t);
  return t;
}

ICaDrawingText* CaDrawingTexts::Add(const QString& text, double x, double y) {
  if (Call("Texts.Add", {text, Num(x), Num(y)})) return nullptr;
  return Make(text, x, y);
}

// ---------------------------------------------------------------------------------------------
// Views

CaDrawingView::CaDrawingView(CaApplication* app, ICaObject* views, QString name)
    : CaNode(app, views, std::move(name)) {
  texts = app->Make<CaDrawingTexts>(this, QStringLiteral("Texts"));
}

double CaDrawingView::X() { return Call("View.X") ? 0 : x; }
double CaDrawingView::Y() { return Call("View.Y") ? 0 : y; }
double CaDrawingView::Scale() { return Call("View.Scale") ? 0 : scale; }

void CaDrawingView::SetX(double v) {
  if (!Call("View.SetX", {Num(v)})) x = v;
}

void CaDrawingView::MoveY(double v) {
  y = v;
  // Views aligned with this one keep its height.
  auto* views = dynamic_cast<CaDrawingViews*>(parent_);
  if (!views) return;
  for (CaDrawingView* other : views->items)
    if (other != this && other->reference == this && other->aligned) other->MoveY(v);
}

void CaDrawingView::SetY(double v) {
  if (!Call("View.SetY", {Num(v)})) MoveY(v);
}

void CaDrawingView::SetScale(double s) {
  if (Call("View.SetScale", {Num(s)})) return;
  if (s <= 0) Refuse("The scale must be above 0");
  scale = s;
}

void CaDrawingView::Activate() {
  if (Call("View.Activate", {name_})) return;
  if (auto* views = dynamic_cast<CaNode*>(parent_))
    if (auto* sheet = dynamic_cast<CaSheet*>(views->Parent())) sheet->activeView = this;
}

int CaDrawingView::ViewType() { return Call("View.Type") ? 0 : type; }

void CaDrawingView::SetReferenceView(ICaDrawingView* view) {
  if (Call("SetReferenceView")) return;
  auto* ref = dynamic_cast<CaDrawingView*>(view);
  if (!ref || ref == this) Refuse("The reference view is not valid");
  reference = ref;
}

void CaDrawingView::AlignedWithReferenceView() {
  if (Call("AlignedWithReferenceView")) return;
  if (!reference) Refuse("The view has no reference view");
  aligned = true;
  y = reference->y;
}

std::array<double, 4> CaDrawingView::Box() const {
  if (!document || updates == 0) return {x, x, y, y};
  const CaBox b = document->Extent();
  // Horizontal and vertical model extents as the view type shows them.
  double u0 = b.minX, u1 = b.maxX, v0 = b.minY, v1 = b.maxY;
  switch (type) {
    case 2:
      u0 = -b.maxZ, u1 = -b.minZ;
      break;  // left
    case 3:
      u0 = b.minZ, u1 = b.maxZ;
      break;  // right
    case 4:
      v0 = b.minZ, v1 = b.maxZ;
      break;  // top
    case 5:
      v0 = -b.maxZ, v1 = -b.minZ;
      break;  // bottom
    case 6:
      u0 = -b.maxX, u1 = -b.minX;
      break;  // rear
    default:
      break;
  }
  return {x + u0 * scale, x + u1 * scale, y + v0 * scale, y + v1 * scale};
}

void CaDrawingView::Size(std::array<double, 4>& box) {
  if (Call("SIZE", {name_})) return;
  box = Box();
}

void CaDrawingView::SetDocument(ICaObject* doc) {
  if (Call("SetDocument")) return;
  CaDocument* d = dynamic_cast<CaDocument*>(doc);
  // A product stands for its document.
  if (!d)
    if (auto* product = dynamic_cast<CaProduct*>(doc))
      for (CaDocument* open : app_->documents)
        if (open->product == product) d = open;
  if (!d || d->kind == "Drawing") Refuse("The object is not a part or a product");
  document = d;
}

void CaDrawingView::DefineFrontView(double h1, double h2, double h3, double v1, double v2,
                                    double v3) {
  if (Call("DefineFrontView", {Num(h1), Num(h2), Num(h3), Num(v1), Num(v2), Num(v3)})) return;
  if (!document) Refuse("The view shows no document");
  directions = {h1, h2, h3, v1, v2, v3};
  type = 1;
}

void CaDrawingView::DefineProjectionView(ICaGenerativeBehavior* of, int t) {
  if (Call("DefineProjectionView", {QString::number(t)})) return;
  auto* from = dynamic_cast<CaDrawingView*>(of);
  if (!from || from == this || !from->type) Refuse("The view to project is not defined");
  if (!document) Refuse("The view shows no document");
  if (t != 1) Refuse("The projection type is not known");
  // Beside the view, turning about the vertical: front, right, rear, left, front.
  switch (from->type) {
    case 1:
      type = 3;
      break;
    case 3:
      type = 6;
      break;
    case 6:
      type = 2;
      break;
    case 2:
      type = 1;
      break;
    default:
      type = 3;
      break;
  }
  projectionType = t;
}

void CaDrawingView::Update() {
  if (Call("Behavior.Update", {name_})) return;
  if (!document || !type) Refuse("The view is not defined");
  ++updates;
  // A generated view comes with its caption and its scale.
  texts->Make(name_, x, y - 10);
  texts->Make(QStringLiteral("Scale:  %1").arg(scale), x, y - 15);
}

void CaDrawingView::CopyLinksTo(ICaDrawingView* view) {
  if (Call("CopyLinksTo")) return;
  auto* to = dynamic_cast<CaDrawingView*>(view);
  if (!to) Refuse("The view is missing");
  if (!document) Refuse("The view has no links");
  to->document = document;
  to->linked = true;
}

ICaDrawingView* CaDrawingViews::Item(int index) {
  if (Call("Views.Item", {QString::number(index)})) return nullptr;
  if (index < 1 || index > items.size()) Refuse("The index is out of range");
  return items[index - 1];
}

ICaDrawingView* CaDrawingViews::Add(const QString& name) {
  if (Call("Views.Add", {name})) return nullptr;
  const QString own =
      name == "AutomaticNaming" ? QStringLiteral("View.%1").arg(items.size() + 1) : name;
  CaDrawingView* v = app_->Make<CaDrawingView>(this, own);
  items.push_back(v);
  return v;
}

// ---------------------------------------------------------------------------------------------
// Sheets

CaSheet::CaSheet(CaApplication* app, ICaObject* drawing, QString name)
    : CaNode(app, drawing, std::move(name)) {
  views = app->Make<CaDrawingViews>(this, QStringLiteral("Views"));
}

void CaSheet::SetPaperSize(int size) {
  if (Call("SetPaperSize", {QString::number(size)})) return;
  if (size < 0 || size > 6) Refuse("The paper size is not known");
  paper = size;
}

void CaSheet::SetScale(double s) {
  if (!Call("SetScale", {Num(s)})) scale = s;
}

void CaSheet::SetOrientation(int o) {
  if (Call("SetOrientation", {QString::number(o)})) return;
  if (o != 0 && o != 1) Refuse("The orientation is not known");
  orientation = o;
}

std::pair<double, double> CaSheet::PaperSides(int size) {
  switch (size) {
    case 0:
      return {215.9, 279.4};
    case 1:
      return {215.9, 355.6};
    case 2:
      return {841, 1189};
    case 3:
      return {594, 841};
    case 4:
      return {420, 594};
    case 5:
      return {297, 420};
    default:
      return {210, 297};
  }
}

double CaSheet::PaperWidth() {
  if (Call("PaperWidth")) return 0;
  const auto [shortSide, longSide] = PaperSides(paper);
  return orientation == 1 ? longSide : shortSide;
}

double CaSheet::PaperHeight() {
  if (Call("PaperHeight")) return 0;
  const auto [shortSide, longSide] = PaperSides(paper);
  return orientation == 1 ? shortSide : longSide;
}

void CaSheet::Update() {
  if (!Call("Sheet.Update")) ++updates;
}

// ---------------------------------------------------------------------------------------------
// Drawing documents as text

ICaSheet* CaDrawingDocument::ActiveSheet() {
  if (Call("ActiveSheet")) return nullptr;
  if (sheets.isEmpty()) Refuse("The drawing has no sheet");
  return sheets.front();
}

void CaDrawingDocument::Write(TextDocument& text) const {
  text.Add("drawing").Set("standard", standard);
  for (CaSheet* s : sheets) {
    text.Add("sheet")
        .Set("name", s->name())
        .Set("paper", s->paper)
        .Set("scale", s->scale)
        .Set("orientation", s->orientation);
    for (CaDrawingView* v : s->views->items) {
      TextRecord& r = text.Add("view");
      r.Set("sheet", s->name()).Set("name", v->name()).Set("x", v->x).Set("y", v->y);
      r.Set("scale", v->scale).Set("type", v->type).Set("updates", v->updates);
      r.Set("document", !v->document                  ? v->documentPath
                        : v->document->path.isEmpty() ? v->document->name()
                                                      : v->document->path);
      r.Set("reference", v->reference ? v->reference->name() : QString());
      r.Set("aligned", v->aligned);
      for (CaDrawingText* t : v->texts->items) {
        TextRecord& tr = text.Add("text");
        tr.Set("sheet", s->name()).Set("view", v->name()).Set("text", t->text);
        tr.Set("x", t->x).Set("y", t->y).Set("angle", t->angle).Set("frame", t->frame);
        tr.Set("anchor", t->anchor).Set("font", t->fontName).Set("size", t->fontSize);
        QVector<double> params;
        for (const CaDrawingText::Parameter& p : t->parameters)
          params << p.parameter << p.start << p.length << p.value;
        tr.SetNumbers("parameters", params);
      }
    }
  }
}

void CaDrawingDocument::Read(const TextDocument& text) {
  for (const TextRecord* r : text.OfKind("drawing")) standard = r->Integer("standard");
  sheets.clear();
  for (const TextRecord* r : text.OfKind("sheet")) {
    CaSheet* s = app_->Make<CaSheet>(this, r->Text("name"));
    s->paper = r->Integer("paper");
    s->scale = r->Number("scale");
    s->orientation = r->Integer("orientation");
    sheets.push_back(s);
    for (const TextRecord* vr : text.OfKind("view")) {
      if (vr->Text("sheet") != s->name()) continue;
      CaDrawingView* v = app_->Make<CaDrawingView>(s->views, vr->Text("name"));
      v->x = vr->Number("x");
      v->y = vr->Number("y");
      v->scale = vr->Number("scale");
      v->type = vr->Integer("type");
      v->updates = vr->Integer("updates");
      v->documentPath = vr->Text("document");
      v->document = app_->OpenByPath(v->documentPath);
      v->aligned = vr->Flag("aligned");
      const QString ref = vr->Text("reference");
      for (CaDrawingView* other : s->views->items)
        if (other->name() == ref) v->reference = other;
      s->views->items.push_back(v);
      for (const TextRecord* tr : text.OfKind("text")) {
        if (tr->Text("sheet") != s->name() || tr->Text("view") != v->name()) continue;
        CaDrawingText* t = v->texts->Make(tr->Text("text"), tr->Number("x"), tr->Number("y"));
        t->angle = tr->Number("angle");
        t->frame = tr->Integer("frame");
        t->anchor = tr->Integer("anchor");
        t->fontName = tr->Text("font");
        t->fontSize = tr->Number("size");
        const QVector<double> p = tr->NumberGroups("parameters", 4);
        for (int i = 0; i + 3 < p.size(); i += 4)
          t->parameters.push_back({int(p[i]), int(p[i + 1]), int(p[i + 2]), int(p[i + 3])});
      }
    }
  }
  if (sheets.isEmpty()) throw TextDocumentError("sheet");
}
