#include "model/load_report.h"

#include <QLocale>

#include "model/line_files.h"
#include "shell/load_context.h"
#include "shell/messages.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Characters that may not stand in a file name on any of the platforms the report is read on.
bool IsForbiddenInFileName(QChar c) {
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
  return forbidden.contains(c) || c.unicode() < 32;
}

void AppendList(QStringList& lines, const QString& list) { lines += list.split(kCrLf); }

}  // namespace

void AppendTextLine(const QString& line1, QString& acc1, const QString& line2, QString& acc2) {
  if (!acc1.isEmpty()) acc1 += kCrLf;
  acc1 += line1;
  if (!acc2.isEmpty()) acc2 += kCrLf;
  acc2 += line2;
}

void UpdateBoardStatistics(const LoadContext& ctx, double& area, double& areaTotal,
                           double& defaultArea, double& mass, double& massTotal,
                           int& countWithoutMass, int componentCount) {
  areaTotal += area > 0 ? area : defaultArea;
  if (mass > 0)
    massTotal += mass;
  else
    ++countWithoutMass;
  if (!ctx.HasStatistics()) return;
  BoardStatisticsSink& stat = *ctx.statistics;
  stat.SetStat(QStringLiteral("compscount"), QString::number(componentCount));
  stat.SetStat(QStringLiteral("compsarea"), Format(areaTotal, QStringLiteral("0")));
  if (mass > 0)
    stat.SetStat(QStringLiteral("compsmass"), Format(massTotal, QStringLiteral("0")));
  else
    stat.SetStat(QStringLiteral("compsmass0"), Format(countWithoutMass, QStringLiteral("0")));
}

void UpdateBoardStatistics(double& area, double& areaTotal, double& defaultArea, double& mass,
                           double& massTotal, int& countWithoutMass, int componentCount) {
  UpdateBoardStatistics(ProgramLoadContext(nullptr), area, areaTotal, defaultArea, mass, massTotal,
                        countWithoutMass, componentCount);
}

QString DefaultDateTimeText(const QDateTime& moment) {
  const QLocale locale;
  // The long time format may name the time zone ("t"); the default text of a moment has none.
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QChar('t'));
  timeFormat = timeFormat.trimmed();
  // The hour without a leading zero ("3:26:01"), as the default text of a moment writes it.
  timeFormat.replace(QStringLiteral("HH"), QStringLiteral("H"));
  timeFormat.replace(QStringLiteral("hh"), QStringLiteral("h"));
  return locale.toString(moment.date(), locale.dateFormat(QLocale::ShortFormat)) + ' ' +
         locale.toString(moment.time(), timeFormat);
}

QString LoadReportFileName(const QString& designPath, const QString& dateTimeText) {
  // A design path whose name has no extension keeps its whole name.
  const qsizetype dot = designPath.lastIndexOf('.');
  const qsizetype sep = std::max(designPath.lastIndexOf('/'), designPath.lastIndexOf('\\'));
  const QString stem = dot > sep ? designPath.left(dot) : designPath;
  QString stamp;
  for (QChar c : dateTimeText) {
    if (c.isSpace())
      stamp += '_';
    else if (IsForbiddenInFileName(c))
      stamp += '.';
    else
      stamp += c;
  }
  return stem + '_' + stamp + QStringLiteral(".log");
}

QStringList LoadReportLines(const QString& version, const QString& designFileName,
                            const QString& dateTimeText, const QString& list1, const QString& list2,
                            const QString& list3, const QString& skippedRecords) {
  QStringList lines;
  lines << QStringLiteral("Velmora\t") + version;
  lines << QStringLiteral("Отчет о загрузке файла\t") + designFileName;
  lines << QStringLiteral("Дата\t\t\t") + dateTimeText;
  lines << QString();
  if (!list1.isEmpty()) {
    lines << QStringLiteral("Компоненты, геометрия которых не найдена:");
    AppendList(lines, list1);
  }
  if (!list2.isEmpty()) {
    lines << QStringLiteral("Координаты совпадающих перех. отв., мм:");
    lines << QStringLiteral("(относительно левого нижнего угла габаритного прямоугольника платы)");
    AppendList(lines, list2);
  }
  if (!list3.isEmpty()) {
    lines << QStringLiteral("Проводники, лежащие внутри других проводников.");
    lines << QStringLiteral("Координаты одного конца, мм:");
    AppendList(lines, list3);
  }
  if (!skippedRecords.isEmpty()) {
    lines << QStringLiteral("Записи, которые не удалось прочитать (пропущены):");
    AppendList(lines, skippedRecords);
  }
  return lines;
}

QStringList LoadReportMessages(const QString& list1, const QString& list2, const QString& list3) {
  QStringList texts;
  if (!list1.isEmpty())
    texts << QStringLiteral("Компоненты, геометрия") + kCrLf +
                 QStringLiteral("которых не найдена:") + kCrLf + list1 + kCrLf;
  if (!list2.isEmpty())
    texts << QStringLiteral("Координаты совпадающих") + kCrLf + QStringLiteral("перех. отв., мм:") +
                 kCrLf + list2 + kCrLf;
  if (!list3.isEmpty())
    texts << QStringLiteral("Проводники, лежащие") + kCrLf +
                 QStringLiteral("внутри других проводников.") + kCrLf +
                 QStringLiteral("Координаты одного конца, мм:") + kCrLf + list3 + kCrLf;
  return texts;
}

void WriteLoadReport(const QString& designPath, const QString& designName, QString& list1,
                     const QString& list2, const QString& list3, const QString& skippedRecords) {
  WriteLoadReport(ProgramLoadReportOptions(), designPath, designName, list1, list2, list3,
                  skippedRecords);
}

void WriteLoadReport(const LoadContext& ctx, QString& list1, const QString& list2,
                     const QString& list3, const QString& skippedRecords) {
  WriteLoadReport(ctx.report, ctx.designPath, ctx.designName, list1, list2, list3, skippedRecords);
}

void WriteLoadReport(const LoadReportOptions& options, const QString& designPath,
                     const QString& designName, QString& list1, const QString& list2,
                     const QString& list3, const QString& skippedRecords) {
  if (list1.isEmpty() && list2.isEmpty() && list3.isEmpty() && skippedRecords.isEmpty()) return;
  try {
    if (options.createLogFile) {
      const QString stamp = DefaultDateTimeText(options.now ? options.now() : QDateTime());
      const QString path = LoadReportFileName(designPath, stamp);
      // A design without a path has no folder to write into, and no system reason.
      FileWriteResult written;
      if (!designPath.isEmpty())
        written = WriteFileLines(path, LoadReportLines(options.version, designName, stamp, list1,
                                                       list2, list3, skippedRecords));
      if (!written) {
        // The findings below are shown all the same; the user learns where the report is missing,
        // and why.
        QString text = QStringLiteral("Не удалось записать файл отчета о загрузке:") + path;
        if (!written.reason.isEmpty()) text += QStringLiteral("\r\n") + written.reason;
        MsgExclamation(text);
      }
    }
    for (const QString& text : LoadReportMessages(list1, list2, list3)) MsgExclamation(text);
  } catch (const std::exception&) {
    // A report is a courtesy: nothing of it may end the load.
  }
}
