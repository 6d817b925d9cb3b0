#include "shell/model_names.h"

#include "shell/load_state.h"

namespace {

// Applied in this order; the upper-case letter stands for both cases.
const struct {
  char16_t cyr;
  const char* lat;
} kTranslit[] = {
    {u'А', "A"},  {u'Б', "B"}, {u'В', "V"}, {u'Г', "G"},  {u'Д', "D"},  {u'Е', "E"}, {u'Ё', "YO"},
    {u'Ж', "ZH"}, {u'З', "Z"}, {u'И', "I"}, {u'Й', "J"},  {u'К', "K"},  {u'Л', "L"}, {u'М', "M"},
    {u'Н', "N"},  {u'О', "O"}, {u'П', "P"}, {u'Р', "R"},  {u'С', "S"},  {u'Т', "T"}, {u'У', "U"},
    {u'Ф', "F"},  {u'Х', "H"}, {u'Ц', "C"}, {u'Ч', "CH"}, {u'Ш', "SH"}, {u'Щ', "W"}, {u'Ъ', "_"},
    {u'Ы', "Y"},  {u'Ь', "_"}, {u'Э', "E"}, {u'Ю', "YU"}, {u'Я', "YA"},
};

constexpr int kMaxPartName = 31;

bool IsModelNameChar(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('-');
}

QString CollapseUnderscores(QString t) {
  while (t.contains(QStringLiteral("__"))) t.replace(QStringLiteral("__"), QStringLiteral("_"));
  return t;
}

}  // namespace

QString TranslitCyrillic(const QString& text) {
  QString t = text;
  for (const auto& r : kTranslit)
    t.replace(QChar(r.cyr), QLatin1String(r.lat), Qt::CaseInsensitive);
  return t;
}

QString ToModelFileName(const QString& name) {
  QString t = TranslitCyrillic(name);
  // Case-insensitive: a lower-case Latin letter is kept, since its upper case is allowed.
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (!IsModelNameChar(t[i].toUpper())) t[i] = QLatin1Char('_');
  }
  if (t.size() > kMaxPartName) t.truncate(kMaxPartName);
  return t.toUpper();
}

QString ElementPartName(const QString& elementName) {
  return ElementPartName(Load().EcadFileName, elementName);
}

QString ElementPartName(const QString& doc, const QString& elementName) {
  const qsizetype dot = doc.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return QStringLiteral("CPCB_") + elementName;
  QString base = doc.left(dot);
  if (base.size() + 1 + elementName.size() > kMaxPartName) {
    base = CollapseUnderscores(base);
    if (base.size() + 1 + elementName.size() > kMaxPartName)
      base.truncate(std::max<qsizetype>(0, kMaxPartName - (1 + elementName.size())));
  }
  return CollapseUnderscores(ToModelFileName(base + QLatin1Char('_') + elementName));
}
