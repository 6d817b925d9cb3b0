#pragma once
// The one contract between the export, the job window and the three MCAD links (SolidWorks,
// Autodesk Inventor, CATIA). Every creating member takes one record whose fields are the
// arguments in the order the export passes them; the two status labels are the job window's,
// the bar and the panel too. Every member writes its progress into the labels, polls the stop
// flag and reports its own errors with the standard message. Every record also carries the
// export's context (mcad/export_context.h), which the link's run reads instead of the program's
// state; a record without one runs on the program's.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "mcad/export_context.h"
#include "model/component_pcb.h"
#include "shell/element_layers.h"
#include "shell/sinks.h"

// Element flags and colour texts of one creating call, by element layer index.
using ElementFlags = std::array<bool, kElementCount>;
using ElementColors = std::array<QString, kElementCount>;

// The board part a link made: the document's full path in the MCAD program.
struct McadDocumentRef {
  QString path;
  bool operator==(const McadDocumentRef&) const = default;
};

// The first ten arguments of both board-making members, in their order.
struct BoardElementArgs {
  ElementFlags bElemExtr{};  // with the components for a monolith, without for a board part
  ElementColors sArrColor;
  QString sTemplatePlate;  // part template
  QString sTemplateAsse;   // assembly template
  bool bCPCB = false;
  bool bCopperOneFile = false;
  bool bElemTopOneFile = false;
  bool bElemBotOneFile = false;
  double dTopClearance_mm = 0;
  double dBotClearance_mm = 0;
};

// One part holding the board elements, the component bodies and the 3D attribute texts.
struct MonolithArgs : BoardElementArgs {
  int iAttrAdd = -1;  // list index of the 3D attribute choice; -1: no 3D texts
  QString s3DAttrPos;
  QString s3DFontSizeMax;
  QString s3DFontSizeMin;
  double d3DFontSizeCoef = 0;
  int n3DAttrColor = 0;
  bool bActiveMonolit = false;  // grow into the active part instead of a new one
  StatusLabel* lblStatus1 = nullptr;
  StatusLabel* lblStatus2 = nullptr;
  const ExportContext* context = nullptr;
};

// The board part (elements without the components).
struct PlateArgs : BoardElementArgs {
  StatusLabel* lblStatus1 = nullptr;
  StatusLabel* lblStatus2 = nullptr;
  bool bCopyModels = false;
  bool bEmptyCompsPCB = false;
  // The board part is made for a new assembly, saved beside it under the board's name: when the
  // MCAD program holds a document of that name open, the run ends before anything is deleted.
  bool bNewAssemblyFollows = false;
  const ExportContext* context = nullptr;
};

// A new assembly with the board part and the components, or the active one updated.
struct AssemblyArgs {
  int iAttrAdd = -1;
  QString s3DAttrPos;
  QString sTemplatePart;
  QString sTemplateAsse;
  double dPlateThick_mm = 0;
  bool bFix = false;
  QString sFontSizeMax;
  QString sFontSizeMin;
  double dFontSizeCoef = 0;
  int n3DAttrColor = 0;
  bool bCopyModels = false;
  bool bCompsOnlyReplace = false;
  bool bCompsOnlyAdd = false;
  bool bCompsExcludeFromBOM = false;
  StatusLabel* lblStatus1 = nullptr;
  StatusLabel* lblStatus2 = nullptr;
  const ExportContext* context = nullptr;
};

// A new drawing of the board document (bPlateDoc or bCPCB) or of the assembly (bAsseDoc).
struct DrawingViewsArgs {
  double dScale = 1;
  bool bPlateDoc = false;
  bool bCPCB = false;
  bool bAsseDoc = false;
  QString sTemplateDrawPP;
  QString sTemplateDrawSB;
  StatusLabel* lblStatus1 = nullptr;
  StatusLabel* lblStatus2 = nullptr;
  const ExportContext* context = nullptr;
};

// Notes with the components' attributes of one side on a view of the active drawing.
struct AttrToDrawViewArgs {
  double dSignSide = 1;                     // +1 top, -1 bottom
  const ComponentArray* arrComp = nullptr;  // CompsTop for +1, CompsBot for -1
  int iAttrAdd = 0;                         // 0 designator, 1 value, 2 both, 3 designator / value
  QString sAttrPos;
  QString sFontSize;
  bool bOnlyInSideView = false;
  StatusLabel* lblStatus1 = nullptr;
  StatusLabel* lblStatus2 = nullptr;
  int lNumbView = -1;  // -1: the view selected in the active drawing
  const ExportContext* context = nullptr;
};

// The components' mounting views in the active assembly drawing (SolidWorks and Autodesk
// Inventor).
struct MountingViewsArgs {
  bool bInToActiveSheet = false;
  bool bInsertMissingViews = false;
  bool bReplaceAll = false;
  bool bReplaceSel = false;
  bool bCopyModelsToCompPCB = false;
  StatusLabel* lblStatus1 = nullptr;
  StatusLabel* lblStatus2 = nullptr;
  const ExportContext* context = nullptr;
};

// Compare the active assembly with the board (bModify false: each displaced component is marked
// with its move and rotation) or move its components to the board positions (true).
struct OccurrencesArgs {
  bool bModify = false;
  ProgressBarSink* pbAll = nullptr;
  StatusLabel* lblStatus1 = nullptr;
  StatusLabel* lblStatus2 = nullptr;
  StatusSink* pnStatus = nullptr;
  const ExportContext* context = nullptr;
};

// Said by every link's drawing step asked for the board drawing while the session has no board
// part of the loaded board made to its end (none made, another board's, or one a stop left
// half-made): the step fails and the export ends there, with errors.
inline const QString kNoBoardPartToDraw = QStringLiteral(
    "Чертеж печатной платы не создан — нет детали печатной платы.\r\r"
    "Отметьте элементы платы на странице «Плата печатная», и деталь будет выращена перед "
    "чертежом.");
// The same for the assembly drawing without an assembly of the loaded board.
inline const QString kNoAssemblyToDraw = QStringLiteral(
    "Сборочный чертеж не создан — нет сборки платы.\r\r"
    "Отметьте элементы платы на странице «Плата печатная», и сборка будет создана перед "
    "чертежом.");
// Said by a link's drawing step whose document has no file (a monolith grown into the user's
// part that was never saved, an active assembly never saved): the program draws a document from
// its file. The step fails and the export ends there, with errors.
QString DocumentToDrawNotSavedText(const QString& system, bool assembly);

class IMcadLink {
 public:
  virtual ~IMcadLink() = default;

  // "Autodesk Inventor", "CATIA" or "SolidWorks".
  virtual QString SystemName() const = 0;
  // The connection test (IsSWOpen, IsAIOpen, IsCAOpen): true when connected to a running MCAD
  // program; on false the link has already told the user why. bOnlyLoadedSW: attach only to a
  // SolidWorks already running (the other links ignore it).
  virtual bool IsOpen(StatusSink* pnStatus, bool bOnlyLoadedSW) = 0;
  virtual void CreateMonolith(const MonolithArgs& args) = 0;
  // The board part made, or none (then no assembly is built).
  virtual std::optional<McadDocumentRef> CreatePlate(const PlateArgs& args) = 0;
  virtual void CreateUpdateAssembly(const AssemblyArgs& args) = 0;
  virtual void CreateDrawingViews(const DrawingViewsArgs& args) = 0;
  virtual void AttrToDrawView(const AttrToDrawViewArgs& args) = 0;
  // The SolidWorks and Inventor links offer InsertMountingViews.
  virtual bool OffersMountingViews() const { return false; }
  virtual void InsertMountingViews(const MountingViewsArgs&) {}
  // The number of components found displaced (compare) or moved.
  virtual int OccurrencesQueryOrModify(const OccurrencesArgs& args) = 0;
  // Deletes the notes of the designators from the sketch selected in the active drawing; the
  // number deleted. Only the Inventor link offers it; the others delete nothing.
  virtual long RefDesDelelte(const QStringList& /*arrRefDes*/, StatusLabel* /*lblStatus1*/,
                             StatusLabel* /*lblStatus2*/) {
    return 0;
  }
  // The part number of a model file; empty when there is none.
  virtual QString PartNumber(const QString& ffn) = 0;
  // The files of the documents the MCAD program holds open, as far as the link can tell (none
  // without a connection; a document never saved has no file), whether the open document of a
  // file has no changes since it was saved, and the closing of it (true when it went). Where the
  // program holds one document of a file name, a new assembly closes, or names, the documents of
  // an earlier job that hold the names it saves.
  virtual QStringList OpenDocumentFiles() { return {}; }
  // Whether the program holds one document of a file name at a time (SolidWorks, CATIA): a
  // document of that name from another folder keeps a new one from being saved.
  virtual bool HoldsOneDocumentOfAName() const { return false; }
  virtual bool DocumentSaved(const QString& /*path*/) { return false; }
  virtual bool CloseDocument(const QString& /*path*/) { return false; }
};

// MCAD index: 0 Autodesk Inventor, 1 CATIA, 2 SolidWorks.
inline constexpr int kMcadInventor = 0;
inline constexpr int kMcadCatia = 1;
inline constexpr int kMcadSolidWorks = 2;

// The link object of an MCAD index; none for another index or before the links exist.
IMcadLink* McadLink(int mcadIndex);
// How the program finds its link objects (the program wires the start-up's three; tests install
// recorders); an empty function puts back "no links".
void InstallMcadLinks(std::function<IMcadLink*(int mcadIndex)> links);

// The arguments as text, "name=value" in order, for logs and tests: flags as 0/1, element
// arrays as the indices set (colours as their texts), texts quoted, labels by name.
QString ArgsText(const MonolithArgs& a);
QString ArgsText(const PlateArgs& a);
QString ArgsText(const AssemblyArgs& a);
QString ArgsText(const DrawingViewsArgs& a);
QString ArgsText(const AttrToDrawViewArgs& a);
QString ArgsText(const MountingViewsArgs& a);
QString ArgsText(const OccurrencesArgs& a);

// A link whose MCAD program cannot be reached: the connection test shows the link's own
// message and fails, so the export never calls the other members, which make nothing.
class UnreachableMcadLink : public IMcadLink {
 public:
  bool IsOpen(StatusSink* pnStatus, bool bOnlyLoadedSW) override;
  void CreateMonolith(const MonolithArgs&) override {}
  std::optional<McadDocumentRef> CreatePlate(const PlateArgs&) override { return std::nullopt; }
  void CreateUpdateAssembly(const AssemblyArgs&) override {}
  void CreateDrawingViews(const DrawingViewsArgs&) override {}
  void AttrToDrawView(const AttrToDrawViewArgs&) override {}
  // Tries to connect, which fails with the link's message; nothing found.
  int OccurrencesQueryOrModify(const OccurrencesArgs& args) override;
  QString PartNumber(const QString&) override { return QString(); }

 protected:
  // The status text while connecting (none: nothing is shown) and the refusal message.
  virtual QString ConnectingText() const { return QString(); }
  virtual QString RefusalText(bool bOnlyLoadedSW) const = 0;
};
