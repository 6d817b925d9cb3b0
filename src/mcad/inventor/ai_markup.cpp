// Inventor's formatted text.

#include "mcad/inventor/ai_markup.h"

#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

QString Escaped(QString text, bool inAttribute) {
  text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
      .replace(QLatin1Char('<'), QLatin1String("&lt;"))
      .replace(QLatin1Char('>'), QLatin1String("&gt;"));
  if (inAttribute) text.replace(QLatin1Char('\''), QLatin1String("&apos;"));
  return text;
}

}  // namespace

QString StyledTextMarkup(const QString& text, double fontSize_cm, const QString& fontName,
                         bool decimalPoint) {
  QString markup = QStringLiteral("<StyleOverride FontSize='") +
                   (decimalPoint ? NumTextDot(fontSize_cm) : NumText(fontSize_cm)) +
                   QStringLiteral("'");
  if (!fontName.isEmpty())
    markup += QStringLiteral(" Font='") + Escaped(fontName, true) + QStringLiteral("'");
  markup += QStringLiteral(">") + MarkupLines(text) + QStringLiteral("</StyleOverride>");
  return markup;
}

QString MarkupLines(const QString& text) {
  return Escaped(TextLinesCrLf(text), false).replace(QLatin1String("\r\n"), QLatin1String("<Br/>"));
}
