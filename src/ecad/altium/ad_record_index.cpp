#include "ecad/altium/ad_record_index.h"

#include <algorithm>

#include "ecad/altium/ad_format.h"
#include "shell/edited_text_file.h"
#include "shell/text_helpers.h"

namespace {

// Which of the record kinds the line contains ("RECORD=<kind>|", case-insensitive).
struct Kinds {
  bool component = false, text = false;
};

Kinds RecordKinds(QStringView line) {
  static const QString record = QStringLiteral("RECORD=");
  Kinds k;
  for (qsizetype at = line.indexOf(record, 0, Qt::CaseInsensitive); at >= 0;
       at = line.indexOf(record, at + 1, Qt::CaseInsensitive)) {
    const QStringView rest = line.mid(at + record.size());
    auto is = [&](QStringView kind) { return rest.startsWith(kind, Qt::CaseInsensitive); };
    k.component = k.component || is(u"Component|");
    k.text = k.text || is(u"Text|");
  }
  return k;
}

// The value of an item whose key (the text up to and including its first "=") is `key`.
bool ItemValue(QStringView item, QStringView key, Qt::CaseSensitivity cs, QStringView& value) {
  const qsizetype eq = item.indexOf(u'=');
  if (eq < 0 || item.left(eq + 1).compare(key, cs) != 0) return false;
  value = item.mid(eq + 1);
  return true;
}

// Every "COMPONENT=" (any case) followed by a value and a bar: the values, upper case, once each.
QStringList OwnerIds(QStringView line) {
  static const QString key = QStringLiteral("COMPONENT=");
  QStringList ids;
  for (qsizetype at = line.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
       at = line.indexOf(key, at + 1, Qt::CaseInsensitive)) {
    const qsizetype from = at + key.size();
    const qsizetype bar = line.indexOf(u'|', from);
    if (bar < 0) break;
    const QString id = line.mid(from, bar - from).toString().toUpper();
    if (!ids.contains(id)) ids.push_back(id);
  }
  return ids;
}

void IndexComponent(int line, QStringView text, ADRecordIndex& index) {
  const QList<QStringView> items = text.split(u'|');
  QStringView value;
  // The identifier looked up for a move: among the first five items, key exactly "ID=".
  QString firstId;
  for (qsizetype i = 0; i < std::min<qsizetype>(5, items.size()); ++i)
    if (ItemValue(items[i], u"ID=", Qt::CaseSensitive, value)) {
      firstId = value.toString();
      index.componentsByFirstId[firstId.toUpper()].push_back(line);
      break;
    }
  for (qsizetype i = 1; i < items.size(); ++i) {
    if (ItemValue(items[i], u"SOURCEDESIGNATOR=", Qt::CaseInsensitive, value)) {
      const QString d = value.toString().toUpper();
      QList<int>& lines = index.componentsByDesignator[d];
      if (lines.isEmpty() || lines.back() != line) lines.push_back(line);
      if (!firstId.isEmpty() && !index.firstIdOfDesignator.contains(d))
        index.firstIdOfDesignator.insert(d, firstId);
    }
    // "|ID=n|": the item must be followed by a bar.
    if (i + 1 < items.size() && ItemValue(items[i], u"ID=", Qt::CaseInsensitive, value)) {
      QList<int>& lines = index.componentsById[value.toString().toUpper()];
      if (lines.isEmpty() || lines.back() != line) lines.push_back(line);
    }
  }
}

void IndexDesignatorText(QStringView text, ADRecordIndex& index) {
  if (!text.contains(u"|DESIGNATOR=T", Qt::CaseInsensitive)) return;
  const QList<QStringView> items = text.split(u'|');
  QString owner;
  QStringView value;
  for (qsizetype i = 1; i < items.size(); ++i)
    if (ItemValue(items[i], u"COMPONENT=", Qt::CaseSensitive, value)) {
      owner = value.toString();
      break;
    }
  // "|TEXT=d|": enclosed by bars on both sides.
  for (qsizetype i = 1; i + 1 < items.size(); ++i) {
    if (!ItemValue(items[i], u"TEXT=", Qt::CaseInsensitive, value)) continue;
    const QString d = value.toString().toUpper();
    index.designatorTextOwners[d].push_back(owner);
    if (!owner.isEmpty() && !index.firstIdOfDesignator.contains(d))
      index.firstIdOfDesignator.insert(d, owner);
  }
}

}  // namespace

bool AddLineIndexOnce(HandledLines& handled, int line) {
  if (handled.present.contains(line)) return false;
  if (handled.lines.size() == 1 && handled.lines[0] == 0)
    handled.lines[0] = line;
  else
    handled.lines.push_back(line);
  handled.present.insert(line);
  return true;
}

QString ADRecordText(QStringView line) {
  const bool plain = !line.startsWith(u' ') && !line.endsWith(u' ') && !line.contains(u"  ");
  return plain ? line.toString() : CollapseSpaces(line.toString());
}

ADRecordIndex IndexADRecords(const EditedTextFile& file, bool withOwned) {
  ADRecordIndex index;
  for (int i = 1; i < file.LineCount(); ++i) {
    const QStringView raw = file.Line(i);
    const Kinds k = RecordKinds(raw);
    if (k.component || k.text) {
      const QString text = ADRecordText(raw);
      if (k.component) IndexComponent(i, text, index);
      if (k.text) IndexDesignatorText(text, index);
    }
    if (!withOwned || k.component || !raw.contains(u"COMPONENT=", Qt::CaseInsensitive)) continue;
    for (const QString& id : OwnerIds(ADRecordText(raw))) index.ownedByComponent[id].push_back(i);
  }
  return index;
}

std::vector<int> FindADComponentRecords(const ADRecordIndex& index, const QStringList& refDes) {
  HandledLines found;
  QSet<QString> seen;
  for (const QString& d : refDes) {
    const QString key = d.toUpper();
    if (seen.contains(key)) continue;
    seen.insert(key);
    for (int line : index.componentsByDesignator.value(key)) AddLineIndexOnce(found, line);
    for (const QString& owner : index.designatorTextOwners.value(key)) {
      if (owner.isEmpty()) continue;
      for (int line : index.componentsById.value(owner.toUpper())) AddLineIndexOnce(found, line);
    }
  }
  std::vector<int> lines;
  for (int line : found.lines)
    if (line != 0) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}
