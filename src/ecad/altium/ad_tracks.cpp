#include "ecad/altium/ad_tracks.h"

#include <algorithm>
#include <utility>

#include "ecad/altium/ad_format.h"
#include "ecad/altium/ad_lookup.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_records.h"
#include "model/board_model.h"
#include "model/entity_array.h"
#include "model/model_sorts.h"
#include "model/quicksort_scheme.h"
#include "model/record_block.h"
#include "shell/load_context.h"
#include "shell/sinks.h"

namespace {

struct LayerInfo {
  double side = 0;
  QString progress;
  bool overlay = false;
};

LayerInfo InfoOf(const QString& layer) {
  if (layer == u"TOP") return {1, QStringLiteral("Поиск Top проводников..."), false};
  if (layer == u"BOTTOM") return {-1, QStringLiteral("Поиск Bottom проводников..."), false};
  if (layer == u"TOPOVERLAY") return {1, QStringLiteral("Поиск Top маркировки..."), true};
  if (layer == u"BOTTOMOVERLAY") return {-1, QStringLiteral("Поиск Bottom маркировки..."), true};
  return {0, QString(), false};
}

// Sorts the array by designator as QuickSortEntitiesByRefDes does. The lines and arcs of a copper
// layer have no designator: all alike, the sort's exchanges then depend on the positions alone,
// and they are made here on the array itself, without a key worked out for every conductor.
void SortByRefDes(EntityArray& entities) {
  const auto alike = [](const EntityPtr& e) { return e && e->RefDes.isEmpty(); };
  if (!std::all_of(entities.begin(), entities.end(), alike)) {
    QuickSortEntitiesByRefDes(entities, 0, static_cast<int>(entities.size()) - 1);
    return;
  }
  HoareQuickSort(
      0, static_cast<qsizetype>(entities.size()) - 1, [](qsizetype) { return 0; },
      [](int, int) { return false; },
      [&entities](qsizetype i, qsizetype j) { std::swap(entities[i], entities[j]); });
}

}  // namespace

QString ADNetName(ADRecordsState& R, const QString& netId) {
  const ADRecordTable& nets = R.ADNetRecords;
  // Without Net records the empty identifier finds the table's empty row: an empty name.
  if (nets.IsEmpty()) return netId.isEmpty() ? QString() : QStringLiteral("No Net");
  const int row = ADNetRow(R, netId);
  return row < 0 ? QStringLiteral("No Net") : nets.Str(row, ADCol::Name);
}

bool IsADTextShown(ADRecordsState& R, int row) {
  const ADRecordTable& texts = R.ADTextRecords;
  const QString& comp = texts.Str(row, ADCol::Component);
  if (comp.isEmpty()) return true;
  if (texts.Str(row, ADCol::Designator).startsWith(u'T')) return true;
  const QString& comment = texts.Str(row, ADCol::Comment);
  if (comment.startsWith(u'T')) {
    const int c = ADComponentRow(R, comp);
    if (c < 0) return false;
    return R.ADComponentRecords.Str(c, ADCol::CommentOn).compare(comment, Qt::CaseInsensitive) == 0;
  }
  return false;
}

void FindADTracksAndSilk(ADRead& read, EntityArray& entities, const QString& layer) {
  const LayerInfo info = InfoOf(layer);
  ADRecordsState& R = read.records;
  StatusSink* panel = read.ctx.status;
  const double dx = read.board.BoardMinX;
  const double dy = read.board.BoardMinY;
  int counter = 0;
  auto progress = [&] {
    if (counter % 10 == 0) ShowLoadProgress(panel, info.progress, counter);
  };

  const ADRecordTable& arcs = R.ADArcRecords;
  const ADRecordTable& tracks = R.ADTrackRecords;
  const ADRecordTable& texts = R.ADTextRecords;
  const auto onLayer = [&layer](const ADRecordTable& t, int r) {
    return t.Str(r, ADCol::Layer).compare(layer, Qt::CaseInsensitive) == 0;
  };
  // A copper layer takes a component's own copper too, but no keepout, which only marks where
  // copper is forbidden.
  const auto ownRecord = [&info](const ADRecordTable& t, int r) {
    return info.overlay ? t.Str(r, ADCol::Component).isEmpty() : !ADIsKeepout(t, r);
  };
  // The layer's entities are made in one block (at most one for each of its records), not one
  // allocation and a few fresh pages each.
  std::size_t room = 0;
  for (int r = 0; r < arcs.Rows(); ++r) room += onLayer(arcs, r) && ownRecord(arcs, r);
  for (int r = 0; r < tracks.Rows(); ++r) room += onLayer(tracks, r) && ownRecord(tracks, r);
  for (int r = 0; r < texts.Rows(); ++r) room += onLayer(texts, r);
  RecordBlock<clsEntity> block(room);
  entities.reserve(entities.size() + room);

  for (int r = 0; r < arcs.Rows(); ++r) {
    if (!onLayer(arcs, r) || !ownRecord(arcs, r)) continue;
    double width = arcs.Num(r, ADCol::Width);
    const ADArcAngles a =
        ADArcAnglesOf(arcs.Num(r, ADCol::StartAngle), arcs.Num(r, ADCol::EndAngle));
    AddArcToArray(entities, arcs.Num(r, ADCol::LocationX) - dx, arcs.Num(r, ADCol::LocationY) - dy,
                  arcs.Num(r, ADCol::Radius), a.start, a.end, info.side, width,
                  ADNetName(R, arcs.Str(r, ADCol::Net)), 0, &block);
    ++counter;
    progress();
  }

  for (int r = 0; r < tracks.Rows(); ++r) {
    if (!onLayer(tracks, r) || !ownRecord(tracks, r)) continue;
    if (AddLineToArray(entities, tracks.Num(r, ADCol::X1) - dx, tracks.Num(r, ADCol::Y1) - dy,
                       tracks.Num(r, ADCol::X2) - dx, tracks.Num(r, ADCol::Y2) - dy, info.side,
                       tracks.Num(r, ADCol::Width), ADNetName(R, tracks.Str(r, ADCol::Net)), 0,
                       false, &block)) {
      ++counter;
      progress();
    }
  }
  if (!entities.empty()) SortByRefDes(entities);

  int firstText = -1;
  for (int r = 0; r < texts.Rows(); ++r) {
    if (!onLayer(texts, r)) continue;
    if (!IsADTextShown(R, r)) continue;
    // A text record without text would become an entity that is neither a text nor a line.
    if (texts.Str(r, ADCol::Text).isEmpty()) continue;
    EntityPtr e = MakeRecord(&block);
    e->SignSide = info.side;
    e->Text = texts.Str(r, ADCol::Text);
    e->Xt = texts.Num(r, ADCol::X) - dx;
    e->Yt = texts.Num(r, ADCol::Y) - dy;
    e->TextRotation = texts.Num(r, ADCol::Rotation);
    e->TextVerAlign = clsEntity::TEXT_BOTTOM;
    e->TextHorAlign = clsEntity::TEXT_LEFT;
    e->TextIsFlipped = texts.Str(r, ADCol::Mirror).startsWith(u'T');
    e->TextFontSize = texts.Num(r, ADCol::Height);
    e->TextFontName = texts.Str(r, ADCol::FontName);
    e->TextIsTrueType = texts.Str(r, ADCol::UseTTFonts).startsWith(u'T');
    e->RefDes = QStringLiteral("Text");
    if (firstText < 0) firstText = static_cast<int>(entities.size());
    entities.push_back(std::move(e));
    ++counter;
    progress();
  }
  if (firstText >= 0)
    QuickSortEntitiesByNaturalKey(entities, firstText, static_cast<int>(entities.size()) - 1);
}
