#include "ecad/idf/idf_read.h"

#include <QStringList>

#include "ecad/idf/idf_lines.h"
#include "shell/messages.h"

namespace {

// A file full of bad records still gives a message that fits on the screen; the load report
// keeps them all.
constexpr int kShownRecords = 20;

}  // namespace

void IdfRead::SkipRecord(const IdfLines& lines, int i, const QString& description) {
  skipped.push_back({lines.fileName, lines.FileLineOf(i), description});
}

const QString& IdfRead::Shared(QStringView field) {
  const auto found = shared_.find(field);
  if (found != shared_.end()) return found->second;
  QString text = field.toString();
  const QStringView key(text);  // the moved string keeps its characters where they are
  return shared_.emplace(key, std::move(text)).first->second;
}

void ShowSkippedRecords(const IdfRead& read, const QString& fileName) {
  QStringList rows;
  int count = 0;
  for (const IdfSkippedRecord& r : read.skipped) {
    if (r.fileName != fileName) continue;
    if (++count <= kShownRecords)
      rows << QStringLiteral("строка %1 — %2").arg(QString::number(r.line), r.description);
  }
  if (count == 0) return;
  if (count > kShownRecords) rows << QStringLiteral("и еще %1").arg(count - kShownRecords);
  // No colon in the rows: the message routine breaks the line after every one.
  MsgExclamation(QStringLiteral("В файле ") + fileName +
                 QStringLiteral(" пропущены записи, которые не удалось прочитать:") +
                 QStringLiteral("\r\n") + rows.join(QStringLiteral("\r\n")));
}

QString SkippedRecordsReport(const IdfRead& read) {
  QStringList rows;
  for (const IdfSkippedRecord& r : read.skipped)
    rows << QStringLiteral("Файл %1, строка %2 — %3")
                .arg(r.fileName, QString::number(r.line), r.description);
  return rows.join(QStringLiteral("\r\n"));
}
