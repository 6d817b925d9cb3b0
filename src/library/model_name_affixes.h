#pragma once
// The prefix and suffix (ModelNamePrefix, ModelNameSuffix) that every model file name of the
// library carries around its model name. Both are compared without regard to case and taken
// literally: wildcard characters in them are plain characters.

#include <QString>

// The name with the prefix put in front unless it already starts with it and is longer, then
// the suffix put behind unless it already ends with it and is longer.
QString AddModelNameAffixes(const QString& name, const QString& prefix, const QString& suffix);
QString AddModelNameAffixes(const QString& name);

// The name without the prefix (removed only when the name is longer than it) and then without
// the suffix (likewise); an empty affix removes nothing.
QString StripModelNameAffixes(const QString& name, const QString& prefix, const QString& suffix);
QString StripModelNameAffixes(const QString& name);
