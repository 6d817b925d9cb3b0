#include "ecad/load/load_choice.h"

#include "shell/elements.h"
#include "shell/files.h"
#include "shell/load_state.h"
#include "shell/settings.h"

QString FindIdfLibraryFile(std::array<QString, 4>& files,
                           const std::array<std::array<QString, 6>, 2>& pairs) {
  const QString board = files[1];
  const qsizetype dot = board.lastIndexOf(u'.');
  files[2].clear();
  files[3].clear();
  if (dot < 0) return {};
  const QString stem = board.left(dot);
  const QString extension = board.mid(dot);
  for (std::size_t p = 0; p < pairs[0].size(); ++p) {
    if (pairs[0][p].compare(extension, Qt::CaseInsensitive) == 0) {
      files[3] = stem + pairs[1][p];
      if (FileFound(files[3], files[2])) return files[3];
    }
    files[3].clear();
    files[2].clear();
  }
  return {};
}

QString FindIdfLibraryFile() {
  return FindIdfLibraryFile(Load().IdfFiles, Elements().IdfExtensionPairs);
}

void ReadElemLoadSwitches(ElementSwitches& loaded,
                          const std::array<QString, kElementCount>& settingKeys) {
  loaded[0] = true;
  for (int i = 1; i < kElementCount; ++i)
    loaded[i] = GetSetting(settingKeys[i], QStringLiteral("1")) != u"0";
}

bool ElemRowShown(int element, int k) {
  if (element == 7 || element == 8) return k != 2;
  if (element == 11 || element == 12) return k == 3 || k == 4;
  return true;
}

int AllSideState(const std::array<int, 20>& switches, int side) {
  const int first = side == 0 ? 1 : 2;
  int state = switches[first];
  for (int j = first + 2; j <= first + 14; j += 2)
    if (switches[j] != state) state = kSwitchGrey;
  return state;
}

ElemColorBox ElemColorBoxOf(int element, int color, bool loaded, int k) {
  if (color < 0) return {};
  return {loaded && ElemRowShown(element, k),
          loaded ? static_cast<quint32>(color) : kColorButtonFace};
}
