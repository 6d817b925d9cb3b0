#include "mcad/occurrence_match.h"

#include <QHash>

#include "mcad/body_batches.h"
#include "shell/messages.h"

namespace {

// The occurrences of one designator with several board components, and how far they are told.
struct NamesakeGroup {
  std::vector<SideComponent> comps;
  std::vector<bool> claimed;  // per component: an occurrence stands at its place
  std::vector<int> left;      // occurrences standing at none of the places
};

}  // namespace

bool IsReferenceSideText(QStringView word) {
  return word.compare(u"TOP", Qt::CaseInsensitive) == 0 ||
         word.compare(u"BOTTOM", Qt::CaseInsensitive) == 0;
}

QString DesignatorOfReference(const QString& reference) {
  const QList<QStringView> words = QStringView(reference).split(u' ', Qt::SkipEmptyParts);
  if (words.size() != 2) return reference;
  if (IsReferenceSideText(words[1])) return words[0].toString();
  if (IsReferenceSideText(words[0])) return words[1].toString();
  return reference;
}

OccurrenceMatches MatchOccurrences(const BoardModel& board, bool withSkipped,
                                   const QStringList& designators,
                                   const std::function<bool(int, const SideComponent&)>& standsAt) {
  QHash<QString, std::vector<SideComponent>> byRefDes;
  for (const auto& [comps, sign] : {std::pair{&board.CompsTop, 1.0}, {&board.CompsBot, -1.0}})
    for (const ComponentPtr& c : *comps)
      if (c && (withSkipped || !IsSkippedComponent(c.get())))
        byRefDes[c->RefDes].push_back({c.get(), sign});

  // Each reference as the designator it names.
  QStringList named = designators;
  for (QString& d : named)
    if (!d.isEmpty() && !byRefDes.contains(d)) d = DesignatorOfReference(d);

  OccurrenceMatches m;
  m.of.resize(size_t(named.size()));
  QHash<QString, NamesakeGroup> groups;
  for (int k = 0; k < named.size(); ++k) {
    const auto found = byRefDes.constFind(named[k]);
    if (named[k].isEmpty() || found == byRefDes.constEnd()) continue;
    const std::vector<SideComponent>& comps = *found;
    if (comps.size() == 1) {
      m.of[size_t(k)] = comps.front();
      continue;
    }
    NamesakeGroup& g = groups[named[k]];
    if (g.comps.empty()) {
      g.comps = comps;
      g.claimed.assign(comps.size(), false);
    }
    // An occurrence at a place already taken is a copy of that component.
    int at = -1;
    for (size_t i = 0; i < g.comps.size(); ++i) {
      if (!standsAt(k, g.comps[i])) continue;
      if (!g.claimed[i]) {
        at = int(i);
        break;
      }
      if (at < 0) at = int(i);
    }
    if (at < 0) {
      g.left.push_back(k);
      continue;
    }
    g.claimed[size_t(at)] = true;
    m.of[size_t(k)] = g.comps[size_t(at)];
  }

  // The occurrences moved off their places, designator by designator in the order met.
  for (int k = 0; k < named.size(); ++k) {
    const auto it = groups.find(named[k]);
    if (it == groups.end() || it->left.empty() || it->left.front() != k) continue;
    NamesakeGroup& g = *it;
    std::vector<size_t> free;
    for (size_t i = 0; i < g.comps.size(); ++i)
      if (!g.claimed[i] && !IsSkippedComponent(g.comps[i].comp)) free.push_back(i);
    if (g.left.size() == 1 && free.size() == 1)
      m.of[size_t(k)] = g.comps[free.front()];
    else
      m.untold << named[k];
  }
  return m;
}

void ReportUntoldNamesakes(const QStringList& untold) {
  if (untold.isEmpty()) return;
  MsgExclamation(QString::fromUtf16(kUntoldNamesakesMessage) + QStringLiteral("\r\n") +
                 untold.join(QStringLiteral(", ")));
}

namespace {

// The failure message followed by the names, each once, in the order first given.
void ReportNamed(const char16_t* message, const QStringList& names) {
  if (names.isEmpty()) return;
  QStringList once;
  for (const QString& name : names)
    if (!once.contains(name)) once << name;
  MsgFailure(QString::fromUtf16(message) + QStringLiteral("\r\n") +
             once.join(QStringLiteral(", ")));
}

}  // namespace

void ReportUnreadPlaces(const QStringList& unread) { ReportNamed(kUnreadPlacesMessage, unread); }

void ReportNotMoved(const QStringList& notMoved) { ReportNamed(kNotMovedMessage, notMoved); }

void ReportUnreadComponentList() { MsgFailure(QString::fromUtf16(kUnreadComponentListMessage)); }

QString UnreadComponentName(int number) { return QStringLiteral("№ ") + QString::number(number); }

bool BoardComponentLeftOut(const BoardModel& board, const OccurrenceMatches& matches) {
  for (const ComponentArray* comps : {&board.CompsTop, &board.CompsBot})
    for (const ComponentPtr& c : *comps) {
      if (!c || IsSkippedComponent(c.get())) continue;
      bool found = false;
      for (const SideComponent& s : matches.of)
        if (s.comp == c.get()) {
          found = true;
          break;
        }
      if (!found) return true;
    }
  return false;
}
