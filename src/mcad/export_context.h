#pragma once
// What an export reads of the program and the services it calls, as one value. The export driver
// hands it down in the arguments of every member of the MCAD link contract, and the links' runs
// read it instead of the program's state: a test of one step builds its own board, settings,
// tables and services, and the program's stay as they were. The program's own export takes
// ProgramExportContext(), whose parts are the program's state, so what the export writes (the
// element switches, the outline gap, the board thickness, the components left, the stop request,
// the moves read back) lands there.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct AppState;
struct BoardModel;
struct ElementTables;
struct LoadState;
struct PlatformServices;
struct SettingsMirror;

// Values the export leaves for the links: the board thickness (mm) and the number of
// components still to treat. The join gap of outline ends is the board model's OutlineGap.
struct ExportState {
  double PlateThick = 0;
  int ItemsLeft = 0;
  // The job window's elapsed-time timer runs; a link stops it before its closing messages, so
  // the time shown is that of the work.
  bool TimerEnabled = true;
  // The files of the documents the session's export jobs brought into the MCAD program and left
  // open (made, or opened), as the program names them: a later new assembly may close those of
  // them that are saved when they hold the names it saves.
  QStringList MadeFiles;
  // While an export job runs: the files of the documents the chosen program held open when it
  // started (none known outside a job). Those of them the job saves again must be closed first.
  std::optional<QStringList> OpenAtJobStart;
  // The board documents each link (by MCAD index) holds from the session's jobs: the design its
  // board part (or monolith) and its assembly were made for, and whether the job that made them
  // ran to its end. None: no job of the session made one there.
  struct MadeFor {
    QString design;
    bool whole = false;
  };
  std::array<std::optional<MadeFor>, 3> BoardPartOf, AssemblyOf;
  void reset() { *this = ExportState(); }
};
ExportState& Export();

struct ExportContext {
  // The board exported: the export sets its outline gap, the read-back writes into it the moves
  // it found.
  BoardModel& board;
  // The settings the links follow. The drawing notes leave the font name of their last note in
  // GraphicalWindowFontName, as the program always did.
  SettingsMirror& settings;
  // The source kind, the design file's name and the element switches; the execute command sets
  // the chosen ones (ElemChecked).
  LoadState& load;
  // The layer thicknesses, the element bodies' part names and the MCAD template filters.
  const ElementTables& elements;
  // The board thickness, the components left and the job window's timer.
  ExportState& state;
  // The stop flag (bStopProcess), cleared by the execute command, raised by the stop button and
  // by the links when the user refuses to go on, polled by the export's loops.
  AppState& app;
  // The sound, the event pump, the file remover, the dialogs and the links' slots.
  PlatformServices& platform;

  // The thickness of an element layer as the table gives it in its unit column (0 µm, 1 mm,
  // 2 cm, 3 m, 4 mil).
  double Thickness(int column, int element) const;
  double ThicknessMm(int element) const { return Thickness(1, element); }
  // The part name of an element body of the load's board document (ElementPartName).
  QString ElementPartName(const QString& elementName) const;
  void RequestStop() const;
  // The stop poll of the export's long loops: the platform's pending window events run, then the
  // stop flag is read; when it is set, any window-drawing lock is let go.
  bool IsStopProcess() const;
  // The stop poll inside one long loop of a step: events run only now and then (IsStopProcessInLoop
  // of the shell), the flag is read at every call.
  bool IsStopProcessInLoop() const;
  // The platform's short beep.
  void Beep() const;
};

// The program's own: Board(), Settings(), Load(), Elements(), Export(), App() and Platform().
const ExportContext& ProgramExportContext();

// The context a link's routines read: the one its running member was given, else (a routine
// called on its own, a library service, a caller that gave none) the program's. A member that
// takes a context sets it for its run with a Scope; a run inside a run keeps the outer one unless
// it is given its own.
class LinkContext {
 public:
  const ExportContext& operator()() const { return given_ ? *given_ : ProgramExportContext(); }

  class Scope {
   public:
    Scope(LinkContext& link, const ExportContext* given) : link_(link), previous_(link.given_) {
      if (given) link.given_ = given;
    }
    ~Scope() { link_.given_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LinkContext& link_;
    const ExportContext* previous_;
  };

 private:
  const ExportContext* given_ = nullptr;
};
