// The SolidWorks link's attribute notes: the designators and values of the board's components as
// notes on a drawing view, each at its component's place in the view, joined into one block.

#include <cmath>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/drawing_notes.h"
#include "mcad/notes_loop.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/angles.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"

namespace {

template <class T>
T* As(ISwObject* o) {
  auto* t = dynamic_cast<T*>(o);
  if (!t) throw AutomationError("Объектная переменная не задана");
  return t;
}

// The board centre in the view's model, millimetres from the board's minimum corner: where the
// board drawing put it, or the middle of the extents when no drawing has.
void BoardCentre(const BoardModel& b, double& x, double& y) {
  x = b.BoardCenterX;
  y = b.BoardCenterY;
  if (x == 0 && y == 0) {
    x = (b.BoardMaxX - b.BoardMinX) / 2;
    y = (b.BoardMaxY - b.BoardMinY) / 2;
  }
}

}  // namespace

void cls_SW::GetViewOutline(ISwView* view, double& cx, double& cy, double& Xmin, double& Ymin,
                            double& Xmax, double& Ymax) {
  const std::array<double, 4> o = view->GetOutline();
  Xmin = o[0];
  Ymin = o[1];
  Xmax = o[2];
  Ymax = o[3];
  cx = (Xmin + Xmax) / 2;
  cy = (Ymin + Ymax) / 2;
}

void cls_SW::ExtendBoundsByPoints(ISwSketchPoint* p1, ISwSketchPoint* p2, double& Xmin,
                                  double& Ymin, double& Xmax, double& Ymax) {
  for (ISwSketchPoint* p : {p1, p2}) {
    if (!p) continue;
    const double x = p->X(), y = p->Y();
    if (x < Xmin) Xmin = x;
    if (y < Ymin) Ymin = y;
    if (x > Xmax) Xmax = x;
    if (y > Ymax) Ymax = y;
  }
}

void cls_SW::AttrToDrawView(const AttrToDrawViewArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  static const ComponentArray none;
  AttrToDrawView(a.dSignSide, a.arrComp ? *a.arrComp : none, a.iAttrAdd, a.sAttrPos, a.sFontSize,
                 a.bOnlyInSideView, a.lblStatus1, a.lblStatus2, a.lNumbView);
}

void cls_SW::AttrToDrawView(double dSignSide, const ComponentArray& arrComp, int iAttrAdd,
                            const QString& sAttrPos, const QString& sFontSize, bool bOnlyInSideView,
                            StatusLabel* lblStatus1, StatusLabel* lblStatus2, long lNumbView) {
  if (Ctx().IsStopProcess()) return;
  ISwModelDoc* doc = nullptr;
  ISwDrawingDoc* drawing = nullptr;
  IgnoreError([&] {
    doc = Sw().ActiveDoc();
    if (doc && doc->GetType() == SwDocType::Drawing) drawing = As<ISwDrawingDoc>(doc);
  });
  if (!drawing) {
    MsgFailure(QStringLiteral("Чертеж недоступен."));
    return;
  }
  ISwView* target = nullptr;
  if (lNumbView == -1) {
    QVector<ISwView*> views;
    IgnoreError([&] { views = Must(drawing->GetCurrentSheet()).GetViews(); });
    if (views.isEmpty()) {
      MsgFailure(QStringLiteral("Виды чертежа на листе не обнаружены"));
      return;
    }
    int named = 0;
    for (ISwView* v : views)
      IgnoreError([&] {
        if (!Must(v).GetName2().startsWith('*')) ++named;
      });
    if (named == 1) {
      IgnoreError([&] { target = Must(drawing->GetFirstView()).GetNextView(); });
      // The one view the sheet listed cannot be reached.
      if (!target) {
        MsgFailure(QStringLiteral("Виды чертежа на листе не обнаружены"));
        return;
      }
    } else {
      IgnoreError([&] { target = drawing->ActiveDrawingView(); });
      if (!target) {
        MsgFailure(QStringLiteral("Выделите один вид чертежа"));
        return;
      }
    }
  } else {
    IgnoreError([&] {
      target = Must(drawing->GetFirstView()).GetNextView();
      for (int step = 0; lNumbView == 3 && step < 2 && target; ++step)
        target = target->GetNextView();
    });
    if (!target) {
      MsgFailure(QStringLiteral("Вид ") + QString::number(lNumbView) +
                 QStringLiteral(" недоступен"));
      return;
    }
  }
  if (!target) return;

  QString viewName;
  IgnoreError([&] { viewName = target->GetName2(); });
  IgnoreError([&] { doc->ClearSelection2(true); });
  IgnoreError([&] {
    Must(doc->Extension())
        .SelectByID2(viewName, QStringLiteral("DRAWINGVIEW"), 0, 0, 0, false, 0, nullptr, 0);
  });
  double s = 1;
  IgnoreError([&] { s = target->ScaleDecimal(); });
  const double k = s * 0.001;
  double cx = 0, cy = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  IgnoreError([&] { GetViewOutline(target, cx, cy, x1, y1, x2, y2); });
  IgnoreError([&] { doc->ViewZoomTo2(x1, y2, 0, x2, y1, 0); });
  double rx = 0, ry = 0;

  if (bOnlyInSideView) {
    int type = 0;
    IgnoreError([&] { type = target->Type(); });
    if (type == 3) {
      QVector<ISwSketchSegment*> segments;
      IgnoreError([&] { segments = Must(target->GetDetailCircle()).GetSegments(); });
      double xd = 0, yd = 0;
      if (segments.size() == 1) {
        auto* arc = dynamic_cast<ISwSketchArc*>(segments.front());
        if (!arc) {
          MsgExclamation(QStringLiteral("Контур границы выносного вида должен быть окружностью"));
          return;
        }
        IgnoreError([&] {
          if (!arc->IsCircle()) return;
          ISwSketchPoint& centre = Must(arc->GetCenterPoint2());
          xd = centre.X();
          yd = centre.Y();
          rx = ry = arc->GetRadius();
        });
      } else {
        double bx1 = 100, by1 = 100, bx2 = -100, by2 = -100;
        for (ISwSketchSegment* seg : segments)
          IgnoreError([&] {
            ISwSketchSegment& s = Must(seg);
            ExtendBoundsByPoints(s.GetStartPoint2(), s.GetEndPoint2(), bx1, by1, bx2, by2);
          });
        xd = (bx1 + bx2) / 2;
        yd = (by1 + by2) / 2;
        rx = (bx2 - bx1) / 2;
        ry = (by2 - by1) / 2;
      }
      const double ox = cx, oy = cy;
      cx = ox - xd * s;
      cy = oy - yd * s;
      rx *= s;
      ry *= s;
      x1 = ox - rx;
      y1 = oy - ry;
      x2 = ox + rx;
      y2 = oy + ry;
    } else if (type != 4 && type != 6 && type != 7) {
      return;
    }
  }

  double centreX = 0, centreY = 0;
  BoardCentre(Ctx().board, centreX, centreY);
  const QString side =
      dSignSide == 1 ? QStringLiteral(" со слоя Top...") : QStringLiteral(" со слоя Bottom...");
  auto pass = [&](const QString& status, bool refDes, bool value) {
    ShowStatus(lblStatus1, status);
    AttrsAdd(doc, arrComp, dSignSide, refDes, value, sAttrPos, sFontSize, -1, QString(), lblStatus2,
             bOnlyInSideView, k, centreX, centreY, cx, cy, x1, y1, x2, y2, rx, ry, viewName, 1);
  };
  switch (iAttrAdd) {
    case 0:
      pass(QStringLiteral("Нанесение БПО") + side, true, false);
      break;
    case 1:
      pass(QStringLiteral("Нанесение Value") + side, false, true);
      break;
    case 2:
      pass(QStringLiteral("Нанесение БПО") + side, true, false);
      if (Ctx().IsStopProcess()) return;
      pass(QStringLiteral("Нанесение Value") + side, false, true);
      break;
    case 3:
      pass(QStringLiteral("Нанесение БПО/Value"), true, true);
      break;
    default:
      break;
  }
  Ctx().IsStopProcess();
}

// One run of AttrsAdd: the document, the switches, the view's window and the notes made so far;
// a method per step.
class SwAttrsAddRun {
 public:
  // AttrsAdd's arguments but the document and the components.
  struct Switches {
    double dSignSide;
    bool bRefDes, bValue;
    QString sAttrPos, sFontSize;
    int nColor;
    QString sPlaneName;
    StatusLabel* lblStatus;
    bool bOnlyInSideView;
    double k, dCenterX, dCenterY, cx, cy, Xmin, Ymin, Xmax, Ymax, rx, ry;
    QString sViewName;
    double dHeightFactor;
  };

  SwAttrsAddRun(cls_SW& sw, ISwModelDoc*& doc, const ComponentArray& comps, Switches switches)
      : sw_(sw), doc_(doc), comps_(comps), a_(std::move(switches)) {}

  int Run() {
    try {
      Prepare();
      NotesLoopSteps steps;
      steps.make = [this](const clsComponentPCB& comp, DrawingNote& note) {
        return MakeNote(comp, note);
      };
      steps.place = [this](const DrawingNote& note) { return PlaceNote(note); };
      const bool stopped = !ForEachComponentNote(comps_, i_, note_, a_.lblStatus, steps);
      noteText_.clear();
      if (!sketchMode_ && !stopped && n_ > 0 && notes_[0]) JoinNotesIntoBlock();
      Unlock();
      IgnoreError([&] { more_->WindowRedraw(); });
    } catch (const std::exception& e) {
      Unlock();
      MsgExclamation(QStringLiteral("AttrsAdd:") + QString::fromUtf8(e.what()));
      MsgExclamation(QStringLiteral("i = ") + QString::number(i_));
      MsgExclamation(QStringLiteral("Attr:") + noteText_);
      MsgExclamation(QStringLiteral("FormatedText:"));
    }
    return made_;
  }

 private:
  // The mode, the text height, the view's middle and the document's note format.
  void Prepare() {
    sketchMode_ = a_.dCenterX == 0 && a_.dCenterY == 0;
    h_ = StrToDouble(a_.sFontSize) * 0.001;
    mx_ = a_.rx > 0 ? (a_.Xmin + a_.Xmax) / 2 : 0;
    my_ = a_.ry > 0 ? (a_.Ymin + a_.Ymax) / 2 : 0;
    more_ = As<ISwDocumentMore>(&cls_SW::Doc(doc_));
    format_ = more_->GetUserPreferenceTextFormat(0);
    if (!format_) throw AutomationError("Объектная переменная не задана");
    window_ = Must(sw_.Sw().Frame()).GetHWnd();
    notes_ = QVector<ISwObject*>(qsizetype(comps_.size()), nullptr);
  }

  // The component's note and its place; false when it falls outside the view.
  bool MakeNote(const clsComponentPCB& comp, DrawingNote& note) {
    note.fontSizeText = a_.sFontSize;
    note.fontHeight = h_;
    DrawingNoteText(comp, a_.sAttrPos, note, a_.bRefDes, a_.bValue, a_.dSignSide, a_.k, a_.dCenterX,
                    a_.dCenterY, a_.dHeightFactor);
    noteText_ = note.note;
    if (a_.sAttrPos == QLatin1String("2")) {
      h_ = note.fontHeight;
      a_.sFontSize = note.fontSizeText;
    }
    x_ = note.x + a_.cx;
    y_ = note.y + a_.cy;
    const double angle = note.angle;
    if (!sketchMode_) {
      const int lines = a_.bRefDes && a_.bValue ? 2 : 1;
      if (angle == 0)
        y_ += 0.6 * h_ * lines;
      else if (angle == HalfPi)
        x_ -= 0.6 * h_ * lines;
    }
    if (!a_.bOnlyInSideView) return true;
    return a_.rx > 0 && a_.ry > 0 && a_.rx == a_.ry
               ? std::hypot(x_ - mx_, y_ - my_) <= a_.rx
               : a_.Xmin < x_ && x_ < a_.Xmax && a_.Ymin < y_ && y_ < a_.Ymax;
  }

  // The note as an extruded sketch text or a drawing note; false when stopped.
  bool PlaceNote(const DrawingNote& note) {
    format_->SetCharHeight(h_);
    format_->SetLineSpacing(0);
    if (!note.fontName.isEmpty()) format_->SetTypeFaceName(note.fontName);
    if (sketchMode_) {
      const bool made = sw_.SketchAttrText(doc_, note.refDes, noteText_, x_, y_, note.angle, h_,
                                           a_.nColor, a_.sPlaneName, a_.dSignSide);
      if (sw_.Ctx().IsStopProcess()) return false;
      // A text SolidWorks does not grow ends the run with its report, as a note not made does.
      if (!made) throw AutomationError("Объектная переменная не задана");
      ++made_;
      return true;
    }
    return InsertDrawingNote(note.angle) && !sw_.Ctx().IsStopProcess();
  }

  // The note on the drawing at its place, selected for the block; false when stopped.
  bool InsertDrawingNote(double angle) {
    sw_.Ctx().platform.events->LockWindowUpdate(window_);
    locked_ = true;
    sw_.Ctx().platform.events->ProcessEvents();
    format_->SetEscapement(angle);
    ISwNote* swNote = As<ISwDrawingDoc>(doc_)->InsertNote(noteText_);
    if (sw_.Ctx().IsStopProcess()) return false;
    // A note SolidWorks does not make ends the run with its report rather than leaving a gap
    // among the notes unseen.
    Must(swNote).SetTextJustification(2);
    swNote->SetBalloon(0, 0);
    ISwAnnotation* annotation = swNote->GetAnnotation();
    if (sw_.Ctx().IsStopProcess()) return false;
    if (annotation) {
      annotation->SetTextFormat(0, false, format_);
      annotation->SetLeader3(0, 0, true, false, false, false);
      annotation->SetPosition(x_, y_, 0);
      annotation->Select2(true, n_);
      ++made_;
      if (sw_.Ctx().IsStopProcess()) return false;
    }
    notes_[n_] = swNote;
    ++n_;
    return true;
  }

  // The run's notes joined into one sketch block at the view's middle.
  void JoinNotesIntoBlock() {
    ShowStatus(a_.lblStatus, QStringLiteral("Объединение атрибутов в блок..."));
    int selected = more_->GetSelectedObjectCount();
    if (selected < 2) {
      notes_.resize(n_);
      ISwFeatureManager& features = Must(doc_->FeatureManager());
      features.SetEnableFeatureTree(false);
      selected = Must(doc_->Extension()).MultiSelect2(notes_, true, nullptr);
      features.SetEnableFeatureTree(true);
    }
    // Notes SolidWorks does not select are joined into no block: the side's block is named as
    // not made, as a note not made is.
    if (selected <= 0) {
      MsgFailure(QStringLiteral("Не могу объединить атрибуты в блок \"Атрибуты со слоя ") +
                 SideWord() + QLatin1Char('"'));
      return;
    }
    ISwMathPoint* at = Must(As<ISwApplicationMore>(&sw_.Sw())->GetMathUtility())
                           .CreatePoint(mx_ * 0.001, my_ * 0.001, 0);
    As<ISwDrawingDoc>(doc_)->ActivateView(a_.sViewName);
    // A block SolidWorks does not make, or one without its feature, is reported: its name
    // cannot be read.
    NameBlock(Must(Must(more_->MakeSketchBlockFromSelected(at)).GetFeature()));
  }

  QString SideWord() const {
    return a_.dSignSide == 1 ? QStringLiteral("Top") : QStringLiteral("Bottom");
  }

  // The block named after the board side, numbered on where the name is taken.
  void NameBlock(ISwFeature& feature) {
    const QString base =
        feature.Name() + QStringLiteral(" \"Атрибуты со слоя ") + SideWord() + QStringLiteral("\"");
    for (int j = 1; j <= 10; ++j) {
      const QString name = base + QStringLiteral("-") + QString::number(j);
      IgnoreError([&] { feature.SetName(name); });
      if (feature.Name() == name) break;
    }
  }

  void Unlock() {
    if (locked_) sw_.Ctx().platform.events->LockWindowUpdate(nullptr);
    locked_ = false;
  }

  cls_SW& sw_;
  ISwModelDoc*& doc_;
  const ComponentArray& comps_;
  Switches a_;
  bool sketchMode_ = false;
  double h_ = 0, mx_ = 0, my_ = 0;
  ISwDocumentMore* more_ = nullptr;
  ISwNoteFormat* format_ = nullptr;
  QObject* window_ = nullptr;
  // The drawing notes made, n_ of them.
  QVector<ISwObject*> notes_;
  int n_ = 0;
  int made_ = 0;
  bool locked_ = false;
  // The component reached, its note and its place.
  size_t i_ = 0;
  DrawingNote note_;
  QString noteText_;
  double x_ = 0, y_ = 0;
};

int cls_SW::AttrsAdd(ISwModelDoc*& doc, const ComponentArray& arrComp, double dSignSide,
                     bool bRefDes, bool bValue, const QString& sAttrPos, QString sFontSize,
                     int nColor, const QString& sPlaneName, StatusLabel* lblStatus,
                     bool bOnlyInSideView, double k, double dCenterX, double dCenterY, double cx,
                     double cy, double Xmin, double Ymin, double Xmax, double Ymax, double rx,
                     double ry, const QString& sViewName, double dHeightFactor) {
  return SwAttrsAddRun(*this, doc, arrComp,
                       {dSignSide,
                        bRefDes,
                        bValue,
                        sAttrPos,
                        std::move(sFontSize),
                        nColor,
                        sPlaneName,
                        lblStatus,
                        bOnlyInSideView,
                        k,
                        dCenterX,
                        dCenterY,
                        cx,
                        cy,
                        Xmin,
                        Ymin,
                        Xmax,
                        Ymax,
                        rx,
                        ry,
                        sViewName,
                        dHeightFactor})
      .Run();
}

bool cls_SW::SketchAttrText(ISwModelDoc*& doc, const QString& sRefDes, const QString& sText,
                            double x, double y, double dAngle, double h, int nColor,
                            const QString& sPlaneName, double dSignSide) {
  QString sketchName;
  bool named = false;
  InsertNamedSketch(doc, sPlaneName, sRefDes, 0, 0, 0, sketchName, &named);
  // The point is the middle of the text's top; the text writer takes its baseline.
  x = x * dSignSide + dSignSide * 0.5 * h * std::sin(dAngle);
  y = y - 0.5 * h * std::cos(dAngle);
  const bool made = SketchTextFeature(doc, sText, x, y, dAngle, h, nColor, sPlaneName, 1, 2);
  // A replace finds a component's earlier text by its sketch's name: a text under another name
  // would stay beside the new one.
  if (made && !named)
    MsgFailure(QStringLiteral("Не могу назвать эскиз атрибута ") + sRefDes +
               QStringLiteral(": при замене компонента этот атрибут не будет удален."));
  return made;
}
