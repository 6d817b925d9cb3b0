#include "ui/view/node_selection.h"

#include "shell/vb.h"

QString SideTabForNode(const QString& key, const QString& currentTab) {
  if (key.contains(QStringLiteral("TOP"), Qt::CaseInsensitive)) {
    if (currentTab == QStringLiteral("Bottom")) return QStringLiteral("Top");
  } else if (key.contains(QStringLiteral("BOT"), Qt::CaseInsensitive)) {
    if (currentTab == QStringLiteral("Top")) return QStringLiteral("Bottom");
  }
  return QString();
}

QList<int> LayersOfNodeKey(const QString& key) {
  struct Row {
    const char* first;
    const char* second;
    int layer;
  };
  static const Row rows[] = {{"CPAD*", "*TOP*", 1},
                             {"CPAD*", "*BOT*", 2},
                             {"VPAD*", "*TOP*", 3},
                             {"VPAD*", "*BOT*", 4},
                             {"*MASK_TOP*", "*", 11},
                             {"*MASK_BOT*", "*", 12},
                             {"*SILK_TOP*", "*", 13},
                             {"*SILK_BOT*", "*", 14},
                             {"*Выводн. отверстия*", "*", 17},
                             {"*Переходн. отверстия*", "*", 18},
                             {"*Монтажн. отверстия*", "*", 19}};
  QList<int> layers;
  for (const Row& r : rows)
    if (Like(key, QString::fromUtf8(r.first)) && Like(key, QString::fromUtf8(r.second)))
      layers << r.layer;
  return layers;
}

bool IsComponentBranchNode(const QString& fullPath) {
  return Like(fullPath, QStringLiteral("*компоненты*\\*?"));
}

bool IsBelowComponentGroup(const QString& fullPath) {
  return Like(fullPath, QStringLiteral("*компоненты*?"));
}

bool TotalHeightIsRed(double height, double heightTotal) {
  const float h = static_cast<float>(height);
  const float total = static_cast<float>(heightTotal);
  return total == 0.0f || h > total;
}

void ClampToPicture(double width, double height, double& x, double& y) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (x < 0.01f * w) x = 0.01f * w;
  if (x > 0.99f * w) x = 0.99f * w;
  if (y < 0.01f * h) y = 0.01f * h;
  if (y > 0.99f * h) y = 0.99f * h;
}

void PanState::Start(int index, const QString& layout, double x, double y, double deltaX,
                     double deltaY) {
  startX = x - deltaX;
  startY = y - deltaY;
  if (index != 1) return;
  if (layout == QStringLiteral("4"))
    startY = deltaY + y;
  else
    startX = deltaX + x;
}

void PanState::Move(int index, const QString& layout, double x, double y, double& deltaX,
                    double& deltaY) const {
  deltaX = x - startX;
  deltaY = y - startY;
  if (index != 1) return;
  if (layout == QStringLiteral("4"))
    deltaY = -deltaY;
  else
    deltaX = -deltaX;
}

int FindDesignatorRow(const QList<QString>& rowTexts, const QString& typed) {
  const QString t = typed.trimmed();
  if (t.isEmpty()) return -1;
  for (int i = 0; i < rowTexts.size(); ++i) {
    const QString& text = rowTexts[i];
    if (!text.startsWith(t)) continue;
    // A whole word: the text ends there or a blank follows.
    if (text.size() == t.size() || text.at(t.size()).isSpace()) return i;
  }
  return -1;
}
