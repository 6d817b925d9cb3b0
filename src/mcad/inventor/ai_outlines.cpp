// The Inventor link's outlines and solids: board entities drawn into a sketch so that each joins
// the sketch points of the one before, an outline replaced by its offset, extrusions with their
// health check, names and render styles.

#include <QPointF>
#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/color_record.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "model/outline_chaining.h"
#include "shell/color_by_height.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/segments.h"
#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

// Places of an entity in its loop (EntityLoopPosition).
constexpr int kLoopFirst = 4;
constexpr int kLoopInside = 2;
constexpr int kLoopLast = 3;

const QString kTopMarking = QStringLiteral("Top  маркировка");
const QString kBottomMarking = QStringLiteral("Bottom  маркировка");

bool IsCurve(int type) {
  return type == AiValue::kSketchLine || type == AiValue::kSketchArc ||
         type == AiValue::kSketchCircle;
}

bool Coincide(QPointF a, QPointF b, double gap) {
  return PointsCoincide(a.x(), a.y(), b.x(), b.y(), gap);
}

double Dist(QPointF a, QPointF b) { return Distance(a.x(), a.y(), b.x(), b.y()); }

// The two ends of a drawn curve: its sketch points and where they are.
struct Ends {
  IAiSketchPoint* start = nullptr;
  IAiSketchPoint* end = nullptr;
  QPointF s, e;
};

Ends EndsOf(IAiSketchEntity* entity) {
  Ends ends;
  ends.start = Must(entity).StartSketchPoint();
  ends.end = entity->EndSketchPoint();
  ends.s = Must(ends.start).Geometry();
  ends.e = Must(ends.end).Geometry();
  return ends;
}

// The outline gap in millimetres.
void ShowEndsMissing(int i, double outlineGap) {
  MsgExclamation(QStringLiteral("DrawOutlines: Не могу найти концы смежных линий\r\ni = ") +
                 QString::number(i) + QStringLiteral(", dGap = ") + NumText(outlineGap) +
                 QStringLiteral(" мм"));
}

// An OLE colour text as red, green and blue; raises for a text that is no number.
clsColor ColorOfText(const QString& colour) {
  bool ok = false;
  qlonglong value = colour.trimmed().toLongLong(&ok);
  if (!ok) {
    const std::optional<double> d = LocaleToDouble(colour);
    if (!d) throw std::runtime_error("Несоответствие типа");
    value = qlonglong(Round(*d));
  }
  clsColor c;
  c.SetColor(std::int32_t(value));
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Outlines

bool cls_AI::DrawOutlines(const EntityArray& entities, IAiSketch*& sketch, double dClearance_mm) {
  try {
    if (Ctx().IsStopProcess()) return false;
    const double gap = Ctx().board.OutlineGap * 0.1;
    const double clearance = dClearance_mm * 0.1;
    const int n = int(entities.size());
    // What was drawn for each entity, so that the next one joins it.
    QVector<IAiSketchEntity*> drawn(n, nullptr);
    int loopFirst = 0;
    bool whole = true;
    for (int i = 0; i < n; ++i) {
      const clsEntity* e = entities[size_t(i)].get();
      if (!e || !e->Checked) continue;
      IAiSketch& sk = Must(sketch);
      if (e->IsCircle()) {
        if (!sk.AddCircleByCenterRadius(QPointF(e->Xc, e->Yc) * 0.1, e->Rc * 0.1)) whole = false;
      } else if (e->Xs == e->Xe && e->Ys == e->Ye) {
        // Nothing to draw: the next entity joins the one before.
        drawn[i] = i > 0 ? drawn[i - 1] : nullptr;
      } else {
        const QPointF s = QPointF(e->Xs, e->Ys) * 0.1;
        const QPointF end = QPointF(e->Xe, e->Ye) * 0.1;
        const QPointF m = QPointF(e->Xm, e->Ym) * 0.1;
        const int place = EntityLoopPosition(entities, 0, i);
        IAiSketchEntity* previous = i > 0 ? drawn[i - 1] : nullptr;
        const auto draw = [&](const AiSketchEnd& a, const AiSketchEnd& b) {
          return e->IsLine() ? sk.AddLineByTwoPoints(a, b) : sk.AddArcByThreePoints(a, m, b);
        };
        if ((place == kLoopInside || place == kLoopLast) && !previous) {
          // Nothing drawn before it to join: drawn from its own ends. It starts the loop only
          // when nothing of its loop was drawn yet; otherwise the loop keeps its first, so that
          // the last entity still closes on it and the outline stays open at the gap alone.
          ShowEndsMissing(i, Ctx().board.OutlineGap);
          whole = false;
          drawn[i] = draw(s, end);
          const clsEntity* first = entities[size_t(loopFirst)].get();
          if (!drawn[loopFirst] || !first || first->LoopNumber != e->LoopNumber) loopFirst = i;
        } else if (place == kLoopFirst) {
          drawn[i] = draw(s, end);
          loopFirst = i;
        } else if (place == kLoopInside) {
          const Ends p = EndsOf(previous);
          if (e->IsLine()) {
            if (Coincide(s, p.e, gap))
              drawn[i] = draw(p.end, end);
            else if (Coincide(end, p.e, gap))
              drawn[i] = draw(p.end, s);
            else if (Coincide(s, p.s, gap))
              drawn[i] = draw(p.start, end);
            else if (Coincide(end, p.s, gap))
              drawn[i] = draw(p.start, s);
            else {
              ShowEndsMissing(i, Ctx().board.OutlineGap);
              whole = false;
            }
          } else {
            // An arc joins the nearest end of the one before, however far.
            const double d[4] = {Dist(s, p.e), Dist(end, p.e), Dist(s, p.s), Dist(end, p.s)};
            int nearest = -1;
            for (int k = 0; k < 4 && nearest < 0; ++k) {
              bool smallest = true;
              for (int j = 0; j < 4; ++j)
                if (j != k && !(d[k] < d[j])) smallest = false;
              if (smallest) nearest = k;
            }
            switch (nearest) {
              case 0:
                drawn[i] = draw(p.end, end);
                break;
              case 1:
                drawn[i] = draw(p.end, s);
                break;
              case 2:
                drawn[i] = draw(p.start, end);
                break;
              case 3:
                drawn[i] = draw(p.start, s);
                break;
              default:
                ShowEndsMissing(i, Ctx().board.OutlineGap);
                whole = false;
                break;
            }
          }
        } else if (place == kLoopLast) {
          // The last entity closes the loop on its first, whatever its own end.
          const Ends p = EndsOf(previous);
          const AiSketchEnd from = Coincide(s, p.e, gap) ? p.end : p.start;
          AiSketchEnd to = end;
          if (IAiSketchEntity* first = drawn[loopFirst]) {
            const Ends f = EndsOf(first);
            to = Coincide(end, f.s, gap) ? f.start : f.end;
          }
          drawn[i] = draw(from, to);
        }
        // Inventor made nothing of the entity (an entity of no place in a loop is never drawn).
        if (place != 0 && !drawn[i]) whole = false;
      }
      if (Ctx().IsStopProcess()) return false;
    }
    if (clearance > 0 && !OffsetOutlineUsingDistance(sketch, clearance)) whole = false;
    return whole;
  } catch (const std::exception& ex) {
    ReportError(QStringLiteral("DrawOutlines"), ex);
    return false;
  }
}

bool cls_AI::OffsetOutlineUsingDistance(IAiSketch*& oSketch, double dDist_cm) {
  try {
    IAiSketch& sketch = Must(oSketch);
    const QVector<IAiSketchEntity*> before = sketch.SketchEntities();
    if (before.isEmpty()) return false;
    QVector<IAiSketchEntity*> chosen;
    for (IAiSketchEntity* e : before)
      if (IsCurve(Must(e).Type())) {
        chosen << e;
        break;
      }
    QVector<IAiSketchEntity*> made =
        sketch.OffsetSketchEntitiesUsingDistance(chosen, dDist_cm, true, true);
    if (made.isEmpty() || chosen.isEmpty()) throw AutomationError();
    // A shorter copy lies inside: the outline goes the other way round.
    if (Round(Must(made.front()).Length(), 6) < Round(chosen.front()->Length(), 6)) {
      for (int j = made.size() - 1; j >= 0; --j)
        if (IsCurve(Must(made[j]).Type())) made[j]->Delete();
      made = sketch.OffsetSketchEntitiesUsingDistance(chosen, dDist_cm, false, true);
    }
    for (int j = before.size() - 1; j >= 0; --j)
      if (IsCurve(before[j]->Type())) before[j]->Delete();
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("OffsetOutlineUsingDistance"), e);
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Extrusions and render styles

IAiFeature* cls_AI::ExtrudeFeature(IAiSketch*& sketch, const QString& name, const QString& colour,
                                   long operation, bool profileFlag, const QString& styleName,
                                   StatusLabel* label, long direction, double distance_cm,
                                   IAiWorkPlane* toPlane, IAiWorkPlane* fromPlane,
                                   IfNotGrown ifNotGrown) {
  ShowStatus(label, name + QStringLiteral(" (выращивание)..."));
  IAiComponentDefinition* definition = nullptr;
  IAiDocument* document = nullptr;
  IAiProfile* profile = nullptr;
  IgnoreError([&] { definition = Must(sketch).Parent(); });
  IgnoreError([&] { document = Must(definition).Document(); });
  IgnoreError([&] { profile = Must(sketch).AddProfileForSolid(); });
  // Every loop but the last (the outline around the others) is a cut-out. A loop Inventor did not
  // take as one, or a profile whose loops cannot be counted, would be grown as material: the
  // feature is named as lacking its cut-outs.
  bool cutOutsSet = true;
  if (profileFlag && profile) {
    int paths = 0;
    cutOutsSet = false;
    IgnoreError([&] {
      paths = profile->Count();
      cutOutsSet = true;
    });
    for (int i = 1; i <= paths - 1; ++i) {
      bool set = false;
      IgnoreError([&] {
        Must(profile->Item(i)).SetAddsMaterial(false);
        set = true;
      });
      cutOutsSet = cutOutsSet && set;
      if (Ctx().IsStopProcess()) return nullptr;
    }
  }
  IAiExtrudeFeatures* features = nullptr;
  IgnoreError([&] { features = Must(definition).ExtrudeFeatures(); });
  IAiFeature* feature = nullptr;
  const int op = int(operation);
  if (!toPlane) {
    IgnoreError([&] {
      feature = Must(features).AddByDistanceExtent(profile, distance_cm, int(direction), op);
    });
  } else if (!fromPlane) {
    IgnoreError([&] { feature = Must(features).AddByToExtent(profile, toPlane, op); });
    if (!feature)
      IgnoreError([&] {
        feature = Must(features).AddByFromToExtent(profile, toPlane, true,
                                                   Must(sketch).PlanarEntity(), true, op);
      });
  } else {
    IgnoreError([&] {
      feature = Must(features).AddByFromToExtent(profile, toPlane, true, fromPlane, true, op);
    });
  }
  if (Ctx().IsStopProcess()) return feature;
  // A feature deleted as not computed is no feature for the caller. A cut Inventor made and could
  // not compute met no body (a cut-out before the body it cuts): nothing of the board is lost.
  const bool made = feature != nullptr;
  if (!IsFeatureHealthy(feature)) {
    if (ifNotGrown == IfNotGrown::Say && !(made && operation == AiValue::kCutOperation))
      NotMade(QStringLiteral("Не могу выдавить \"") + name + QLatin1Char('"'));
    return nullptr;
  }
  if (!cutOutsSet) NotMade(QStringLiteral("Не могу сделать вырезы в \"") + name + QLatin1Char('"'));
  IgnoreError([&] { feature->SetName(name); });
  QString style = styleName;
  if (style.contains(kTopMarking, Qt::CaseInsensitive)) style = kTopMarking;
  if (style.contains(kBottomMarking, Qt::CaseInsensitive)) style = kBottomMarking;
  IAiRenderStyle* look = nullptr;
  IgnoreError([&] { look = ApplyRenderStyle(document, distance_cm * 10, style, colour); });
  if (look) IgnoreError([&] { feature->SetRenderStyle(AiValue::kRenderStyleSource, look); });
  return feature;
}

bool cls_AI::IsFeatureHealthy(IAiFeature* feature) {
  if (!feature) return false;
  int health = 0;
  IgnoreError([&] { health = feature->HealthStatus(); });
  if (health == AiValue::kUpToDateHealth) return true;
  IgnoreError([&] { feature->Delete(); });
  return false;
}

IAiRenderStyle* cls_AI::ApplyRenderStyle(IAiDocument* document, double height_mm,
                                         const QString& styleName, const QString& colour) {
  if (Ctx().IsStopProcess()) return nullptr;
  quint8 red = 0, green = 0, blue = 0;
  if (!colour.isEmpty()) {
    IgnoreError([&] {
      const clsColor c = ColorOfText(colour);
      red = c.Red();
      green = c.Green();
      blue = c.Blue();
    });
  } else {
    IgnoreError([&] { ColorByHeight(Ctx().settings.ColorSchema, height_mm, red, green, blue); });
    if (Ctx().IsStopProcess()) return nullptr;
  }
  // A style of the name made before keeps its own colour.
  try {
    IAiRenderStyle& style = Must(Must(Must(document).RenderStyles()).Add(styleName));
    style.SetOpacity(1);
    style.SetReflectivity(0);
    style.SetAmbientColor(red, green, blue);
    style.SetDiffuseColor(red, green, blue);
    style.SetEmissiveColor(0, 0, 0);
    style.SetSpecularColor(0, 0, 0);
    style.SetTextureFilename(QString());
  } catch (const std::exception&) {
  }
  IAiRenderStyle* style = nullptr;
  IgnoreError([&] { style = Must(Must(document).RenderStyles()).Item(styleName); });
  return style;
}

IAiFeature* cls_AI::DrawAndExtrude(const EntityArray& entities, IAiWorkPlane*& sketchPlane,
                                   IAiWorkPlane*& toPlane, const QString& name,
                                   const QString& colour, QString styleName, StatusLabel* label,
                                   long operation, double clearance_mm, IfNotGrown ifNotGrown) {
  ShowStatus(label, name + QStringLiteral(" (рисование)... "));
  IAiSketch* sketch = CreateSketch(sketchPlane, name, false);
  const bool whole = DrawOutlines(entities, sketch, clearance_mm);
  if (Ctx().IsStopProcess()) return nullptr;
  if (styleName.isEmpty()) styleName = name;
  IAiFeature* feature = ExtrudeFeature(sketch, name, colour, operation, true, styleName, label,
                                       AiValue::kPositiveExtent, 0, toPlane, nullptr, ifNotGrown);
  if (feature && !whole) GrownInPart(name);
  return feature;
}

void cls_AI::GrownInPart(const QString& name) {
  NotMade(QStringLiteral("Не полностью выдавлен \"") + name + QLatin1Char('"'));
}
