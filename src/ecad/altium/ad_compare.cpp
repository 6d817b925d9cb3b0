#include "ecad/altium/ad_compare.h"

#include <algorithm>
#include <exception>

#include "ecad/altium/ad_reader.h"
#include "model/board_model.h"
#include "model/refdes.h"
#include "platform/platform.h"
#include "shell/angles.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/sinks.h"
#include "shell/vb.h"

const std::array<CompareField, kCompareFieldCount>& CompareFields() {
  static const std::array<CompareField, kCompareFieldCount> fields{{
      {QStringLiteral("T"), QStringLiteral("T="), QStringLiteral("type"), QStringLiteral("Type")},
      {QStringLiteral("L"), QStringLiteral("L="), QStringLiteral("layer"), QStringLiteral("Layer")},
      {QStringLiteral("X"), QStringLiteral("X="), QStringLiteral("xc"), QStringLiteral("Xc, мм")},
      {QStringLiteral("Y"), QStringLiteral("Y="), QStringLiteral("yc"), QStringLiteral("Yc, мм")},
      {QStringLiteral("A"), QStringLiteral("A="), QStringLiteral("arot"),
       QStringLiteral("A, град")},
  }};
  return fields;
}

std::array<QString, kCompareFieldCount> CompareRecordFields(const clsComponentPCB& component) {
  double x = 0;
  double y = 0;
  component.CenterOfComp(x, y);
  QString side;
  if (component.SignSide == 1)
    side = QStringLiteral("Top");
  else if (component.SignSide == -1)
    side = QStringLiteral("Bottom");
  return {component.CompType, side, Format(x, QStringLiteral("0.000")),
          Format(y, QStringLiteral("0.000")),
          Format(component.RotationAng * RadToDegFactor, QStringLiteral("0"))};
}

namespace {

QString JoinFields(const std::array<QString, kCompareFieldCount>& fields) {
  QStringList parts(fields.begin(), fields.end());
  return parts.join(kCompareFieldSeparator);
}

bool SameText(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString CompareRecord(const clsComponentPCB& component) {
  return JoinFields(CompareRecordFields(component));
}

QString DiffField(const QString& value1, const QString& value2, const QString& marker,
                  int& fieldCounter) {
  QString text = value1 + QStringLiteral(" <> ") + value2;
  if (!marker.isEmpty()) text.remove(marker);
  ++fieldCounter;
  return text;
}

void BoardComparison::Clear() {
  rows_.clear();
  index_.clear();
  fieldCounts_ = {};
}

int BoardComparison::FindRow(const QString& refDes) const {
  return index_.value(refDes.toLower(), -1);
}

void BoardComparison::SortRows() {
  // The list keeps its rows in the order of the hidden sort column, compared as the list view
  // compares texts (letter case ignored); rows of equal keys keep their order.
  std::stable_sort(rows_.begin(), rows_.end(), [](const CompareRow& a, const CompareRow& b) {
    return QString::compare(a.sortKey, b.sortKey, Qt::CaseInsensitive) < 0;
  });
  index_.clear();
  for (size_t i = 0; i < rows_.size(); ++i) index_.insert(rows_[i].refDes.toLower(), int(i));
}

int BoardComparison::FillingComps(const ComponentArray& components, int column) {
  int count = 0;
  try {
    const int c = column == 2 ? 1 : 0;
    for (const ComponentPtr& component : components) {
      if (!component) continue;
      const std::array<QString, kCompareFieldCount> fields = CompareRecordFields(*component);
      int row = FindRow(component->RefDes);
      if (row < 0) {
        CompareRow added;
        added.refDes = component->RefDes;
        rows_.push_back(added);
        row = static_cast<int>(rows_.size()) - 1;
        index_.insert(added.refDes.toLower(), row);
      }
      CompareRow& r = rows_[static_cast<size_t>(row)];
      if (!r.records[c].isEmpty()) continue;
      r.records[c] = JoinFields(fields);
      r.fields[c] = fields;
      r.sortKey = oRefDes().RefDesForSort(component->RefDes);
      ++count;
    }
  } catch (const std::exception& e) {
    SortRows();
    ReportError(QStringLiteral("FillingComps"), e);
    return 0;
  }
  SortRows();
  return count;
}

QString BoardComparison::CompareColumns(int& d) {
  QString list;
  d = 0;
  fieldCounts_ = {};
  const auto& fields = CompareFields();
  for (CompareRow& row : rows_) {
    row.letters.clear();
    row.fieldCells = {};
    row.differs = false;
    if (SameText(row.records[0], row.records[1])) continue;
    if (!list.isEmpty()) list += QStringLiteral(", ");
    list += row.refDes;
    ++d;
    row.differs = true;
    QStringList letters;
    if (row.records[0].isEmpty() || row.records[1].isEmpty()) {
      for (const CompareField& f : fields) letters << f.letter;
    } else {
      // The fields are compared as placed, not re-split from the record texts, so a type
      // holding " • " cannot shift the others.
      for (int i = 0; i < kCompareFieldCount; ++i) {
        const QString& v1 = row.fields[0][static_cast<size_t>(i)];
        const QString& v2 = row.fields[1][static_cast<size_t>(i)];
        if (v1 == v2) continue;
        row.fieldCells[static_cast<size_t>(i)] = DiffField(
            v1, v2, fields[static_cast<size_t>(i)].marker, fieldCounts_[static_cast<size_t>(i)]);
        letters << fields[static_cast<size_t>(i)].letter;
      }
    }
    row.letters = letters.join(kCompareFieldSeparator);
  }
  if (!list.isEmpty()) list = QStringLiteral("(") + list + QStringLiteral(")");
  return list;
}

QString GroupDifferences(const QString& differences) {
  if (differences.isEmpty()) return QString();
  QString bare = differences;
  bare.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  QStringList pieces = bare.split(QLatin1Char(','));
  for (QString& p : pieces) p = p.trimmed();
  oRefDes().SortByRefDes(pieces, 0, static_cast<int>(pieces.size()) - 1);
  return QStringLiteral("(") +
         oRefDes().SingleToGroup(pieces.join(QLatin1Char(',')), QStringLiteral("...")) +
         QStringLiteral(")");
}

namespace {

int LastSeparator(const QString& path, int from) {
  return std::max(path.lastIndexOf(QLatin1Char('\\'), from),
                  path.lastIndexOf(QLatin1Char('/'), from));
}

}  // namespace

QString CompareFileHeader(const QString& path) {
  return path.mid(LastSeparator(path, -1) + 1) + QStringLiteral(" ");
}

QString CompareFileLabel(const QString& path) {
  const int last = LastSeparator(path, -1);
  if (last <= 0) return path;
  const int secondLast = LastSeparator(path, last - 1);
  if (secondLast < 0) return path;
  return QStringLiteral("...") + path.mid(secondLast);
}

QString DifferencesCaption(int d, const QString& grouped) {
  return QStringLiteral("Несовпадающих записей — ") + QString::number(d) + QStringLiteral("  ") +
         grouped;
}

QString CountedHeader(const QString& text, int count) {
  return text + QStringLiteral("   (") + QString::number(count) + QStringLiteral(")");
}

QString FieldHeader(const QString& tag, int count) {
  return tag + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")");
}

ComparisonResult RunBoardComparison(BoardComparison& comparison,
                                    const std::array<QString, 2>& fileLabels, StatusSink* filePanel,
                                    StatusSink* progressPanel) {
  std::function<void(int, StatusSink*)> readFile;
  // Each file is read as the program's emptied board reads it: from the Board record's outline
  // (emptying the program's board forgets the chosen outline layers).
  if (Load().SourceAD)
    readFile = [](int k, StatusSink* panel) {
      for (QString& layer : Load().ADBoardLayer) layer.clear();
      ReadADData(k, panel);
    };
  return RunBoardComparison(comparison, fileLabels, filePanel, progressPanel, Board(), readFile,
                            Platform().events.get());
}

ComparisonResult RunBoardComparison(BoardComparison& comparison,
                                    const std::array<QString, 2>& fileLabels, StatusSink* filePanel,
                                    StatusSink* progressPanel, BoardModel& board,
                                    const std::function<void(int, StatusSink*)>& readFile,
                                    IEventPump* events) {
  ComparisonResult result;
  for (int i = 0; i < 2; ++i) {
    if (readFile) {
      if (filePanel) filePanel->SetText(fileLabels[static_cast<size_t>(i)]);
      if (events) events->ProcessEvents();
      ClearBoardModel(board);
      readFile(i, progressPanel);
    }
    const int placed = comparison.FillingComps(board.CompsTop, i + 1) +
                       comparison.FillingComps(board.CompsBot, i + 1);
    (i == 0 ? result.count1 : result.count2) = placed;
  }
  if (filePanel) filePanel->SetText(QString());
  if (progressPanel) progressPanel->SetText(QString());
  const QString list = comparison.CompareColumns(result.d);
  result.differences = GroupDifferences(list);
  return result;
}
