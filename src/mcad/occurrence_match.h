#pragma once
// Which board component each component occurrence of an MCAD assembly stands for, for the
// read-back and the move of the Inventor and CATIA links. An occurrence carries only its
// component's designator. Where the board has one component of that designator, every occurrence
// of it stands for that one (a copy made by hand among them). Where the board has several
// (namesakes: three components named 100nF on one board), an occurrence standing at one of their
// places is that one; of those left, one occurrence and one component not skipped are each
// other's; any others cannot be told apart and stand for none.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

#include "model/board_model.h"
#include "model/component_pcb.h"

// Whether the word is a side text of a component reference ("TOP", "BOTTOM", any case).
bool IsReferenceSideText(QStringView word);
// The designator a component reference names: a reference written with the side text after or
// before the designator (the setting "OccurenceReference" at "1" or "2": "R5   TOP",
// "TOP   R5") names the designator alone; any other reference is the designator itself.
QString DesignatorOfReference(const QString& reference);

// A board component with its side sign (+1 top, -1 bottom).
struct SideComponent {
  clsComponentPCB* comp = nullptr;
  double sign = 1;
};

struct OccurrenceMatches {
  // Per occurrence, in the order given: its component, or none.
  std::vector<SideComponent> of;
  // The designators of the namesakes whose occurrences could not all be told apart, each once,
  // in the order of their first such occurrence.
  QStringList untold;
};

// The components of every designator are the top side's, then the bottom side's, in array order,
// without the skipped ones (IsSkippedComponent) unless `withSkipped`. `designators` holds the
// reference of each occurrence (empty for one that names none): a board designator, or else the
// designator it names with its side text (DesignatorOfReference); standsAt(k, candidate) tells
// whether occurrence k stands at the candidate's board place, and is asked only of namesakes.
OccurrenceMatches MatchOccurrences(const BoardModel& board, bool withSkipped,
                                   const QStringList& designators,
                                   const std::function<bool(int, const SideComponent&)>& standsAt);

// Tells the user which designators' occurrences were passed over (the exclamation message);
// nothing when there are none.
void ReportUntoldNamesakes(const QStringList& untold);
inline constexpr char16_t kUntoldNamesakesMessage[] =
    u"Компоненты сборки не сопоставлены с одноименными компонентами платы и пропущены:";

// Tells the user which assembly components were passed over because their place (or, for one
// without a designator, the component itself) could not be read from the MCAD program, each
// named once, as a failure of the step: the user's moves of them are neither read nor written.
// Nothing when there are none.
void ReportUnreadPlaces(const QStringList& unread);
inline constexpr char16_t kUnreadPlacesMessage[] =
    u"Не удалось прочитать расположение компонентов сборки, они пропущены:";
// The same when the assembly's list of components could not be read at all.
void ReportUnreadComponentList();
inline constexpr char16_t kUnreadComponentListMessage[] =
    u"Не удалось прочитать список компонентов сборки, расположение компонентов не сравнивалось.";
// Tells the user which assembly components were to go to their board places and do not stand
// there: the MCAD program refused the move, gave nothing for it, or left the component where it
// was (a grounded occurrence, a move undone by the program). Each is named once, as a failure of
// the step. Nothing when there are none.
void ReportNotMoved(const QStringList& notMoved);
inline constexpr char16_t kNotMovedMessage[] =
    u"Не удалось переместить компоненты сборки на места платы:";
// How a component of the assembly is named when even its designator could not be read: its
// number in the assembly's list, from 1.
QString UnreadComponentName(int number);
// Whether some component of the board (not skipped) has no occurrence among the matches.
bool BoardComponentLeftOut(const BoardModel& board, const OccurrenceMatches& matches);
