// The stand-in SolidWorks' sheets and the views worked on through the selection: views projected
// from the selected view, sheets set up and added, the selected objects' kinds, views copied to
// the application's own clipboard and pasted onto the selected sheet, and deletion.

#include <algorithm>
#include <cmath>

#include "platform/solidworks/sw_standin.h"

namespace {

QString Num(double v) { return QString::number(v, 'g', 12); }

// The named view (index in SwDocument::NamedViews: front, back, left, right, top, bottom,
// isometric) seen in a view projected to the right of one showing `from`: turned a quarter
// about the vertical, towards the viewer's left in first-angle projection, else the right.
int ProjectedRight(int from, bool firstAngle) {
  static const int first[] = {2, 3, 1, 0, 2, 2, 2};
  static const int third[] = {3, 2, 0, 1, 3, 3, 3};
  if (from < 0 || from > 6) from = 0;
  return firstAngle ? first[from] : third[from];
}

bool IsSize(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

SwSheet* SwDocument::FindSheet(const QString& name) {
  for (SwSheet& s : sheets)
    if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

ISwView* SwDocument::CreateUnfoldedViewAt3(double x, double y, double z, bool notAligned) {
  if (Call("CreateUnfoldedViewAt3", {Num(x), Num(y), Num(z), notAligned ? "1" : "0"}))
    return nullptr;
  if (type_ != SwDocType::Drawing) return nullptr;
  const auto sel = std::find_if(selection_.cbegin(), selection_.cend(),
                                [](const SwSelected& s) { return s.type == "DRAWINGVIEW"; });
  if (sel == selection_.cend()) return nullptr;
  SwSheet* sheet = nullptr;
  const SwDrawingView* found = FindView(sel->entity, &sheet);
  if (!found || sheet != CurrentSheet()) return nullptr;
  const SwDrawingView base = *found;
  const QStringList named = NamedViews();
  const QString view = named[ProjectedRight(int(named.indexOf(base.namedView)), sheet->firstAngle)];
  SwDrawingView* v = AddModelView(ModelOfView(base), view, QPointF(x, y), base.scale);
  if (!v) return nullptr;
  v->type = 4;
  v->baseView = base.name;
  return ViewObject(v->name, false);
}

bool SwDocument::SetupSheet4(const QString& name, int paperSize, int templateIn, double scale1,
                             double scale2, bool firstAngle, const QString& templateName,
                             double width, double height, const QString& propertyViewName) {
  if (Call("SetupSheet4",
           {name, QString::number(paperSize), QString::number(templateIn), Num(scale1), Num(scale2),
            firstAngle ? "1" : "0", templateName, Num(width), Num(height), propertyViewName}))
    return false;
  SwSheet* s = type_ == SwDocType::Drawing ? FindSheet(name) : nullptr;
  if (!s || !IsSize(width) || !IsSize(height) || !IsSize(scale1) || !IsSize(scale2)) return false;
  s->paperSize = paperSize;
  s->templateIn = templateIn;
  s->scale = scale1 / scale2;
  s->firstAngle = firstAngle;
  s->width = width;
  s->height = height;
  return true;
}

bool SwDocument::NewSheet3(const QString& name, int paperSize, int templateIn, double scale1,
                           double scale2, bool firstAngle, const QString& templateName,
                           double width, double height, const QString& propertyViewName) {
  if (Call("NewSheet3",
           {name, QString::number(paperSize), QString::number(templateIn), Num(scale1), Num(scale2),
            firstAngle ? "1" : "0", templateName, Num(width), Num(height), propertyViewName}))
    return false;
  if (type_ != SwDocType::Drawing || !IsSize(width) || !IsSize(height) || !IsSize(scale1) ||
      !IsSize(scale2))
    return false;
  SwSheet s;
  s.name = name.trimmed();
  if (s.name.isEmpty()) {
    const QString word =
        app_->language() == SwLanguage::Russian ? QStringLiteral("Лист") : QStringLiteral("Sheet");
    int n = 0;
    do {
      s.name = word + QString::number(++n);
    } while (FindSheet(s.name));
  } else if (FindSheet(s.name)) {
    return false;
  }
  s.paperSize = paperSize;
  s.templateIn = templateIn;
  s.scale = scale1 / scale2;
  s.firstAngle = firstAngle;
  s.width = width;
  s.height = height;
  sheets << s;
  return true;
}

QStringList SwDocument::GetSheetNames() {
  QStringList out;
  if (Call("GetSheetNames")) return out;
  for (const SwSheet& s : sheets) out << s.name;
  return out;
}

namespace {

int SelectionKind(const SwSelected& s) {
  if (s.type == "DRAWINGVIEW") return SwSelType::DrawingView;
  if (s.type == "SHEET") return SwSelType::Sheet;
  if (s.type == "NOTE") return SwSelType::Note;
  return 0;
}

}  // namespace

int SwDocument::GetSelectedObjectType3(int index, int mark) {
  if (Call("GetSelectedObjectType3", {QString::number(index), QString::number(mark)})) return 0;
  int n = 0;
  for (const SwSelected& s : selection_)
    if ((mark == -1 || s.mark == mark) && ++n == index) return SelectionKind(s);
  return 0;
}

int SwDocument::GetSelectedObjectCount2(int mark) {
  if (Call("GetSelectedObjectCount2", {QString::number(mark)})) return 0;
  return int(std::count_if(selection_.cbegin(), selection_.cend(),
                           [&](const SwSelected& s) { return mark == -1 || s.mark == mark; }));
}

void SwDocument::EditCopy() {
  if (Call("EditCopy") || type_ != SwDocType::Drawing) return;
  QVector<SwDrawingView> copied;
  for (const SwSelected& s : selection_) {
    if (s.type != "DRAWINGVIEW") continue;
    if (const SwDrawingView* v = FindView(s.entity)) {
      SwDrawingView c = *v;
      c.model = ModelOfView(*v);
      copied << c;
    }
  }
  // Nothing selected leaves the clipboard as it was.
  if (!copied.isEmpty()) app_->viewClipboard = copied;
}

void SwDocument::Paste() {
  if (Call("Paste") || type_ != SwDocType::Drawing) return;
  const auto sel = std::find_if(selection_.cbegin(), selection_.cend(),
                                [](const SwSelected& s) { return s.type == "SHEET"; });
  if (sel == selection_.cend()) return;
  SwSheet* sheet = FindSheet(sel->entity);
  if (!sheet) return;
  const QString word = app_->language() == SwLanguage::Russian ? QStringLiteral("Чертежный вид")
                                                               : QStringLiteral("Drawing View");
  // Pasted views are named on from the drawing's views; a base view pasted with its projection
  // stays its base.
  QMap<QString, QString> renamed;
  int n = 0;
  QVector<SwDrawingView> pasted;
  for (SwDrawingView v : app_->viewClipboard) {
    QString name;
    do {
      name = word + QString::number(++n);
    } while (FindView(name));
    renamed.insert(v.name.toLower(), name);
    v.name = name;
    sheet->views << v;
    pasted << v;
  }
  for (qsizetype i = sheet->views.size() - pasted.size(); i < sheet->views.size(); ++i)
    sheet->views[i].baseView = renamed.value(sheet->views[i].baseView.toLower());
}

bool SwDocument::DeleteSelection2(int options) {
  if (Call("DeleteSelection2", {QString::number(options)})) return false;
  if (type_ != SwDocType::Drawing) return DeleteSelectedFeatures(options);
  bool deleted = false;
  for (const SwSelected& s : selection_) {
    qsizetype gone = 0;
    for (SwSheet& sheet : sheets) {
      if (s.type == "DRAWINGVIEW")
        gone += sheet.views.removeIf([&](const SwDrawingView& v) {
          return v.name.compare(s.entity, Qt::CaseInsensitive) == 0;
        });
      else if (s.type == "NOTE")
        gone += sheet.notes.removeIf([&](const SwNote& note) { return note.id == s.index; });
    }
    // A view's notes go with it.
    if (gone > 0 && s.type == "DRAWINGVIEW")
      for (SwSheet& sheet : sheets)
        sheet.notes.removeIf([&](const SwNote& note) {
          return note.view.compare(s.entity, Qt::CaseInsensitive) == 0;
        });
    deleted = deleted || gone > 0;
  }
  selection_.clear();
  return deleted;
}
