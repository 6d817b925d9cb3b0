#include "model/element_tree_scheme.h"

#include "model/component_list_columns.h"
#include "shell/color_by_height.h"
#include "shell/element_layers.h"
#include "shell/numbers.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The designator holds `key` at `at` with a digit right after it.
bool KeyWithDigitAt(const QString& refDes, const QString& key, qsizetype at) {
  const qsizetype after = at + key.size();
  return after < refDes.size() && IsAsciiDigit(refDes[after]) &&
         QStringView(refDes).mid(at, key.size()) == key;
}

QString RightAligned(const QString& text, int width) {
  return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// A text to build node texts in, emptied and kept: a node's text is then made once, at its
// size, as a quarter of a million of them are.
QString& Scratch() {
  static QString scratch;
  scratch.resize(0);
  return scratch;
}

QString ExactCopy(const QString& text) { return QString(text.constData(), text.size()); }

void AppendRightAligned(QString& out, QStringView text, int width) {
  for (qsizetype i = text.size(); i < width; ++i) out += u' ';
  out += text;
}

// The decimal digits of a non-negative number, right-aligned in `width` characters.
void AppendRightAlignedNumber(QString& out, int number, int width) {
  char16_t digits[12];
  int len = 0;
  unsigned v = static_cast<unsigned>(number);
  do {
    digits[11 - len++] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (number < 0) {
    AppendRightAligned(out, QString::number(number), width);
    return;
  }
  AppendRightAligned(out, QStringView(digits + 12 - len, len), width);
}

}  // namespace

const std::array<ElementGroup, 20>& ElementGroups() {
  static const std::array<ElementGroup, 20> groups = [] {
    const QString pin = QStringLiteral("Выводн. отверстия");
    const QString via = QStringLiteral("Переходн. отверстия");
    const QString mount = QStringLiteral("Монтажн. отверстия");
    return std::array<ElementGroup, 20>{{
        {0, QStringLiteral("Основание платы"), QStringLiteral("FIRST_KEY_SUBSTRATE"),
         QStringLiteral("MIDDLE_KEY_SUBSTRATE"), QStringLiteral("BrdSubstrate")},
        {1, QStringLiteral("Top КПК"), QStringLiteral("CPADS_TOP"), QStringLiteral("CPAD_TOP"),
         QStringLiteral("CPads")},
        {2, QStringLiteral("Bottom КПК"), QStringLiteral("CPADS_BOT"), QStringLiteral("CPAD_BOT"),
         QStringLiteral("CPads")},
        {3, QStringLiteral("Top КППО"), QStringLiteral("VPADS_TOP"), QStringLiteral("VPAD_TOP"),
         QStringLiteral("VPads")},
        {4, QStringLiteral("Bottom КППО"), QStringLiteral("VPADS_BOT"), QStringLiteral("VPAD_BOT"),
         QStringLiteral("VPads")},
        {5, QStringLiteral("Top проводники"), QStringLiteral("WIRE_TOP"), QStringLiteral("WIR_TOP"),
         QStringLiteral("Wire")},
        {6, QStringLiteral("Bottom проводники"), QStringLiteral("WIRE_BOT"),
         QStringLiteral("WIR_BOT"), QStringLiteral("Wire")},
        {7, QStringLiteral("Top заливки"), QStringLiteral("POUR_TOP"), QStringLiteral("POU_TOP"),
         QStringLiteral("Pours")},
        {8, QStringLiteral("Bottom заливки"), QStringLiteral("POUR_BOT"), QStringLiteral("POU_BOT"),
         QStringLiteral("Pours")},
        {9, QStringLiteral("Top полигоны"), QStringLiteral("POLY_TOP"), QStringLiteral("POL_TOP"),
         QStringLiteral("Polys")},
        {10, QStringLiteral("Bottom полигоны"), QStringLiteral("POLY_BOT"),
         QStringLiteral("POL_BOT"), QStringLiteral("Polys")},
        {11, QStringLiteral("Top маска"), QStringLiteral("MASK_TOP"), QStringLiteral("MSK_TOP"),
         QStringLiteral("Mask")},
        {12, QStringLiteral("Bottom маска"), QStringLiteral("MASK_BOT"), QStringLiteral("MSK_BOT"),
         QStringLiteral("Mask")},
        {13, QStringLiteral("Top маркировка"), QStringLiteral("SILK_TOP"),
         QStringLiteral("SIL_TOP"), QStringLiteral("Silk")},
        {14, QStringLiteral("Bottom маркировка"), QStringLiteral("SILK_BOT"),
         QStringLiteral("SIL_BOT"), QStringLiteral("Silk")},
        {15, QStringLiteral("Top компоненты"), QStringLiteral("COMPS_TOP"), QStringLiteral("TOP"),
         QStringLiteral("TopComp")},
        {16, QStringLiteral("Bottom компоненты"), QStringLiteral("COMPS_BOT"),
         QStringLiteral("BOT"), QStringLiteral("BotComp")},
        {17, pin, pin, pin, QStringLiteral("PHoles")},
        {18, via, via, via, QStringLiteral("VHoles")},
        {19, mount, mount, mount, QStringLiteral("MHoles")},
    }};
  }();
  return groups;
}

const QStringList& ComponentIconKeys() {
  static const QStringList keys =
      QStringLiteral("A,B,C,D,DD,DA,E,F,G,H,K,L,M,P,Q,R,S,T,U,V,VD,VS,VT,W,X,XS,XP,XT,Y,Z")
          .split(u',');
  return keys;
}

QString IconByRefDes(const QString& refDes) {
  for (const QString& key : ComponentIconKeys()) {
    if (KeyWithDigitAt(refDes, key, 0)) return key;
    // A digit, the key and a digit anywhere.
    for (qsizetype i = 0; i + 1 < refDes.size(); ++i)
      if (IsAsciiDigit(refDes[i]) && KeyWithDigitAt(refDes, key, i + 1)) return key;
  }
  return QStringLiteral("Empty");
}

QString PadIconKey(const QString& lenX, const QString& lenY, bool isCircle, bool isViaPad,
                   bool hasHole) {
  // Every key there is, made once: a board asks for one per pad.
  static const std::array<QString, 32> keys = [] {
    std::array<QString, 32> all;
    for (int i = 0; i < 32; ++i) {
      QString key = i & 16 ? QStringLiteral("VPad") : QStringLiteral("CPad");
      key += i & 8 ? QStringLiteral("Circ") : QStringLiteral("Rect");
      const int aspect = (i >> 1) & 3;
      if (aspect == 1)
        key += u'H';
      else if (aspect == 2)
        key += u'V';
      if (i & 1) key += QStringLiteral("Hole");
      all[i] = key;
    }
    return all;
  }();
  const float x = static_cast<float>(StrToDouble(lenX));
  const float y = static_cast<float>(StrToDouble(lenY));
  const int aspect = y < x ? 1 : y > x ? 2 : 0;
  return keys[(isViaPad ? 16 : 0) | (isCircle ? 8 : 0) | aspect << 1 | (hasHole ? 1 : 0)];
}

bool EntityNodeImage(const clsEntity& entity, QString& imageKey, const QString& arcImage,
                     const QString& lineImage, const QString& circleImage,
                     const QString& outlineCircleImage) {
  if (entity.IsArc()) {
    imageKey = arcImage;
  } else if (entity.IsLine()) {
    imageKey = lineImage;
  } else if (entity.IsCircle()) {
    imageKey =
        !outlineCircleImage.isEmpty() && entity.LoopNumber > 0 ? outlineCircleImage : circleImage;
  } else {
    return false;
  }
  return true;
}

QString EntityNodeText(const clsEntity& entity, int number, QString& imageKey,
                       const QString& arcImage, const QString& lineImage,
                       const QString& circleImage, const QString& outlineCircleImage) {
  if (!EntityNodeImage(entity, imageKey, arcImage, lineImage, circleImage, outlineCircleImage))
    return QString();
  return RightAligned(QString::number(number), 4) + u' ';
}

QString EntityNodeTextWithLength(const clsEntity& entity, int number, QString& imageKey,
                                 const QString& arcImage, const QString& lineImage,
                                 const QString& circleImage, const QString& outlineCircleImage) {
  if (!EntityNodeImage(entity, imageKey, arcImage, lineImage, circleImage, outlineCircleImage))
    return QString();
  QString& text = Scratch();
  AppendEntityNodeText(text, number, entity.LenghtDbl());
  return ExactCopy(text);
}

void AppendEntityNodeText(QString& out, int number, double length) {
  AppendRightAlignedNumber(out, number, 4);
  out += u' ';
  clsEntity::AppendLenghtStr(out, length);
}

QString QuotedText(const QString& text) {
  return u'"' + CollapseSpaces(TextOnOneLine(text)) + u'"';
}

QString PadNodeText(const QString& label, const clsComponentPCB& pad) {
  QString& text = Scratch();
  AppendRightAligned(text, label, 5);
  text += u"   ";
  if (pad.IsCircle) {
    if (pad.Radius > 0) AppendMinimalDecimalsText(text, u'D', 2 * pad.Radius, 1);
  } else {
    AppendFormatFixed(text, pad.PadLenX0, 3);
    text += u" x ";
    AppendFormatFixed(text, pad.PadLenY0, 3);
  }
  return ExactCopy(text);
}

QString HoleNodeText(const HoleRow& row) {
  QString& text = Scratch();
  AppendFormatFixed(text, Round(StrToDouble(row[HoleField::Diameter]), 3), 3);
  text += u"  x:";
  AppendFormatFixed(text, StrToDouble(row[HoleField::X]), 3);
  text += u"  y:";
  AppendFormatFixed(text, StrToDouble(row[HoleField::Y]), 3);
  return ExactCopy(text);
}

QString CutoutContourText(int loopNumber) {
  return QStringLiteral("Вырез") + (loopNumber < 10 ? QStringLiteral("  ") : QStringLiteral(" ")) +
         QString::number(loopNumber);
}

QString GroupCaptionWithCount(const QString& caption, int count) {
  return caption + QStringLiteral("  (") + QString::number(count) + u')';
}

namespace {
QString PaddedHeight(double height) {
  QString t = FormatFixed(height, 3);
  if (t.size() == 5)
    t.prepend(u' ');
  else if (t.size() == 4)
    t.prepend(QStringLiteral("  "));
  return t;
}
}  // namespace

QString ComponentHeightText(const clsComponentPCB& component) {
  QString t = PaddedHeight(component.Height());
  if (component.HeightTotal > component.Height()) t += u'/' + FormatFixed(component.HeightTotal, 3);
  return t;
}

QString ComponentTypeNodeText(const clsComponentPCB& component) {
  return ComponentHeightText(component) + QStringLiteral("   ") + component.CompType;
}

QStringList ComponentListCells(const clsComponentPCB& c, const QString& sideWord,
                               const QString& modelFileName) {
  const QString dash = QStringLiteral("-");
  QStringList cells(CompCol::Count - CompCol::Side);
  const auto cell = [&cells](int column) -> QString& { return cells[column - CompCol::Side]; };
  cell(CompCol::Side) = sideWord;
  cell(CompCol::Type) = c.CompType;
  cell(CompCol::GraphicName) = c.GraphicName;
  cell(CompCol::Height) = PaddedHeight(c.Height());
  cell(CompCol::HeightTotal) =
      c.HeightTotal > c.Height() ? Format(c.HeightTotal, QStringLiteral("0.000")) : dash;
  cell(CompCol::Offset) = c.Offset != 0 ? Format(c.Offset, QStringLiteral("0.000")) : dash;
  cell(CompCol::Area) = Format(c.Area != 0 ? c.Area : c.AreaDef, QStringLiteral("0.00"));
  cell(CompCol::Mass) = c.Mass != 0 ? Format(c.Mass, QStringLiteral("0.00")) : dash;
  cell(CompCol::ModelFile) = modelFileName;
  cell(CompCol::Value) = c.Value;
  cell(CompCol::PartNumber) = c.PartNumber;
  cell(CompCol::Naim) = c.Naimenovanie;
  cell(CompCol::ModelID) = c.ModelID;
  return cells;
}

qint32 ComponentRowColor(const clsComponentPCB& component) {
  if (!component.Color.isEmpty()) {
    // A colour written by another program may be any 32-bit number; only the colour bytes count.
    bool ok = false;
    const qlonglong value = component.Color.trimmed().toLongLong(&ok);
    if (ok) return static_cast<qint32>(value & 0xFFFFFF);
  }
  quint8 r = 0, g = 0, b = 0;
  return ColorByHeight(component.Height(), r, g, b);
}

bool IsPrintedComponentRef(const QString& key, const QString& tag, const BoardModel& board) {
  if (tag.isEmpty()) return false;
  const ComponentArray* side = nullptr;
  if (key.contains(ElementGroups()[Elem::CompsTop].caption))
    side = &board.CompsTop;
  else if (key.contains(ElementGroups()[Elem::CompsBot].caption))
    side = &board.CompsBot;
  if (!side) return false;
  bool ok = false;
  const int index = tag.toInt(&ok);
  if (!ok || index < 0 || index >= static_cast<int>(side->size())) return false;
  const ComponentPtr& c = (*side)[index];
  return c && c->IsPrintedComponent();
}
