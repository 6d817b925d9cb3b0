#include "library/model_name_affixes.h"

#include "shell/settings.h"

namespace {

// The name begins with the affix and has at least one character more.
bool StartsWithAffix(const QString& name, const QString& prefix) {
  return name.size() > prefix.size() && name.startsWith(prefix, Qt::CaseInsensitive);
}

bool EndsWithAffix(const QString& name, const QString& suffix) {
  return name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
}

}  // namespace

QString AddModelNameAffixes(const QString& name, const QString& prefix, const QString& suffix) {
  QString result = name;
  if (!prefix.isEmpty() && !StartsWithAffix(result, prefix)) result = prefix + result;
  if (!suffix.isEmpty() && !EndsWithAffix(result, suffix)) result += suffix;
  return result;
}

QString AddModelNameAffixes(const QString& name) {
  return AddModelNameAffixes(name, Settings().ModelNamePrefix, Settings().ModelNameSuffix);
}

QString StripModelNameAffixes(const QString& name, const QString& prefix, const QString& suffix) {
  QString result = name;
  if (!prefix.isEmpty() && StartsWithAffix(result, prefix)) result.remove(0, prefix.size());
  if (!suffix.isEmpty() && EndsWithAffix(result, suffix)) result.chop(suffix.size());
  return result;
}

QString StripModelNameAffixes(const QString& name) {
  return StripModelNameAffixes(name, Settings().ModelNamePrefix, Settings().ModelNameSuffix);
}
