#include "ecad/altium/ad_writeback.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "ecad/altium/ad_format.h"
#include "ecad/altium/ad_record_index.h"
#include "platform/file_write.h"
#include "shell/edited_text_file.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/text_codec.h"
#include "shell/vb.h"

namespace {

constexpr double kMilPerMm = 39.37007874015748;

QString FileLine(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

bool HasADHeader(const EditedTextFile& file) {
  return IsADAsciiFile(file.LineCount() > 0 ? ADRecordText(file.Line(0)) : QString(), file.Path());
}

bool ReadSlotFile(int slot, EditedTextFile& file) {
  return ReadADEditedFile(ADSlotPath(slot), file);
}

bool ReadADEditedFile(const QString& path, EditedTextFile& file) {
  if (file.Read(path)) return true;
  MsgExclamation(ADFileNotReadMessage(path));
  return false;
}

bool WriteBack(const EditedTextFile& file) {
  QString reason;
  switch (file.Write(&reason)) {
    case EditedTextFile::WriteResult::Written:
    case EditedTextFile::WriteResult::Unchanged:
      return true;
    case EditedTextFile::WriteResult::NotEncodable:
      MsgExclamation(ADFileNotEncodableMessage(file.Path()));
      return false;
    case EditedTextFile::WriteResult::NotWritten:
      break;
  }
  MsgExclamation(ADFileNotWrittenMessage(file.Path(), reason));
  return false;
}

namespace {

struct FieldWrite {
  QString name;         // the field's name as the caller gave it
  QString key;          // "HEIGHT=", "COMPONENTMODELNAME=", ...
  QString value;        // the value written after the key
  bool keepSame;        // a record already holding key + value stays as it is
  QString fewer, more;  // the mismatch messages
};

// A text that would end the item ("|") or the record line (CR, LF) where it is written.
bool BreaksRecord(const QString& text) {
  return text.contains(u'|') || text.contains(u'\r') || text.contains(u'\n');
}

// Where the text of the first item of the key begins (after its bar) and ends (at the next bar or
// the line's end), from the second item on; from is -1 when there is none.
struct ItemSpan {
  qsizetype from = -1, end = -1;
};

ItemSpan FindItem(const QString& line, const QString& key) {
  qsizetype start = line.indexOf(u'|');
  while (start >= 0) {
    const qsizetype from = start + 1;
    qsizetype end = line.indexOf(u'|', from);
    if (end < 0) end = line.size();
    const QStringView item = QStringView(line).mid(from, end - from);
    const qsizetype eq = item.indexOf(u'=');
    if (eq >= 0 && item.left(eq + 1) == key) return {from, end};
    start = end < line.size() ? end : -1;
  }
  return {};
}

// The record's "%UTF8%" item of the key, when it has one, set to the value in UTF-8: left as it
// was, Altium would go on showing the old value.
QString SetUtf8Twin(const QString& line, const QString& key, const QString& value,
                    TextEncoding encoding) {
  const QString twin = QStringLiteral("%UTF8%") + key;
  const ItemSpan at = FindItem(line, twin);
  if (at.from < 0) return line;
  return line.left(at.from) + twin + ADUtf8ItemText(value, encoding) + line.mid(at.end);
}

// Both writers: find, set, write, read back and compare.
int WriteField(const FieldWrite& w, const ADComponentSet& comps, int slot) {
  if (BreaksRecord(w.value)) {
    MsgExclamation(ADValueRefusedMessage(ADSlotPath(slot), w.value));
    return 0;
  }
  // The field's name comes from a setting.
  if (BreaksRecord(w.name) || w.name.contains(u'=')) {
    MsgExclamation(ADNameRefusedMessage(ADSlotPath(slot), w.name));
    return 0;
  }
  EditedTextFile file;
  if (!ReadSlotFile(slot, file) || !HasADHeader(file)) return 0;
  const std::vector<int> records = FindADComponentRecords(IndexADRecords(file, false), comps);
  const QString item = w.key + w.value;
  for (int line : records) {
    const QString text = file.Line(line).toString();
    const QString set = w.keepSame ? SetRecordFieldIfChanged(text, w.key, w.value)
                                   : SetRecordField(text, w.key, item);
    file.SetLine(line, SetUtf8Twin(set, w.key, w.value, file.Encoding()));
  }
  const int written = static_cast<int>(records.size());
  if (written == 0 || !WriteBack(file)) return 0;
  return VerifyADField(w.value, comps, w.key, slot, written, w.fewer, w.more);
}

// CR and LF made visible.
QString Shown(QString text) {
  text.replace(u'\r', QStringLiteral("<CR>"));
  text.replace(u'\n', QStringLiteral("<LF>"));
  return text;
}

}  // namespace

QString ADSlotPath(int slot) {
  if (slot < 0 || slot > 1)
    throw std::out_of_range(
        QStringLiteral("Нет файла Altium с номером %1").arg(slot).toStdString());
  return Load().AdFilePaths[static_cast<size_t>(slot)];
}

QString ADFileNotReadMessage(const QString& path) {
  return QStringLiteral("Не удалось прочитать файл") + "\r\n" + FileLine(path) + "\r\n" +
         QStringLiteral("Файл не изменен.");
}

QString ADFileNotWrittenMessage(const QString& path, const QString& reason) {
  QString text = QStringLiteral("Не удалось записать файл") + "\r\n" + FileLine(path) + "\r\n";
  if (!reason.isEmpty()) text += reason + "\r\n";
  return text + QStringLiteral("Файл не изменен.");
}

QString ADFileNotEncodableMessage(const QString& path) {
  return QStringLiteral("Кодировка файла не позволяет записать новое значение") + "\r\n" +
         FileLine(path) + "\r\n" + QStringLiteral("Файл не изменен.");
}

QString ADValueRefusedMessage(const QString& path, const QString& value) {
  return QStringLiteral("Значение '") + Shown(value) +
         QStringLiteral("' содержит знак, недопустимый в файле Altium (|, CR или LF)") + "\r\n" +
         FileLine(path) + "\r\n" + QStringLiteral("Файл не изменен.");
}

QString ADNameRefusedMessage(const QString& path, const QString& name) {
  return QStringLiteral("Имя атрибута '") + Shown(name) +
         QStringLiteral("' содержит знак, недопустимый в файле Altium (=, |, CR или LF)") + "\r\n" +
         FileLine(path) + "\r\n" + QStringLiteral("Файл не изменен.");
}

QString SetRecordField(const QString& line, const QString& key, const QString& newItem) {
  // Only the matching item is replaced: the rest of the line keeps its characters.
  const ItemSpan at = FindItem(line, key);
  if (at.from < 0) return line + u'|' + newItem;
  return line.left(at.from) + newItem + line.mid(at.end);
}

QString SetRecordFieldIfChanged(const QString& line, const QString& key, const QString& value) {
  // Replacing an item that already is key + value gives the line back as it was.
  return SetRecordField(line, key, key + value);
}

QString MmToMilText(const QString& lengthMm) {
  return NumTextDot(Round(StrToDouble(FormatNumberLocal(lengthMm)) * kMilPerMm, 4)) +
         QStringLiteral("mil");
}

int ModifyADHeight(const QString& lengthMm, const ADComponentSet& comps, int slot,
                   const QString& fieldName) {
  try {
    const QString name = fieldName.isEmpty() ? QStringLiteral("HEIGHT") : fieldName;
    return WriteField(
        {name, name.toUpper() + u'=', MmToMilText(lengthMm), false,
         QStringLiteral("Изменена высота не всех компонентов"),
         QStringLiteral("Изменена высота большего, чем нужно, количества компонентов")},
        comps, slot);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ModifyADHeight"), e);
    return 0;
  }
}

int ModifyADHeight(const QString& lengthMm, const QStringList& refDes, int slot,
                   const QString& fieldName) {
  return ModifyADHeight(lengthMm, ADComponentSet{refDes, {}}, slot, fieldName);
}

int ModifyADAttribute(const QString& name, const QString& value, const ADComponentSet& comps,
                      int slot) {
  try {
    const QString quoted = QStringLiteral("Атрибут '") + name + u'\'';
    return WriteField(
        {name, name.toUpper() + u'=', value, true,
         quoted + QStringLiteral(" изменен не у всех компонентов"),
         quoted + QStringLiteral(" изменен у большего, чем нужно, количества компонентов")},
        comps, slot);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ModifyADAttribute"), e);
    return 0;
  }
}

int ModifyADAttribute(const QString& name, const QString& value, const QStringList& refDes,
                      int slot) {
  return ModifyADAttribute(name, value, ADComponentSet{refDes, {}}, slot);
}

int CountADComponentsWithField(const QString& value, const ADComponentSet& comps,
                               const QString& key, int slot) {
  EditedTextFile file;
  if (!ReadSlotFile(slot, file) || !HasADHeader(file)) return 0;
  const QString pattern = u'|' + key + value;
  int count = 0;
  for (int line : FindADComponentRecords(IndexADRecords(file, false), comps))
    if (file.Line(line).contains(pattern, Qt::CaseInsensitive)) ++count;
  return count;
}

int CountADComponentsWithField(const QString& value, const QStringList& refDes, const QString& key,
                               int slot) {
  return CountADComponentsWithField(value, ADComponentSet{refDes, {}}, key, slot);
}

int VerifyADField(const QString& value, const ADComponentSet& comps, const QString& key, int slot,
                  int written, const QString& fewerMessage, const QString& moreMessage) {
  const int carrying = CountADComponentsWithField(value, comps, key, slot);
  if (carrying == 0) return 0;
  if (carrying < written) MsgExclamation(fewerMessage);
  if (carrying > written) MsgExclamation(moreMessage);
  return written;
}

ADFileUndo::ADFileUndo(int slot) {
  if (slot < 0 || slot > 1) return;
  path_ = ADSlotPath(slot);
  QFile file(path_);
  if (file.open(QIODevice::ReadOnly)) bytes_ = file.readAll();
}

bool ADFileUndo::Restore() const {
  // Content that could not be read beforehand has nothing to put back, and no system reason.
  FileWriteResult written;
  if (bytes_) written = ReplaceFileContent(path_, *bytes_);
  if (written) return true;
  MsgExclamation(ADFileNotWrittenMessage(path_, written.reason));
  return false;
}
