#pragma once
// What a load could not carry over cleanly: the lists the readers collect, the report file beside
// the board with its message boxes, and the component totals of the main window's statistics.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "shell/load_context.h"

// Appends each line to its accumulator, with CR LF in front when the accumulator is not empty.
// Both accumulators always receive their line, an empty one included.
void AppendTextLine(const QString& line1, QString& acc1, const QString& line2, QString& acc2);

// Adds one component to the running totals (area in mm², mass in g) and, when the load has
// statistics, writes the component count, the area total and one of the two mass rows.
void UpdateBoardStatistics(const LoadContext& ctx, double& area, double& areaTotal,
                           double& defaultArea, double& mass, double& massTotal,
                           int& countWithoutMass, int componentCount);
// The same with the program's load context.
void UpdateBoardStatistics(double& area, double& areaTotal, double& defaultArea, double& mass,
                           double& massTotal, int& countWithoutMass, int componentCount);

// The date and time as the locale writes a moment by default: short date, blank, long time.
QString DefaultDateTimeText(const QDateTime& moment);

// The report file's path: the design path without its extension, "_", the date-and-time text
// made safe for a file name (blanks to "_", ":" and every other character a file name may not
// hold to "."), and ".log".
QString LoadReportFileName(const QString& designPath, const QString& dateTimeText);

// The report file's lines: the three header lines, an empty line and one section per non-empty
// list (lists are joined by CR LF). The last list holds the records of the design's files that
// could not be read and were skipped, one per line with its file and line.
QStringList LoadReportLines(const QString& version, const QString& designFileName,
                            const QString& dateTimeText, const QString& list1, const QString& list2,
                            const QString& list3, const QString& skippedRecords = QString());

// The three message-box texts, one per non-empty list, in list order.
QStringList LoadReportMessages(const QString& list1, const QString& list2, const QString& list3);

// After a load with findings: writes the report file beside the design file (path, and its name
// for the header) when the options ask for one, and shows each non-empty list of the three in its
// own message box (the skipped records are not shown again: the reader showed them file by file).
// A report file that cannot be written is said so in a message, and the lists are shown all the
// same. Nothing when all lists are empty.
void WriteLoadReport(const LoadReportOptions& options, const QString& designPath,
                     const QString& designName, QString& list1, const QString& list2,
                     const QString& list3, const QString& skippedRecords = QString());
// The same with the design file and the options of the load's context.
void WriteLoadReport(const LoadContext& ctx, QString& list1, const QString& list2,
                     const QString& list3, const QString& skippedRecords = QString());
// The same with the program's options (ProgramLoadReportOptions).
void WriteLoadReport(const QString& designPath, const QString& designName, QString& list1,
                     const QString& list2, const QString& list3,
                     const QString& skippedRecords = QString());
