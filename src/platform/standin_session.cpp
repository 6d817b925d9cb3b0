#include "platform/standin_session.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>

namespace {

QMap<QString, StandinStarter>& Starters() {
  static QMap<QString, StandinStarter> starters;
  return starters;
}

// Words a kind takes before its design path.
int LeadingWords(const QString& kind) { return kind == QLatin1String("pcad") ? 1 : 0; }

// Splits off the first blank-separated word of the text; the text keeps the trimmed rest.
QString TakeWord(QString& text) {
  text = text.trimmed();
  int end = 0;
  while (end < text.size() && !text[end].isSpace()) ++end;
  const QString word = text.left(end);
  text = text.mid(end).trimmed();
  return word;
}

}  // namespace

void RegisterStandinStarter(const QString& kind, StandinStarter starter) {
  const QString key = kind.trimmed().toLower();
  if (starter)
    Starters().insert(key, std::move(starter));
  else
    Starters().remove(key);
}

QVector<StandinLine> ReadStandinSession(const QString& path) {
  QVector<StandinLine> lines;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return lines;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    QString rest = raw.trimmed();
    if (rest.isEmpty() || rest.startsWith(QLatin1Char('#'))) continue;
    StandinLine line;
    line.kind = TakeWord(rest).toLower();
    for (int i = LeadingWords(line.kind); i > 0 && !rest.isEmpty(); --i)
      line.args.push_back(TakeWord(rest));
    if (!rest.isEmpty()) line.args.push_back(rest);
    lines.push_back(line);
  }
  return lines;
}

QString StandinSessionPath(const QString& dataFolder) {
  const QString folder =
      dataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                           : dataFolder;
  return QDir(folder).filePath(kStandinSessionFileName);
}

int StartStandinsFromSession(const QString& dataFolder) {
  int started = 0;
  for (const StandinLine& line : ReadStandinSession(StandinSessionPath(dataFolder))) {
    const auto it = Starters().constFind(line.kind);
    if (it == Starters().constEnd()) continue;
    (*it)(line.args);
    ++started;
  }
  return started;
}
