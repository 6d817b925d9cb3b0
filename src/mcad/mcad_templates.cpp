#include "mcad/mcad_templates.h"

#include "mcad/exec_dialog.h"
#include "shell/files.h"
#include "shell/vb.h"

QString TemplateMask(int row, int mcadIndex) {
  static const char* const masks[3][3] = {{"*.ipt", "*.CATPart", "*.prtdot"},
                                          {"*.iam", "*.CATProduct", "*.asmdot"},
                                          {"*.idw", "*.CATDrawing", "*.drwdot"}};
  if (row < 0 || row >= kTemplateRows || mcadIndex < 0 || mcadIndex > 2) return QString();
  return QString::fromLatin1(masks[row < 2 ? row : 2][mcadIndex]);
}

bool IsTemplateFile(const QString& path, const QString& mask) {
  if (path.isEmpty() || !Like(path.toLower(), mask.toLower())) return false;
  QString found = path;
  QString name;
  return FileFound(found, name);
}

QString RememberedTemplatePath(int row, const QString& path, bool fileExists) {
  if (row == 2 || row == 4) return path;
  return fileExists ? path : QString();
}

QString TemplateDialogTitle(int mcadIndex) {
  return QStringLiteral("Выбор шаблона ") + WithoutAmpersands(McadOptionCaption(mcadIndex));
}

QString TemplateDialogFilter(const ElementTables& tables, int row, int mcadIndex) {
  if (row < 0 || row >= kTemplateRows || mcadIndex < 0 || mcadIndex > 2) return QString();
  return tables.McadTemplateFilter[static_cast<size_t>(mcadIndex)][static_cast<size_t>(row)];
}

QString ModelTabKey(bool elementChecked, int action) {
  return elementChecked && action != 5 && action != 6 ? QStringLiteral("yesmodel")
                                                      : QStringLiteral("nomodel");
}

QString DrawTabKey(bool drawingChecked) {
  return drawingChecked ? QStringLiteral("yesdraw") : QStringLiteral("nodraw");
}
