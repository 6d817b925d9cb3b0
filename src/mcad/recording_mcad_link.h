#pragma once
// A link that records every call of the contract with all its arguments in order and answers
// from a script; used by tests and by the export road shown in the call log.

#include <QMap>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "mcad/mcad_link.h"

class RecordingMcadLink : public IMcadLink {
 public:
  explicit RecordingMcadLink(QString system = QStringLiteral("SolidWorks"));

  QString SystemName() const override { return system; }
  bool IsOpen(StatusSink* pnStatus, bool bOnlyLoadedSW) override;
  void CreateMonolith(const MonolithArgs& args) override;
  std::optional<McadDocumentRef> CreatePlate(const PlateArgs& args) override;
  void CreateUpdateAssembly(const AssemblyArgs& args) override;
  void CreateDrawingViews(const DrawingViewsArgs& args) override;
  void AttrToDrawView(const AttrToDrawViewArgs& args) override;
  bool OffersMountingViews() const override { return mountingViews; }
  void InsertMountingViews(const MountingViewsArgs& args) override;
  int OccurrencesQueryOrModify(const OccurrencesArgs& args) override;
  long RefDesDelelte(const QStringList& arrRefDes, StatusLabel* lblStatus1,
                     StatusLabel* lblStatus2) override;
  QString PartNumber(const QString& ffn) override;

  // The calls as text, one line each: "Member(name=value, ...)".
  QString LogText() const { return log.join(QLatin1Char('\n')); }
  // The member names in call order.
  QStringList Members() const;

  QString system;
  bool mountingViews;
  // Script: the connection succeeds; when refused the link shows `refusal` (its own message).
  bool connects = true;
  QString refusal;
  // CreatePlate makes a board part (its path), or none.
  bool makesBoardPart = true;
  QString boardPartPath = QStringLiteral("/boards/board.part");
  // Answers of OccurrencesQueryOrModify in order; 0 when none is left.
  std::deque<int> counts;
  QMap<QString, QString> partNumbers;
  // Runs inside every call with the member's name, after the call was recorded: a test sets the
  // stop flag, marks components moved or writes status texts here.
  std::function<void(const QString& member)> during;

  QStringList log;
  std::vector<bool> onlyLoaded;  // bOnlyLoadedSW of every connection test
  std::vector<MonolithArgs> monoliths;
  std::vector<PlateArgs> plates;
  std::vector<AssemblyArgs> assemblies;
  std::vector<DrawingViewsArgs> drawings;
  std::vector<AttrToDrawViewArgs> notes;
  std::vector<MountingViewsArgs> mountings;
  std::vector<OccurrencesArgs> occurrences;

 private:
  void Record(const QString& member, const QString& args);
};
