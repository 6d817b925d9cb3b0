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

// The component a record belongs to as the reader gives it: the value of its field whose key is
// exactly "COMPONENT=" (a whole field, this case, no blank before it: "SOURCECOMPONENT=",
// "component=" or " COMPONENT=" name none), the later of two such fields winning; empty when the
// record has none (or names none). The line is the one the reader sees (ADRecordText).
QString OwnerId(QStringView line) {
  QString owner;
  const QList<QStringView> items = line.split(u'|');
  QStringView value;
  // The piece before the first bar is no field.
  for (qsizetype i = 1; i < items.size(); ++i)
    if (ItemValue(items[i], u"COMPONENT=", Qt::CaseSensitive, value)) owner = value.toString();
  return owner;
}

void AddLineOnce(QList<int>& lines, int line) {
  if (lines.isEmpty() || lines.back() != line) lines.push_back(line);
}

void IndexComponent(int line, QStringView text, TextEncoding encoding, ADRecordIndex& index) {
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
    // A designator outside the file's code page is written only in UTF-8, in its "%UTF8%" item.
    QString designator;
    if (ItemValue(items[i], u"SOURCEDESIGNATOR=", Qt::CaseInsensitive, value))
      designator = value.toString();
    else if (ItemValue(items[i], u"%UTF8%SOURCEDESIGNATOR=", Qt::CaseInsensitive, value))
      designator = ADUtf8ItemValue(value, encoding);
    if (!designator.isNull()) {
      const QString d = designator.toUpper();
      AddLineOnce(index.componentsByDesignator[d], line);
      if (!firstId.isEmpty() && !index.firstIdOfDesignator.contains(d))
        index.firstIdOfDesignator.insert(d, firstId);
    }
    // "|ID=n|": the item must be followed by a bar.
    if (i + 1 < items.size() && ItemValue(items[i], u"ID=", Qt::CaseInsensitive, value))
      AddLineOnce(index.componentsById[value.toString().toUpper()], line);
  }
}

void IndexDesignatorText(QStringView text, ADRecordIndex& index) {
  if (!text.contains(u"|DESIGNATOR=T", Qt::CaseInsensitive)) return;
  const QList<QStringView> items = text.split(u'|');
  // The text is the component's the reader gives it to.
  const QString owner = OwnerId(text);
  QStringView value;
  const auto add = [&](const QString& designator) {
    const QString d = designator.toUpper();
    index.designatorTextOwners[d].push_back(owner);
    if (!owner.isEmpty() && !index.firstIdOfDesignator.contains(d))
      index.firstIdOfDesignator.insert(d, owner);
  };
  // "|TEXT=d|": enclosed by bars on both sides.
  bool named = false;
  for (qsizetype i = 1; i + 1 < items.size(); ++i) {
    if (!ItemValue(items[i], u"TEXT=", Qt::CaseInsensitive, value)) continue;
    add(value.toString());
    named = named || !value.isEmpty();
  }
  if (named) return;
  // Without a text the load names the component by the code points, as it draws the text.
  for (qsizetype i = 1; i < items.size(); ++i)
    if (ItemValue(items[i], u"WIDESTRING=", Qt::CaseSensitive, value)) {
      const QString d = ADWideStringText(value).trimmed();
      if (!d.isEmpty()) add(d);
      return;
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
      if (k.component) IndexComponent(i, text, file.Encoding(), index);
      if (k.text) IndexDesignatorText(text, index);
    }
    if (!withOwned || k.component || !raw.contains(u"COMPONENT=")) continue;
    const QString owner = OwnerId(ADRecordText(raw));
    if (!owner.isEmpty()) index.ownedByComponent[owner].push_back(i);
  }
  return index;
}

std::vector<int> ADComponentRecordsOfId(const ADRecordIndex& index, const QString& id) {
  const QString key = id.toUpper();
  std::vector<int> lines;
  for (const QHash<QString, QList<int>>* byId : {&index.componentsById, &index.componentsByFirstId})
    for (int line : byId->value(key)) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

std::vector<int> FindADComponentRecords(const ADRecordIndex& index, const ADComponentSet& comps) {
  HandledLines found;
  QSet<QString> seen;
  for (const QString& d : comps.refDes) {
    const QString key = d.toUpper();
    if (seen.contains(key)) continue;
    seen.insert(key);
    for (int line : index.componentsByDesignator.value(key)) AddLineIndexOnce(found, line);
    for (const QString& owner : index.designatorTextOwners.value(key)) {
      if (owner.isEmpty()) continue;
      for (int line : index.componentsById.value(owner.toUpper())) AddLineIndexOnce(found, line);
    }
  }
  for (const QString& id : comps.ids)
    for (int line : ADComponentRecordsOfId(index, id)) AddLineIndexOnce(found, line);
  std::vector<int> lines;
  for (int line : found.lines)
    if (line != 0) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<int> FindADComponentRecords(const ADRecordIndex& index, const QStringList& refDes) {
  return FindADComponentRecords(index, ADComponentSet{refDes, {}});
}

QString ADUtf8ItemValue(QStringView itemText, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return itemText.toString();
  // Every byte of the code page came through its decoding as one character and goes back alike.
  return QString::fromUtf8(EncodeWindows1251(itemText.toString()));
}

QString ADUtf8ItemText(const QString& value, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return value;
  return DecodeWindows1251(value.toUtf8());
}
