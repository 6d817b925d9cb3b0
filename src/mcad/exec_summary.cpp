#include "mcad/exec_summary.h"

namespace {

const QString kBreak = QStringLiteral("\n");

// The finished text: without "&", "?" when empty.
QString Finished(QString text) {
  text.remove(QLatin1Char('&'));
  return text.isEmpty() ? QStringLiteral("?") : text;
}

QString SidePhrase(const QString& caption, const QString& count, const QString& offset) {
  return caption + QLatin1Char(' ') + CountBeforeSlash(count) + QStringLiteral(" шт. ") + offset;
}

}  // namespace

QString CaptionPhrase(const QString& caption) {
  QString phrase = caption;
  phrase.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  phrase.replace(QLatin1Char('\r'), QLatin1Char(' '));
  phrase.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return phrase;
}

QString CountBeforeSlash(const QString& caption) {
  const qsizetype slash = caption.indexOf(QLatin1Char('/'));
  return slash > 0 ? caption.left(slash) : caption;
}

QString ComponentsSummaryText(const ComponentsSummaryInput& in) {
  // The offset each side's components are placed at.
  QString offsetTop, offsetBot;
  if (in.placeOnBase) {
    offsetTop = offsetBot = QStringLiteral("без смещ.");
  } else if (in.placeOnPads) {
    offsetTop = QStringLiteral("смещ. ") + in.padThickTop + QStringLiteral(" мкм");
    offsetBot = QStringLiteral("смещ. ") + in.padThickBot + QStringLiteral(" мкм");
  }
  // A phrase for each side that goes out.
  const QString top = in.topOn ? SidePhrase(in.topCaption, in.topCount, offsetTop) : QString();
  const QString bot = in.botOn ? SidePhrase(in.botCaption, in.botCount, offsetBot) : QString();
  // Both sides are joined with " + ".
  if (!top.isEmpty() && !bot.isEmpty()) return top + QStringLiteral(" + ") + bot;
  return top.isEmpty() ? bot : top;
}

QString GrowingSummary(const GrowingSummaryInput& in) {
  const bool partActions = in.action == 0 || in.action == 1;
  // The board and its layers, components apart.
  QString text;
  for (int i = 0; i < kElementCount; ++i) {
    if (i == 15 || i == 16 || !in.rowOn[static_cast<size_t>(i)]) continue;
    if (i == 0) {
      QString substrate =
          QStringLiteral("Основание печатной платы толщиной ") + in.plateThickCaption;
      if (in.action == 2) substrate = QLatin1Char('(') + substrate + QLatin1Char(')');
      text += substrate + kBreak;
    } else {
      if (!text.isEmpty()) text += QStringLiteral(", ");
      text += in.rowCaption[static_cast<size_t>(i)];
    }
  }
  // The components: on a line of their own for the part actions, added to the rest otherwise.
  if (!in.componentsPhrase.isEmpty()) {
    if (!text.isEmpty()) {
      if (partActions)
        text += kBreak;
      else
        text = QLatin1Char('(') + text + QStringLiteral(") + ");
    }
    text += in.componentsPhrase;
  }
  // The 3D texts.
  if (in.attr3DOn) {
    if (!text.isEmpty()) text += partActions ? QStringLiteral(", ") : QStringLiteral(" + ");
    text += in.attr3DText;
  }
  // The finished text under the action's caption.
  text = Finished(text);
  if (in.actionCaption.isEmpty()) return text;
  return CaptionPhrase(in.actionCaption).remove(QLatin1Char('&')) + kBreak + text;
}

QString AssemblySummary(const QString& actionCaption, const QString& componentsPhrase) {
  const QString phrase = componentsPhrase.isEmpty() ? QStringLiteral("?") : componentsPhrase;
  return Finished(CaptionPhrase(actionCaption) + kBreak + phrase);
}

QString ComponentsGroupKey(const QString& side) { return side + QStringLiteral(" компоненты"); }

QString DrawViewSummary(const DrawViewSummaryInput& in) {
  QString text;
  if (in.fromLayer) {
    text = CaptionPhrase(in.actionCaption).trimmed() + QStringLiteral(" со слоя ") + in.side +
           kBreak + QStringLiteral(" высотой ") + in.fontSize + QStringLiteral(" мм") +
           QStringLiteral(" в количестве ") + QString::number(in.count) + QStringLiteral(" шт.") +
           kBreak + QLatin1Char('(') + in.refDesList + QLatin1Char(')');
    if (in.inSideView) text += QStringLiteral(" в границах вида");
  } else if (in.refDesDel) {
    text = CaptionPhrase(in.refDesDelCaption);
  }
  return Finished(text);
}

QString MountingViewsSummary(const MountingViewsSummaryInput& in) {
  const QString views = QStringLiteral(" виды установки");
  QString text;
  if (in.createOn) {
    text = in.createCaption + QLatin1Char(' ') +
           (in.onActiveSheet ? in.activeSheetCaption : in.addedSheetCaption);
    if (in.onlyMissing) text += QLatin1Char(' ') + in.onlyMissingCaption;
    text += views;
  } else if (in.replaceOn && (in.replaceAll || in.replaceSel)) {
    text = in.replaceCaption + QLatin1Char(' ') +
           (in.replaceAll ? in.replaceAllCaption : in.replaceSelCaption) + views;
  }
  return Finished(CaptionPhrase(text));
}
