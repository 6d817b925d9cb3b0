#include "mcad/template_files.h"

#include "shell/files.h"
#include "shell/vb.h"

bool IsTemplateFile(const QString& path, const QString& mask) {
  if (path.isEmpty()) return false;
  if (!Like(path.toLower(), mask.toLower())) return false;
  return FileExists(path);
}
