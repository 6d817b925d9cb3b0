#pragma once
// The registry's slots for seams whose interfaces live above the platform: the MCAD automation
// classes, the live ECAD link, the links the library and the creation queue ask for, the job
// runner's write-back and the windows the export dialog opens. The platform layer only holds them
// (by forward declaration); the accessor beside each interface reads its slot (`SolidWorksClass()`,
// `LiveLink()`, `PreviewLinks()`, ...). An empty slot is the program's default: no MCAD program
// installed, no running design, no link reachable, the Altium module's own write-back.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ISwApplicationClass;
class IAiApplicationClass;
class IAiApprenticeClass;
class ICaApplicationClass;
class ILiveLink;
class ISavedBmpLink;
class IThumbnailAILink;
class IModelCreationLink;
class ICopyPartsLink;
class IMcadLink;
class ProgressBarSink;
class StatusSink;
struct ThicknessRequest;
struct TopViewScene;

// A running MCAD program that holds its documents open (on this platform a stand-in server). When
// a job of the progress window ends, it writes the open documents that have a file and that the
// job made or changed to their files, as its user would save them (they count as saved then), so
// that the files show what the job made. What was open when the job started and the job left as
// it was (a half-made part a stopped job left, a change its user did not save) stays as it is,
// unwritten, until its user saves it or the program's end writes it.
class IOpenDocuments {
 public:
  virtual ~IOpenDocuments() = default;
  // A job starts: the program notes what its open documents hold.
  virtual void AtJobStart() {}
  // A job ended: the documents opened or made since AtJobStart, and those changed since, are
  // written (every one, without an AtJobStart: a program started during the job).
  virtual void AtJobEnd() = 0;
};

// A document the program's end still writes: its title and the writing of it.
struct EndWrite {
  QString title;
  std::function<void()> write;
};
// How the program shows the documents its end writes: before each, the number written so far,
// their number, the program and the document's title; once more after the last, with done equal
// to total. Told nothing when there is nothing to write.
using EndProgress =
    std::function<void(int done, int total, const QString& program, const QString& title)>;

// The current links, asked at each use (the entry routine renews the link objects). An empty
// slot or one giving nullptr answers as an unreachable program: no bitmap, no thumbnail.
struct PreviewLinkSlots {
  std::function<ISavedBmpLink*()> SWLink;
  std::function<IThumbnailAILink*()> AILink;
  std::function<IModelCreationLink*()> SWModels;
  void reset() { *this = {}; }
};

// The current Inventor link for the creation queue, asked at each use; an empty slot or one
// giving nullptr copies nothing.
struct CopyPartsLinkSlot {
  std::function<ICopyPartsLink*()> AILink;
  void reset() { *this = {}; }
};

struct LinkServices {
  // MCAD automation classes ("SldWorks.Application", Inventor and Apprentice, "CATIA.Application").
  std::shared_ptr<ISwApplicationClass> solidWorks;
  std::shared_ptr<IAiApplicationClass> inventor;
  std::shared_ptr<IAiApprenticeClass> apprentice;
  std::shared_ptr<ICaApplicationClass> catia;
  // How the stand-in servers draw their pictures (a window-system renderer in the program);
  // empty: the stand-ins' plain grey pictures.
  std::function<QByteArray(const TopViewScene&, int width, int height)> swBitmapRenderer;
  std::function<QByteArray(const TopViewScene&)> aiThumbnailRenderer;
  // The program's STEP reader: the top view of a STEP model file, none when the file cannot be
  // read. Empty: STEP files cannot be read (the stand-ins then import none).
  std::function<std::optional<TopViewScene>(const QString& path)> stepTopView;
  // The live P-CAD / Expedition link; made on first use when empty (no running design).
  std::shared_ptr<ILiveLink> liveLink;
  PreviewLinkSlots previewLinks;
  CopyPartsLinkSlot copyPartsLinks;
  // The three MCAD link objects by index (0 Inventor, 1 CATIA, 2 SolidWorks).
  std::function<IMcadLink*(int mcadIndex)> mcadLinks;
  // The job runner's Altium write-back of the moves.
  std::function<void(int count, ProgressBarSink* bar, int slot, StatusSink* label1,
                     StatusSink* label2)>
      altiumMoveWriter;
  // Opens the thickness dialog the export dialog asks for.
  std::function<void(const ThicknessRequest&)> thicknessOpener;
  // The running MCAD programs, each joined as it starts; one that has ended is passed over.
  std::vector<std::weak_ptr<IOpenDocuments>> openDocuments;
  // What a running MCAD program asks during a long operation of its own (see OperationPoll): the
  // job runner's stop poll while a job works; empty otherwise (every operation runs to its end).
  std::function<bool()> busyPoll;
  // The window that shows the program's end writing documents (empty: nothing is shown).
  EndProgress endProgress;
};

// Every running MCAD program of the slots notes what its open documents hold (a job starts).
void NoteOpenDocumentsAtJobStart(const LinkServices& links);
// Every running MCAD program of the slots writes the open documents the job made or changed to
// their files (a job ended); one that fails leaves the others to write theirs.
void WriteOpenDocuments(const LinkServices& links);
