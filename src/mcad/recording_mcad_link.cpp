#include "mcad/recording_mcad_link.h"

#include "shell/messages.h"

RecordingMcadLink::RecordingMcadLink(QString systemName)
    : system(std::move(systemName)),
      mountingViews(system == QLatin1String("SolidWorks")),
      refusal(QStringLiteral("Не удалось подключиться к ") + system + QLatin1Char('.')) {}

void RecordingMcadLink::Record(const QString& member, const QString& args) {
  log << member + QLatin1Char('(') + args + QLatin1Char(')');
  if (during) during(member);
}

QStringList RecordingMcadLink::Members() const {
  QStringList names;
  for (const QString& line : log) names << line.section(QLatin1Char('('), 0, 0);
  return names;
}

bool RecordingMcadLink::IsOpen(StatusSink* pnStatus, bool bOnlyLoadedSW) {
  onlyLoaded.push_back(bOnlyLoadedSW);
  Record(QStringLiteral("IsOpen"),
         QStringLiteral("pnStatus=") +
             (pnStatus ? QStringLiteral("pnStatus") : QStringLiteral("none")) +
             QStringLiteral(", bOnlyLoadedSW=") +
             (bOnlyLoadedSW ? QLatin1Char('1') : QLatin1Char('0')));
  if (!connects) MsgExclamation(refusal);
  return connects;
}

void RecordingMcadLink::CreateMonolith(const MonolithArgs& args) {
  monoliths.push_back(args);
  Record(QStringLiteral("CreateMonolith"), ArgsText(args));
}

std::optional<McadDocumentRef> RecordingMcadLink::CreatePlate(const PlateArgs& args) {
  plates.push_back(args);
  Record(QStringLiteral("CreatePlate"), ArgsText(args));
  if (!makesBoardPart) return std::nullopt;
  return McadDocumentRef{boardPartPath};
}

void RecordingMcadLink::CreateUpdateAssembly(const AssemblyArgs& args) {
  assemblies.push_back(args);
  Record(QStringLiteral("CreateUpdateAssembly"), ArgsText(args));
}

void RecordingMcadLink::CreateDrawingViews(const DrawingViewsArgs& args) {
  drawings.push_back(args);
  Record(QStringLiteral("CreateDrawingViews"), ArgsText(args));
}

void RecordingMcadLink::AttrToDrawView(const AttrToDrawViewArgs& args) {
  notes.push_back(args);
  Record(QStringLiteral("AttrToDrawView"), ArgsText(args));
}

void RecordingMcadLink::InsertMountingViews(const MountingViewsArgs& args) {
  mountings.push_back(args);
  Record(QStringLiteral("InsertMountingViews"), ArgsText(args));
}

int RecordingMcadLink::OccurrencesQueryOrModify(const OccurrencesArgs& args) {
  occurrences.push_back(args);
  Record(QStringLiteral("OccurrencesQueryOrModify"), ArgsText(args));
  if (counts.empty()) return 0;
  const int n = counts.front();
  counts.pop_front();
  return n;
}

long RecordingMcadLink::RefDesDelelte(const QStringList& arrRefDes, StatusLabel* lblStatus1,
                                      StatusLabel* lblStatus2) {
  Record(QStringLiteral("RefDesDelelte"),
         QStringLiteral("arrRefDes=\"") + arrRefDes.join(QLatin1Char(',')) +
             QStringLiteral("\", lblStatus1=") +
             (lblStatus1 ? QStringLiteral("lblStatus1") : QStringLiteral("none")) +
             QStringLiteral(", lblStatus2=") +
             (lblStatus2 ? QStringLiteral("lblStatus2") : QStringLiteral("none")));
  return arrRefDes.size();
}

QString RecordingMcadLink::PartNumber(const QString& ffn) {
  Record(QStringLiteral("PartNumber"), QStringLiteral("ffn=\"") + ffn + QLatin1Char('"'));
  return partNumbers.value(ffn);
}
