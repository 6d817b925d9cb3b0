// The stand-in SolidWorks' drawings (sheets, views from a model's named views, detail boundaries,
// notes with their format, blocks of notes), configuration parameters, documents opened and
// closed by the automation, and the pictures a document saves.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/bitmap_bytes.h"
#include "platform/cad_standin/mesh_top_view.h"
#include "platform/held_files.h"
#include "platform/platform.h"
#include "platform/solidworks/sw_standin.h"

namespace {

std::function<QByteArray(const TopViewScene&, int, int)>& BitmapRenderer() {
  return Platform().links.swBitmapRenderer;
}

QString Num(double v) { return QString::number(v, 'g', 12); }

// A new note's characters, metres.
constexpr double kNoteHeight = 0.0035;
const char kNoteFont[] = "Century Gothic";

const char* const kRussianViews[] = {"*Спереди", "*Сзади", "*Слева",    "*Справа",
                                     "*Сверху",  "*Снизу", "*Изометрия"};
const char* const kEnglishViews[] = {"*Front", "*Back",   "*Left",     "*Right",
                                     "*Top",   "*Bottom", "*Isometric"};

// The lines of a note as shown: the format marks taken out.
QStringList ShownLines(const QString& text) {
  QString shown = text;
  shown.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return shown.split(QStringLiteral("\r\n"));
}

// The model a view shows: a path relative to the drawing is taken from the drawing's folder.
QString ModelOf(const SwDocument* doc, const SwDrawingView& v) {
  const QString model = QString(v.model).replace('\\', '/');
  if (model.isEmpty() || !QFileInfo(model).isRelative() || doc->path().isEmpty()) return model;
  return QDir::cleanPath(QFileInfo(doc->path()).dir().absoluteFilePath(model));
}

class SwValuePoint : public ISwSketchPoint {
 public:
  explicit SwValuePoint(QPointF p) : p_(p) {}
  double X() override { return p_.x(); }
  double Y() override { return p_.y(); }
  bool Select4(bool, ISwObject*) override { return false; }

 private:
  QPointF p_;
};

// A segment of a detail boundary; an arc answers as ISwSketchArc too.
class SwBoundarySegment : public ISwSketchSegment {
 public:
  explicit SwBoundarySegment(const ProfileCurve& c)
      : c_(c), start_(c.start), end_(c.end), centre_(c.centre) {}
  ISwSketchPoint* GetStartPoint2() override {
    return c_.kind == ProfileCurve::Kind::Circle ? nullptr : &start_;
  }
  ISwSketchPoint* GetEndPoint2() override {
    return c_.kind == ProfileCurve::Kind::Circle ? nullptr : &end_;
  }
  bool Select(bool) override { return false; }
  bool Select4(bool, ISwObject*) override { return false; }
  // A boundary is not a sketch's own: it cannot be selected or made construction geometry.
  bool Select2(bool, int) { return false; }
  bool DeSelect() { return false; }
  bool ConstructionGeometry() { return false; }
  void SetConstructionGeometry(bool) {}

 protected:
  ProfileCurve c_;
  SwValuePoint start_, end_, centre_;
};

class SwBoundaryArc : public SwBoundarySegment, public ISwSketchArc {
 public:
  using SwBoundarySegment::SwBoundarySegment;
  ISwSketchPoint* GetCenterPoint2() override { return &centre_; }
  double GetRadius() override {
    if (c_.kind == ProfileCurve::Kind::Circle) return c_.radius;
    return std::hypot(c_.start.x() - c_.centre.x(), c_.start.y() - c_.centre.y());
  }
  bool IsCircle() override {
    return c_.kind == ProfileCurve::Kind::Circle ||
           std::hypot(c_.start.x() - c_.end.x(), c_.start.y() - c_.end.y()) < 1e-12;
  }
};

class SwDetailObject : public ISwDetailCircle {
 public:
  explicit SwDetailObject(const QVector<ProfileCurve>& curves) {
    for (const ProfileCurve& c : curves) {
      if (c.kind == ProfileCurve::Kind::Line)
        segments_.push_back(std::make_unique<SwBoundarySegment>(c));
      else
        segments_.push_back(std::make_unique<SwBoundaryArc>(c));
    }
  }
  QVector<ISwSketchSegment*> GetSegments() override {
    QVector<ISwSketchSegment*> out;
    for (const auto& s : segments_) out << s.get();
    return out;
  }

 private:
  std::vector<std::unique_ptr<SwBoundarySegment>> segments_;
};

class SwNoteFormatObject : public ISwNoteFormat {
 public:
  double CharHeight() override { return height; }
  void SetCharHeight(double metres) override {
    if (metres <= 0) throw AutomationError("Недопустимая высота текста");
    height = metres;
  }
  double Escapement() override { return angle; }
  void SetEscapement(double radians) override { angle = radians; }
  QString TypeFaceName() override { return font; }
  void SetTypeFaceName(const QString& name) override {
    if (name.trimmed().isEmpty()) throw AutomationError("Недопустимое имя шрифта");
    font = name;
  }
  double LineSpacing() override { return lineSpacing; }
  void SetLineSpacing(double metres) override { lineSpacing = metres; }

  double height = kNoteHeight;
  double angle = 0;
  QString font = QString::fromUtf8(kNoteFont);
  double lineSpacing = 0.001;
};

class SwMathPointObject : public ISwMathPoint {
 public:
  explicit SwMathPointObject(std::array<double, 3> v) : v_(v) {}
  std::array<double, 3> ArrayData() override { return v_; }

 private:
  std::array<double, 3> v_;
};

class SwBlockObject : public ISwSketchBlockDefinition {
 public:
  explicit SwBlockObject(SwFeature* f) : f_(f) {}
  ISwFeature* GetFeature() override { return f_; }

 private:
  SwFeature* f_;
};

// A note and its annotation, found by the note's number at each call: a note that is gone
// raises as a released automation object does.
class SwNoteObject : public ISwNote, public ISwAnnotation {
 public:
  SwNoteObject(SwDocument* doc, int id) : doc_(doc), id_(id) {}
  SwDocument* doc() const { return doc_; }
  int id() const { return id_; }

  ISwAnnotation* GetAnnotation() override {
    if (Call("GetAnnotation")) return nullptr;
    Note();
    return this;
  }
  bool SetTextJustification(int justification) override {
    if (Call("SetTextJustification", {QString::number(justification)})) return false;
    Note().justification = justification;
    return true;
  }
  bool SetBalloon(int style, int size) override {
    if (Call("SetBalloon", {QString::number(style), QString::number(size)})) return false;
    Note().balloon = style;
    return true;
  }
  std::array<double, 6> GetExtent() override {
    Call("GetExtent");
    const SwNote& n = Note();
    const QStringList lines = ShownLines(n.text);
    qsizetype longest = 0;
    for (const QString& l : lines) longest = std::max(longest, l.size());
    // Characters about 0.7 of their height wide, lines 1.4 heights apart.
    const double w = double(longest) * n.height * 0.7;
    const double h = double(lines.size()) * n.height * 1.4;
    return {n.at.x() - w / 2, n.at.y() - h / 2, 0, n.at.x() + w / 2, n.at.y() + h / 2, 0};
  }
  bool SetTextPoint(double x, double y, double) override {
    if (Call("SetTextPoint", {Num(x), Num(y)})) return false;
    Note().at = QPointF(x, y);
    return true;
  }
  QString GetText() override {
    Call("GetText");
    return Note().text;
  }
  // ISwAnnotation
  bool SetTextFormat(int index, bool useDoc, ISwNoteFormat* format) override {
    if (Call("SetTextFormat", {QString::number(index), useDoc ? "1" : "0"})) return false;
    SwNote& n = Note();
    if (useDoc) {
      n.height = kNoteHeight;
      return true;
    }
    if (!format) return false;
    n.height = format->CharHeight();
    n.angle = format->Escapement();
    n.font = format->TypeFaceName();
    n.lineSpacing = format->LineSpacing();
    return true;
  }
  bool SetLeader3(int style, int side, bool noLeader, bool, bool, bool) override {
    if (Call("SetLeader3", {QString::number(style), QString::number(side), noLeader ? "1" : "0"}))
      return false;
    Note().leader = !noLeader;
    return true;
  }
  bool SetPosition(double x, double y, double) override {
    if (Call("SetPosition", {Num(x), Num(y)})) return false;
    Note().at = QPointF(x, y);
    return true;
  }
  bool Select2(bool append, int mark) override {
    if (Call("Annotation.Select2", {append ? "1" : "0", QString::number(mark)})) return false;
    return doc_->SelectDrawingItem(QStringLiteral("NOTE"), QString(), id_, append, mark);
  }

 private:
  bool Call(const QString& name, const QStringList& args = {}) {
    return doc_->app()->Call(name, QStringList{QString::number(id_)} + args);
  }
  SwNote& Note() {
    SwNote* n = doc_->FindNote(id_);
    if (!n) throw AutomationError("Заметка удалена");
    return *n;
  }
  SwDocument* doc_;
  int id_;
};

// A drawing view or a sheet (as the view of type 1), found by name at each call.
class SwViewObject : public ISwView {
 public:
  SwViewObject(SwDocument* doc, QString name, bool sheet)
      : doc_(doc), name_(std::move(name)), sheet_(sheet) {}

  QString GetName2() override {
    doc_->app()->Call("GetName2", {name_});
    return name_;
  }
  bool SetName2(const QString& name) override {
    if (doc_->app()->Call("SetName2", {name_, name})) return false;
    if (sheet_ || name.trimmed().isEmpty()) return false;
    SwDrawingView& v = View();
    if (name.compare(name_, Qt::CaseInsensitive) != 0 && doc_->FindView(name)) return false;
    v.name = name;
    if (doc_->activeDrawingView == name_) doc_->activeDrawingView = name;
    name_ = name;
    return true;
  }
  int Type() override {
    doc_->app()->Call("Type", {name_});
    return sheet_ ? 1 : View().type;
  }
  double ScaleDecimal() override {
    doc_->app()->Call("ScaleDecimal", {name_});
    return sheet_ ? 1 : View().scale;
  }
  void SetScaleDecimal(double scale) override {
    if (doc_->app()->Call("SetScaleDecimal", {name_, Num(scale)})) return;
    if (sheet_ || !(scale > 0) || !std::isfinite(scale))
      throw AutomationError("Недопустимый масштаб вида");
    View().scale = scale;
  }
  std::array<double, 4> GetOutline() override {
    doc_->app()->Call("GetOutline", {name_});
    if (sheet_) {
      const SwSheet& s = Sheet();
      return {0, 0, s.width, s.height};
    }
    const SwDrawingView& v = View();
    const double hw = v.modelWidth * v.scale / 2, hh = v.modelHeight * v.scale / 2;
    return {v.at.x() - hw, v.at.y() - hh, v.at.x() + hw, v.at.y() + hh};
  }
  ISwView* GetBaseView() override {
    if (doc_->app()->Call("GetBaseView", {name_}) || sheet_) return nullptr;
    const QString base = View().baseView;
    if (base.isEmpty() || !doc_->FindView(base)) return nullptr;
    return doc_->Keep<SwViewObject>(doc_, base, false);
  }
  ISwDetailCircle* GetDetailCircle() override {
    if (doc_->app()->Call("GetDetailCircle", {name_}) || sheet_) return nullptr;
    const SwDrawingView& v = View();
    if (v.type != 3 || v.detail.isEmpty()) return nullptr;
    return doc_->Keep<SwDetailObject>(v.detail);
  }
  ISwView* GetNextView() override {
    if (doc_->app()->Call("GetNextView", {name_})) return nullptr;
    SwSheet* sheet = nullptr;
    int next = 0;
    if (sheet_) {
      sheet = &Sheet();
    } else {
      const SwDrawingView& v = View();
      doc_->FindView(name_, &sheet);
      next = int(&v - sheet->views.constData()) + 1;
    }
    if (next >= sheet->views.size()) return nullptr;
    return doc_->Keep<SwViewObject>(doc_, sheet->views[next].name, false);
  }
  bool IsLoaded() override {
    if (doc_->app()->Call("IsLoaded", {name_})) return false;
    return !sheet_ && View().loaded;
  }
  QString GetReferencedModelName() override {
    doc_->app()->Call("GetReferencedModelName", {name_});
    return sheet_ ? QString() : ModelOf(doc_, View());
  }
  std::array<double, 2> Position() override {
    doc_->app()->Call("Position", {name_});
    if (sheet_) return {0, 0};
    const SwDrawingView& v = View();
    return {v.at.x(), v.at.y()};
  }
  void SetPosition(double x, double y) override {
    if (doc_->app()->Call("SetPosition", {name_, Num(x), Num(y)}) || sheet_) return;
    View().at = QPointF(x, y);
  }

 private:
  SwDrawingView& View() {
    SwDrawingView* v = doc_->FindView(name_);
    if (!v) throw AutomationError("Вид чертежа удален");
    return *v;
  }
  SwSheet& Sheet() {
    for (SwSheet& s : doc_->sheets)
      if (s.name == name_) return s;
    throw AutomationError("Лист удален");
  }
  SwDocument* doc_;
  QString name_;
  bool sheet_;
};

class SwSheetObject : public ISwSheet, public ISwSheetProperties {
 public:
  SwSheetObject(SwDocument* doc, QString name) : doc_(doc), name_(std::move(name)) {}
  QString GetName() override {
    doc_->app()->Call("Sheet.GetName", {name_});
    return name_;
  }
  void GetSize(double& width, double& height) override {
    doc_->app()->Call("Sheet.GetSize", {name_});
    const SwSheet& s = Sheet();
    width = s.width;
    height = s.height;
  }
  QVector<ISwView*> GetViews() override {
    QVector<ISwView*> out;
    if (doc_->app()->Call("Sheet.GetViews", {name_})) return out;
    for (const SwDrawingView& v : Sheet().views)
      out << doc_->Keep<SwViewObject>(doc_, v.name, false);
    return out;
  }
  QVector<double> GetProperties() override {
    if (doc_->app()->Call("Sheet.GetProperties", {name_})) return {};
    const SwSheet& s = Sheet();
    return {double(s.paperSize),
            double(s.templateIn),
            1,
            s.scale > 0 ? 1 / s.scale : 1,
            s.firstAngle ? 1.0 : 0.0,
            s.width,
            s.height};
  }

 private:
  SwSheet& Sheet() {
    for (SwSheet& s : doc_->sheets)
      if (s.name == name_) return s;
    throw AutomationError("Лист удален");
  }
  SwDocument* doc_;
  QString name_;
};

// The extent of a scene (millimetres): x, y and height ranges; false when it has no outline.
bool SceneExtent(const TopViewScene& scene, double& dx, double& dy, double& dz) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, z0 = 0, z1 = 0;
  bool any = false;
  for (const TopViewArea& a : scene.areas) {
    if (a.cut) continue;
    for (const QVector<QPointF>& o : a.outlines) {
      for (const QPointF& p : o) {
        if (!any) {
          x0 = x1 = p.x();
          y0 = y1 = p.y();
          z0 = a.bottom;
          z1 = a.top;
          any = true;
        }
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
      }
      z0 = std::min(z0, a.bottom);
      z1 = std::max(z1, a.top);
    }
  }
  dx = x1 - x0;
  dy = y1 - y0;
  dz = z1 - z0;
  return any;
}

}  // namespace

void InstallSwBitmapRenderer(
    std::function<QByteArray(const TopViewScene& scene, int width, int height)> renderer) {
  BitmapRenderer() = std::move(renderer);
}

template <class T, class... A>
T* SwDocument::Keep(A&&... args) {
  auto o = std::make_unique<T>(std::forward<A>(args)...);
  T* out = o.get();
  drawingObjects_.push_back(std::move(o));
  return out;
}

// ---------------------------------------------------------------------------------------------
// File records

void WriteDrawingView(TextRecord& r, const SwDrawingView& v) {
  r.Set("name", v.name)
      .Set("model", v.model)
      .Set("scale", v.scale)
      .SetNumbers("at", {v.at.x(), v.at.y()})
      .Set("orientation", v.orientation)
      .Set("type", v.type)
      .Set("namedView", v.namedView)
      .Set("baseView", v.baseView)
      .Set("modelWidth", v.modelWidth)
      .Set("modelHeight", v.modelHeight)
      .Set("loaded", v.loaded);
  QVector<double> detail;
  for (const ProfileCurve& c : v.detail) {
    // kind, centre, start, end, radius, clockwise
    detail << double(int(c.kind)) << c.centre.x() << c.centre.y() << c.start.x() << c.start.y()
           << c.end.x() << c.end.y() << c.radius << (c.clockwise ? 1 : 0);
  }
  r.SetNumbers("detail", detail);
}

SwDrawingView ReadDrawingView(const TextRecord& r) {
  SwDrawingView v;
  v.name = r.Text("name");
  v.model = r.Text("model");
  v.scale = r.Number("scale");
  const QVector<double> at = r.Numbers("at");
  if (at.size() != 2) throw TextDocumentError("view: at is not a point");
  v.at = QPointF(at[0], at[1]);
  v.orientation = r.Integer("orientation");
  if (r.Has("type")) v.type = r.Integer("type");
  v.namedView = r.TextOr("namedView", QString());
  v.baseView = r.TextOr("baseView", QString());
  v.modelWidth = r.NumberOr("modelWidth", 0);
  v.modelHeight = r.NumberOr("modelHeight", 0);
  v.loaded = r.FlagOr("loaded", true);
  const QVector<double> d = r.Has("detail") ? r.Numbers("detail") : QVector<double>();
  if (d.size() % 9 != 0) throw TextDocumentError("view: bad detail boundary");
  for (int i = 0; i < d.size(); i += 9) {
    const int kind = r.WholeIn("detail", d[i], INT_MIN, INT_MAX);
    const QPointF centre(d[i + 1], d[i + 2]), start(d[i + 3], d[i + 4]), end(d[i + 5], d[i + 6]);
    if (kind == int(ProfileCurve::Kind::Line))
      v.detail << ProfileCurve::Line(start, end);
    else if (kind == int(ProfileCurve::Kind::Arc))
      v.detail << ProfileCurve::Arc(centre, start, end, d[i + 8] != 0);
    else if (kind == int(ProfileCurve::Kind::Circle))
      v.detail << ProfileCurve::Circle(centre, d[i + 7]);
    else
      throw TextDocumentError("view: bad detail segment");
  }
  return v;
}

void WriteNote(TextRecord& r, const SwNote& n) {
  r.Set("text", n.text)
      .SetNumbers("at", {n.at.x(), n.at.y()})
      .Set("view", n.view)
      .Set("height", n.height)
      .Set("angle", n.angle)
      .Set("id", n.id)
      .Set("font", n.font)
      .Set("justification", n.justification)
      .Set("balloon", n.balloon)
      .Set("leader", n.leader)
      .Set("lineSpacing", n.lineSpacing);
}

SwNote ReadNote(const TextRecord& r) {
  SwNote n;
  n.text = r.Text("text");
  const QVector<double> at = r.Numbers("at");
  if (at.size() != 2) throw TextDocumentError("note: at is not a point");
  n.at = QPointF(at[0], at[1]);
  n.view = r.Text("view");
  n.height = r.Number("height");
  n.angle = r.Number("angle");
  n.id = r.Has("id") ? r.Integer("id") : 0;
  n.font = r.TextOr("font", QString());
  n.justification = r.Has("justification") ? r.Integer("justification") : 0;
  n.balloon = r.Has("balloon") ? r.Integer("balloon") : 0;
  n.leader = r.FlagOr("leader", true);
  n.lineSpacing = r.NumberOr("lineSpacing", 0);
  return n;
}

// ---------------------------------------------------------------------------------------------
// Documents: text format, configurations, pictures

ISwNoteFormat* SwDocument::GetUserPreferenceTextFormat(int kind) {
  if (Call("GetUserPreferenceTextFormat", {QString::number(kind)})) return nullptr;
  return Keep<SwNoteFormatObject>();
}

bool SwDocument::GetConfigurationParams(const QString& configuration, QStringList& names,
                                        QStringList& values) {
  names.clear();
  values.clear();
  if (Call("GetConfigurationParams", {configuration})) return false;
  for (const SwConfiguration& c : configurations) {
    if (c.name != configuration) continue;
    for (auto it = c.parameters.cbegin(); it != c.parameters.cend(); ++it) {
      names << it.key();
      values << it.value();
    }
    return !names.isEmpty();
  }
  return false;
}

QString SwDocument::ActiveConfigurationName() {
  Call("ActiveConfigurationName");
  return activeConfiguration;
}

bool SwDocument::SetConfigurationParams(const QString& configuration, const QStringList& names,
                                        const QStringList& values) {
  if (Call("SetConfigurationParams", QStringList{configuration} + names + values)) return false;
  auto it = std::find_if(configurations.begin(), configurations.end(),
                         [&](const SwConfiguration& c) { return c.name == configuration; });
  if (it == configurations.end() || names.isEmpty() || names.size() != values.size()) return false;
  // A custom property is a parameter named by the running SolidWorks' own word for it.
  const QString prefix = app_->language() == SwLanguage::Russian ? QStringLiteral("$СВОЙСТВО@")
                                                                 : QStringLiteral("$PROPERTY@");
  for (const QString& n : names)
    if (!n.startsWith(prefix, Qt::CaseInsensitive) || n.size() == prefix.size()) return false;
  for (int i = 0; i < names.size(); ++i) it->parameters.insert(names[i], values[i]);
  return true;
}

void SwDocument::GraphicsRedraw2() {
  if (Call("GraphicsRedraw2")) return;
  ++view_.redraws;
}

void SwDocument::WindowRedraw() {
  if (Call("WindowRedraw")) return;
  ++view_.redraws;
}

void SwDocument::SetDisplayMode(int mode) {
  if (Call("SetDisplayMode", {QString::number(mode)})) return;
  view_.displayMode = mode;
}

namespace {

// The bodies a drawing shows: each admitted view's model seen from above, at the view's scale
// and place on the sheet (millimetres), mirrored for a view from below or behind.
TopViewScene DrawingScene(SwApplication* app, const SwDocument* drawing, const SwSheet& sheet) {
  TopViewScene scene;
  scene.title = drawing->title();
  for (const SwDrawingView& v : sheet.views) {
    const QString path = ModelOf(drawing, v);
    if (!v.loaded || path.isEmpty()) continue;
    TopViewScene model;
    if (auto* open = dynamic_cast<SwDocument*>(app->GetOpenDocumentByName(path))) {
      model = open->TopView();
    } else if (const auto text = ReadTextDocument(path, QStringLiteral("solidworks"))) {
      SwDocument copy(app, SwFileType(path));
      try {
        copy.LoadText(*text);
      } catch (const TextDocumentError&) {
        continue;
      }
      model = copy.TopView();
    }
    const bool mirror = v.namedView.contains(QStringLiteral("Снизу")) ||
                        v.namedView.contains(QStringLiteral("Bottom")) ||
                        v.namedView.contains(QStringLiteral("Сзади")) ||
                        v.namedView.contains(QStringLiteral("Back"));
    for (TopViewArea a : model.areas) {
      for (QVector<QPointF>& o : a.outlines)
        for (QPointF& p : o)
          p = QPointF((mirror ? -p.x() : p.x()) * v.scale + v.at.x() * 1000,
                      p.y() * v.scale + v.at.y() * 1000);
      scene.areas << a;
    }
  }
  return scene;
}

}  // namespace

bool SwDocument::SaveBMP(const QString& path, int width, int height) {
  if (Call("SaveBMP", {path, QString::number(width), QString::number(height)})) return false;
  if (path.isEmpty() || width <= 0 || height <= 0) return false;
  const QFileInfo info(QString(path).replace('\\', '/'));
  if (!info.dir().exists()) return false;
  TopViewScene scene;
  if (type_ == SwDocType::Drawing) {
    if (SwSheet* s = CurrentSheet()) scene = DrawingScene(app_, this, *s);
  } else {
    scene = TopView();
  }
  const QByteArray bytes = BitmapRenderer() ? BitmapRenderer()(scene, width, height)
                                            : WindowsBitmap(width, height, 0xC0C0C0);
  if (bytes.isEmpty()) return false;
  return SaveFileKeepingOld(info.filePath(), bytes);
}

int SwDocument::GetSelectedObjectCount() {
  Call("GetSelectedObjectCount");
  return int(selection_.size());
}

ISwSketchBlockDefinition* SwDocument::MakeSketchBlockFromSelected(ISwMathPoint* insertion) {
  if (Call("MakeSketchBlockFromSelected")) return nullptr;
  QStringList members;
  for (const SwSelected& s : selection_)
    if (s.type == "NOTE") members << QStringLiteral("note %1").arg(s.index);
  if (members.isEmpty()) return nullptr;
  const QString word =
      app_->language() == SwLanguage::Russian ? QStringLiteral("Блок") : QStringLiteral("Block");
  // Blocks are numbered on from the blocks the drawing has.
  int n = 0;
  for (const auto& f : features_)
    if (f->kind() == SwFeatureKind::Block) ++n;
  QString name;
  do {
    name = word + QString::number(++n);
  } while (!IsNameFree(name));
  SwGroupFeature* block = AddGroup(SwFeatureKind::Block, name, members);
  if (!block) return nullptr;
  if (insertion) {
    const std::array<double, 3> p = insertion->ArrayData();
    block->at = QPointF(p[0], p[1]);
  }
  selection_.clear();
  return Keep<SwBlockObject>(block);
}

// ---------------------------------------------------------------------------------------------
// Drawings

SwSheet* SwDocument::CurrentSheet() {
  if (type_ != SwDocType::Drawing || currentSheet < 0 || currentSheet >= sheets.size())
    return nullptr;
  return &sheets[currentSheet];
}

SwDrawingView* SwDocument::FindView(const QString& name, SwSheet** sheet) {
  for (SwSheet& s : sheets) {
    for (SwDrawingView& v : s.views) {
      if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
        if (sheet) *sheet = &s;
        return &v;
      }
    }
  }
  return nullptr;
}

SwNote* SwDocument::FindNote(int id, SwSheet** sheet) {
  for (SwSheet& s : sheets) {
    for (SwNote& n : s.notes) {
      if (n.id == id) {
        if (sheet) *sheet = &s;
        return &n;
      }
    }
  }
  return nullptr;
}

ISwSheet* SwDocument::GetCurrentSheet() {
  if (Call("GetCurrentSheet")) return nullptr;
  SwSheet* s = CurrentSheet();
  return s ? Keep<SwSheetObject>(this, s->name) : nullptr;
}

bool SwDocument::ActivateSheet(const QString& name) {
  if (Call("ActivateSheet", {name}) || type_ != SwDocType::Drawing) return false;
  for (int i = 0; i < sheets.size(); ++i) {
    if (sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) {
      currentSheet = i;
      return true;
    }
  }
  return false;
}

QString SwDocument::ModelOfView(const SwDrawingView& view) const { return ModelOf(this, view); }

ISwSheet* SwDocument::Sheet(const QString& name) {
  if (Call("Sheet", {name})) return nullptr;
  SwSheet* s = FindSheet(name);
  return s ? Keep<SwSheetObject>(this, s->name) : nullptr;
}

ISwView* SwDocument::ViewObject(const QString& name, bool sheet) {
  return Keep<SwViewObject>(this, name, sheet);
}

ISwView* SwDocument::GetFirstView() {
  if (Call("GetFirstView")) return nullptr;
  SwSheet* s = CurrentSheet();
  return s ? Keep<SwViewObject>(this, s->name, true) : nullptr;
}

ISwView* SwDocument::ActiveDrawingView() {
  if (Call("ActiveDrawingView")) return nullptr;
  if (type_ != SwDocType::Drawing || activeDrawingView.isEmpty()) return nullptr;
  SwSheet* sheet = nullptr;
  if (!FindView(activeDrawingView, &sheet) || sheet != CurrentSheet()) return nullptr;
  return Keep<SwViewObject>(this, activeDrawingView, false);
}

bool SwDocument::ActivateView(const QString& name) {
  if (Call("ActivateView", {name}) || type_ != SwDocType::Drawing) return false;
  SwDrawingView* v = FindView(name);
  if (!v) return false;
  activeDrawingView = v->name;
  return true;
}

QStringList SwDocument::NamedViews() const {
  QStringList out;
  for (const char* n : app_->language() == SwLanguage::Russian ? kRussianViews : kEnglishViews)
    out << QString::fromUtf8(n);
  return out;
}

bool SwDocument::NamedViewExtent(const QString& viewName, double& width, double& height) const {
  const int which = int(NamedViews().indexOf(viewName));
  if (which < 0 || type_ == SwDocType::Drawing) return false;
  double dx = 0, dy = 0, dz = 0;
  SceneExtent(TopView(), dx, dy, dz);
  // Front and back look down on the board's plane, top and bottom along Y, left and right
  // along X; the isometric view sees all three (millimetres to metres).
  switch (which) {
    case 0:
    case 1:
      width = dx;
      height = dy;
      break;
    case 2:
    case 3:
      width = dz;
      height = dy;
      break;
    case 4:
    case 5:
      width = dx;
      height = dz;
      break;
    default:
      width = (dx + dy) * std::cos(M_PI / 6);
      height = dz + (dx + dy) * std::sin(M_PI / 6);
      break;
  }
  width *= 0.001;
  height *= 0.001;
  return true;
}

SwDrawingView* SwDocument::AddModelView(const QString& modelPath, const QString& viewName,
                                        QPointF at, double scale) {
  SwSheet* sheet = CurrentSheet();
  if (!sheet) return nullptr;
  double w = 0, h = 0;
  if (auto* open = dynamic_cast<SwDocument*>(app_->GetOpenDocumentByName(modelPath))) {
    if (!open->NamedViewExtent(viewName, w, h)) return nullptr;
  } else {
    const auto text =
        ReadTextDocument(QString(modelPath).replace('\\', '/'), QStringLiteral("solidworks"));
    const int type = SwFileType(modelPath);
    if (!text || (type != SwDocType::Part && type != SwDocType::Assembly)) return nullptr;
    SwDocument model(app_, type);
    try {
      model.LoadText(*text);
    } catch (const TextDocumentError&) {
      return nullptr;
    }
    if (!model.NamedViewExtent(viewName, w, h)) return nullptr;
  }
  const QString word = app_->language() == SwLanguage::Russian ? QStringLiteral("Чертежный вид")
                                                               : QStringLiteral("Drawing View");
  QString name;
  int n = 0;
  do {
    name = word + QString::number(++n);
  } while (FindView(name));
  SwDrawingView v;
  v.name = name;
  v.model = QDir::cleanPath(QString(modelPath).replace('\\', '/'));
  v.scale = scale;
  v.at = at;
  v.type = 7;
  v.namedView = viewName;
  v.modelWidth = w;
  v.modelHeight = h;
  sheet->views << v;
  return &sheet->views.back();
}

ISwView* SwDocument::CreateDrawViewFromModelView3(const QString& modelPath, const QString& viewName,
                                                  double x, double y, double z) {
  if (Call("CreateDrawViewFromModelView3", {modelPath, viewName, Num(x), Num(y), Num(z)}))
    return nullptr;
  // A new view takes the sheet's scale.
  SwSheet* sheet = CurrentSheet();
  SwDrawingView* v = AddModelView(modelPath, viewName, QPointF(x, y), sheet ? sheet->scale : 1);
  return v ? Keep<SwViewObject>(this, v->name, false) : nullptr;
}

ISwNote* SwDocument::InsertNote(const QString& text) {
  if (Call("InsertNote", {text})) return nullptr;
  SwSheet* sheet = CurrentSheet();
  if (!sheet || text.isEmpty()) return nullptr;
  SwNote n;
  n.id = ++notesMade;
  n.text = text;
  // A note belongs to the selected drawing view, else to the active one.
  n.view = activeDrawingView;
  for (const SwSelected& sel : selection_) {
    if (sel.type == "DRAWINGVIEW") {
      n.view = sel.entity;
      break;
    }
  }
  n.height = kNoteHeight;
  n.font = QString::fromUtf8(kNoteFont);
  sheet->notes << n;
  return Keep<SwNoteObject>(this, n.id);
}

bool SwDocument::SelectDrawingItem(const QString& type, const QString& name, int noteId,
                                   bool append, int mark) {
  if (type_ != SwDocType::Drawing) return false;
  SwSelected item;
  item.type = type;
  item.mark = mark;
  if (type == "DRAWINGVIEW") {
    SwDrawingView* v = FindView(name);
    if (!v) return false;
    item.entity = v->name;
  } else if (type == "SHEET") {
    const auto it = std::find_if(sheets.cbegin(), sheets.cend(), [&](const SwSheet& s) {
      return s.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == sheets.cend()) return false;
    item.entity = it->name;
  } else if (type == "NOTE") {
    if (!FindNote(noteId)) return false;
    item.index = noteId;
    // A note selected twice stays one selected item.
    for (const SwSelected& s : selection_)
      if (s.type == "NOTE" && s.index == noteId && append) return true;
  } else {
    return false;
  }
  return Select(item, append);
}

bool SwDocument::SelectNoteObject(ISwNote* note) {
  auto* n = dynamic_cast<SwNoteObject*>(note);
  if (!n || n->doc() != this) return false;
  return SelectDrawingItem(QStringLiteral("NOTE"), QString(), n->id(), true, 0);
}

// ---------------------------------------------------------------------------------------------
// The application

ISwModelDoc* SwApplication::OpenDoc6(const QString& path, int type, int options,
                                     const QString& configuration, long& errors, long& warnings) {
  errors = 0;
  warnings = 0;
  if (Call("OpenDoc6", {path, QString::number(type), QString::number(options), configuration})) {
    errors = 1;
    return nullptr;
  }
  if (type != SwFileType(path) || type == SwDocType::None) {
    errors = 1;
    return nullptr;
  }
  SwDocument* doc = Open(path, (options & 2) != 0);
  if (!doc) errors = 2;  // missing or unreadable
  return doc;
}

ISwModelDoc* SwApplication::LoadFile4(const QString& path, const QString& argString, long& errors) {
  errors = 0;
  if (Call("LoadFile4", {path, argString})) {
    errors = 1;
    return nullptr;
  }
  const QString file = QDir::cleanPath(QString(path).replace('\\', '/'));
  const std::optional<TopViewScene> body = StepTopView(file);
  if (!body) {
    errors = 2;  // missing, unreadable, or no format it imports
    return nullptr;
  }
  SwDocument* doc = Make(SwDocType::Part, nullptr);
  doc->title_ = QFileInfo(file).completeBaseName();
  doc->importedFrom = file;
  doc->importedBody = body->areas;
  return doc;
}

ISwMathPoint* SwApplication::CreatePoint(double x, double y, double z) {
  if (Call("CreatePoint", {Num(x), Num(y), Num(z)})) return nullptr;
  points.push_back(std::make_unique<SwMathPointObject>(std::array<double, 3>{x, y, z}));
  return dynamic_cast<ISwMathPoint*>(points.back().get());
}
