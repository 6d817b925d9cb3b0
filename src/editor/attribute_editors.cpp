#include "editor/attribute_editors.h"

#include "ecad/altium/ad_writeback.h"
#include "ecad/live/live_link.h"
#include "model/component_list_columns.h"
#include "model/component_pcb.h"
#include "model/element_tree_scheme.h"
#include "model/refdes.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

const QString kBoxPattern = QStringLiteral("0.000");
const QString kTopCaption = QStringLiteral("Top компоненты");
const QString kBottomCaption = QStringLiteral("Bottom компоненты");
constexpr int kBlack = 0;
constexpr int kSystemGrayText = static_cast<int>(0x80000011u);

QString Dotted(QString text) { return text.replace(u',', u'.'); }

// The components of the type, top side first; `caseSensitive` false for the offset editor.
template <typename F>
void ForEachOfType(const BoardModel& board, const QString& type, Qt::CaseSensitivity cs, F&& f) {
  for (const ComponentArray* side : {&board.CompsTop, &board.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c && c->CompType.compare(type, cs) == 0) f(*c);
}

// The Altium records of components: each one's own, by the identifier the load gave it, so that a
// namesake of another type or another component is not written; one without an identifier by its
// designator.
void AddADRecord(ADComponentSet& set, const clsComponentPCB& c) {
  if (c.CompID.isEmpty())
    set.refDes.push_back(c.RefDes);
  else
    set.ids.push_back(c.CompID);
}

ADComponentSet ADRecordsOfType(const BoardModel& board, const QString& type) {
  ADComponentSet set;
  ForEachOfType(board, type, Qt::CaseSensitive,
                [&](const clsComponentPCB& c) { AddADRecord(set, c); });
  return set;
}

// What a write into the source gave: how many components took the value, and which of those
// listed did not (a live design writes some and refuses others; a file takes all or none).
struct Written {
  int count = 0;
  QStringList missed;
  bool Took(const clsComponentPCB& c) const { return !missed.contains(c.RefDes); }
};

// Writes one attribute into a live design of the loaded board: Expedition or P-CAD; nothing for
// any other source.
Written WriteLive(const AttributeEditing& e, const QString& name, const QString& value,
                  const QStringList& list) {
  Written w;
  if (e.load.SourceEPCB)
    w.count = e.live.CompAttrSet(name, value, list);
  else if (e.load.SourcePCAD)
    w.count = e.live.SetAttributeForComponents(name, value, list);
  if (w.count > 0) w.missed = e.live.NotWritten;
  return w;
}

// The components of the type a write missed keep their old value in the board; the user learns
// which: what was not changed (the editor's own words), " у компонентов:" and their grouped
// list.
void SayMissed(const QString& what, const QStringList& missed) {
  if (missed.isEmpty()) return;
  MsgExclamation(what + QStringLiteral(" у компонентов:") +
                 oRefDes().SingleToGroup(missed.join(u','), QStringLiteral("...")));
}

// The component a component node addresses by its key's side caption and its tag; none for
// another key or a tag outside the array.
clsComponentPCB* NodeComponent(const BoardModel& board, const AttributeEditorWindow& w) {
  const QString key = w.NodeKey();
  const ComponentArray* side = key.contains(kTopCaption)      ? &board.CompsTop
                               : key.contains(kBottomCaption) ? &board.CompsBot
                                                              : nullptr;
  const int tag = w.NodeTag();
  if (!side || tag < 0 || tag >= static_cast<int>(side->size())) return nullptr;
  return (*side)[static_cast<size_t>(tag)].get();
}

// The height text as the type node shows it: two blanks before a 4-character text, one before a
// 5-character text.
QString PaddedHeight(const QString& h) {
  if (h.size() == 4) return QStringLiteral("  ") + h;
  if (h.size() == 5) return u' ' + h;
  return h;
}

class Hourglass {
 public:
  explicit Hourglass(IEventPump* events) : events_(events) {
    if (!events_) return;
    events_->SetHourglass(true);
    events_->ProcessEvents();
  }
  ~Hourglass() { Off(); }
  void Off() {
    if (events_) events_->SetHourglass(false);
    events_ = nullptr;
  }

 private:
  IEventPump* events_;
};

// The heights the user typed for a type, which of them differ from what the boxes showed, and
// the components whose height or total a live design did not take.
struct HeightEdit {
  QString h, t, shown;
  bool heightChanged = true, totalChanged = true;
  QStringList heightMissed, totalMissed;
};

// Writes the changed heights into the source; false after the message when a write failed. A
// height left as the boxes showed it is not written: taken from its three decimals it would
// overwrite the source's own value ("69mil" is 1.753 mm, which goes back as 69.0157mil). An
// Altium file that took the height but not the total gets its content back.
bool WriteHeights(const AttributeEditing& e, const AttributeEditorWindow& w, HeightEdit& edit,
                  const QString& type) {
  const QStringList list = CompsOfType(e.board, type);
  static const QString notHeight = QStringLiteral("Высота компонета в файле PCB не изменена.");
  static const QString notTotal = QStringLiteral("Общая высота компонета в файле PCB не изменена.");
  Hourglass hourglass(e.events);
  int written = 0;
  if (e.load.SourceAD || e.load.SourcePCAD) {
    const int slot = w.AltiumSlot();
    const bool altium = e.load.SourceAD;
    const ADFileUndo undo(altium ? slot : -1);
    const ADComponentSet records = altium ? ADRecordsOfType(e.board, type) : ADComponentSet();
    if (edit.heightChanged) {
      written = altium ? ModifyADHeight(edit.h, records, slot)
                       : e.live.SetAttributeForComponents(QStringLiteral("ComponentHeight"),
                                                          Dotted(edit.h), list);
      if (written == 0) {
        hourglass.Off();
        MsgExclamation(notHeight);
        return false;
      }
      if (!altium) edit.heightMissed = e.live.NotWritten;
    }
    if (edit.totalChanged) {
      const QString totalName = e.settings.AttributeNameHeightTotal;
      written = altium ? ModifyADHeight(edit.t, records, slot, totalName)
                       : e.live.SetAttributeForComponents(totalName, Dotted(edit.t), list);
      if (written == 0) {
        if (altium) undo.Restore();
        hourglass.Off();
        MsgExclamation(notTotal);
        return false;
      }
      if (!altium) edit.totalMissed = e.live.NotWritten;
    }
  } else if (e.load.SourceEPCB) {
    const Written both = WriteLive(e, QStringLiteral("ComponentHeight"), Dotted(edit.shown), list);
    written = both.count;
    edit.heightMissed = edit.totalMissed = both.missed;
  }
  hourglass.Off();
  if (written == 0) {
    MsgExclamation(QStringLiteral("Высота не изменена"));
    return false;
  }
  QStringList missed = edit.heightMissed;
  for (const QString& r : edit.totalMissed)
    if (!missed.contains(r)) missed.push_back(r);
  SayMissed(QStringLiteral("Высота не изменена"), missed);
  return true;
}

// The component whose values the panel shows: the window's, else the first of the type on the
// node's side, which is the component the node click shows.
const clsComponentPCB* ShownComponent(const BoardModel& board, const AttributeEditorWindow& w,
                                      const QString& type) {
  if (const clsComponentPCB* c = w.PanelComponent(board)) return c;
  const ComponentArray& side =
      w.NodeFullPath().contains(kBottomCaption) ? board.CompsBot : board.CompsTop;
  for (const ComponentPtr& c : side)
    if (c && c->CompType == type) return c.get();
  return nullptr;
}

// A number as the panel shows it, with three decimals or two.
QString PanelNumber(double v, int decimals) {
  return FormatNumberLocal(QString::number(v, 'f', decimals),
                           decimals == 3 ? kBoxPattern : QStringLiteral("0.00"));
}

// A height as the boxes show it.
QString BoxHeight(double mm) { return PanelNumber(mm, 3); }

// After a write refused for some components the boxes show the heights the panel's component
// holds, as the list and the node do, not the values that were refused.
void ShowStoredHeights(const BoardModel& board, const AttributeEditorWindow& w, const QString& type,
                       EditorBox& height, EditorBox& total) {
  if (const clsComponentPCB* c = ShownComponent(board, w, type)) {
    height.text = BoxHeight(c->Height());
    total.text = BoxHeight(c->HeightTotal);
  }
}

// A box shown red, or one holding a number no field can write (the colour is the window's; the
// value is checked here again before anything is written).
bool Refused(const EditorBox& box) { return box.red || !NumberTextFitsBox(box.text); }

// A height box as its change colours it: red unless it holds a number above zero that fits a
// box ("abc", "inf", "nan", "-5" and "0" are all red).
bool RefusedHeight(const EditorBox& box) {
  return Refused(box) || !CheckNumberText(box.text, QStringLiteral("txtHeight")).valid;
}

// Area or mass: a box shown red holds no number above zero. Zero is written as zero; anything
// else (not a number, negative) is not written at all.
bool IsZero(const QString& text) {
  const std::optional<double> v = LocaleToDouble(text);
  return v && *v == 0;
}

}  // namespace

PanelTexts PanelTextsOf(const clsComponentPCB& c) {
  return {PanelNumber(c.Height(), 3), PanelNumber(c.HeightTotal, 3), PanelNumber(c.Offset, 3),
          PanelNumber(c.Area != 0 ? c.Area : c.AreaDef, 2), PanelNumber(c.Mass, 2)};
}

std::optional<QString> NodeComponentType(const QString& nodeText) {
  const qsizetype at = nodeText.indexOf(QStringLiteral("   "));
  if (at < 0) return std::nullopt;
  return nodeText.mid(at).trimmed();
}

AttributeEditing ProgramAttributeEditing() {
  return {
      Board(), Load(), Settings(), Elements().ElemThickness, LiveLink(), Platform().events.get()};
}

QStringList CompsOfType(const BoardModel& board, const QString& type) {
  QStringList list;
  ForEachOfType(board, type, Qt::CaseSensitive,
                [&](const clsComponentPCB& c) { list.push_back(c.RefDes); });
  if (list.isEmpty()) list.push_back(QString());
  return list;
}

void ApplyPlateThickness(const AttributeEditing& e, EditorBox& box) {
  if (Refused(box)) return;
  box.text = FormatNumberLocal(box.text, kBoxPattern);
  QString& mm = e.thickness[1][0];
  if (box.text != mm) {
    mm = box.text;
    FillThicknessUnitsRow(e.thickness, 0);
  }
  if (e.load.SourcePCAD) e.live.UpdatePlateDensity();
}

void ApplyPlateDensity(const AttributeEditing& e, EditorBox& box) {
  if (Refused(box)) return;
  box.text = FormatNumberLocal(box.text, kBoxPattern);
  if (box.text != e.load.PlateDensity) e.load.PlateDensity = box.text;
  if (e.load.SourcePCAD) e.live.UpdatePlateDensity();
}

void ApplyComponentHeight(const AttributeEditing& e, AttributeEditorWindow& w, EditorBox& height,
                          EditorBox& total, bool inTotal) {
  const EditorBox& pressed = inTotal ? total : height;
  // Either box's value goes into the source: neither may be red, and each is checked again by
  // the rule that colours it (a number above zero that a box can hold), so that a value the
  // window refuses never reaches the file, the design or the board. An empty total, with Enter
  // in the height box, is no value of its own: the height stands for it (below).
  const bool noTotal = !inTotal && total.text.isEmpty();
  if (RefusedHeight(height) || (!noTotal && RefusedHeight(total)) || !w.HasNode()) return;
  const QString nodeText = w.NodeText();
  if (pressed.text == height.text)
    height.text = FormatNumberLocal(height.text, kBoxPattern);
  else if (pressed.text == total.text)
    total.text = FormatNumberLocal(total.text, kBoxPattern);
  const QString h = height.text;
  QString t = total.text;
  if (h.isEmpty()) return;
  if (t.isEmpty()) t = h;
  const bool withTotal = StrToDouble(h) < StrToDouble(t);
  if (!withTotal) t = h;
  const QString shown = withTotal ? h + u'/' + t : h;

  const QString type = NodeComponentType(nodeText).value_or(QString());
  HeightEdit edit;
  edit.h = h;
  edit.t = t;
  edit.shown = shown;
  if (const clsComponentPCB* c = ShownComponent(e.board, w, type)) {
    edit.heightChanged = FormatNumberLocal(h, kBoxPattern) != BoxHeight(c->Height());
    edit.totalChanged = FormatNumberLocal(t, kBoxPattern) != BoxHeight(c->HeightTotal);
  }
  // Nothing the user changed: the source and the board keep what they hold.
  if (!edit.heightChanged && !edit.totalChanged) return;
  // Expedition keeps both in one attribute, which is written whole.
  if (e.load.SourceEPCB) edit.heightChanged = edit.totalChanged = true;
  if (!WriteHeights(e, w, edit, type)) {
    ShowStoredHeights(e.board, w, type, height, total);
    return;
  }

  w.EnableSave();
  // The total box shows the total now stored, the height itself when it was not above it.
  total.text = t;
  const QString hCell = h.trimmed().isEmpty() ? QStringLiteral("-") : h;
  const QString tCell = h.trimmed() == t.trimmed() ? QStringLiteral("-") : t.trimmed();
  // A height left as it was keeps the source's value, which the next load reads again, and so
  // does one the design did not take for a component.
  ForEachOfType(e.board, type, Qt::CaseSensitive, [&](clsComponentPCB& c) {
    const bool heightTaken = !edit.heightMissed.contains(c.RefDes);
    const bool totalTaken = !edit.totalMissed.contains(c.RefDes);
    if (edit.heightChanged && heightTaken) c.SetHeight(StrToDouble(h));
    if (edit.totalChanged && totalTaken) c.HeightTotal = StrToDouble(t);
    if (heightTaken && totalTaken) {
      w.SetListCell(c.RefDes, CompCol::Height, hCell);
      w.SetListCell(c.RefDes, CompCol::HeightTotal, tCell);
      return;
    }
    // The row shows what the component holds now, as the list shows it after a load.
    const QStringList cells = ComponentListCells(c, QString(), QString());
    for (int column : {CompCol::Height, CompCol::HeightTotal})
      w.SetListCell(c.RefDes, column, cells[column - CompCol::Side]);
  });
  if (!edit.heightMissed.isEmpty() || !edit.totalMissed.isEmpty())
    ShowStoredHeights(e.board, w, type, height, total);
  w.RenameNodes(nodeText, PaddedHeight(h) + (withTotal ? u'/' + t : QString()) +
                              QStringLiteral("   ") + type);
  w.RemarkPrintedNodes();
  const QString path = w.NodeFullPath();
  if (path.contains(kTopCaption)) e.board.CheckedElemCount[15] = w.TreeCheck(e.board.CompsTop);
  if (path.contains(kBottomCaption)) e.board.CheckedElemCount[16] = w.TreeCheck(e.board.CompsBot);
  w.DrawPCB();
  w.FocusTree();
}

std::optional<int> PickComponentColor(IDialogs& dialogs, int currentColor, QObject* owner) {
  const std::optional<int> chosen = dialogs.ChooseColor(currentColor, owner);
  if (!chosen || *chosen == currentColor) return std::nullopt;
  return chosen;
}

void ApplyComponentColor(const AttributeEditing& e, AttributeEditorWindow& w,
                         const QString& colorText) {
  if (!w.HasNode()) return;
  const QString type = NodeComponentType(w.NodeText()).value_or(QString());
  const Written written =
      WriteLive(e, QStringLiteral("ComponentColor"), colorText, CompsOfType(e.board, type));
  if (written.count == 0) {
    MsgExclamation(QStringLiteral("Цвет не изменен"));
    return;
  }
  SayMissed(QStringLiteral("Цвет не изменен"), written.missed);
  w.EnableSave();
  const int rowColor = colorText.isEmpty() ? kSystemWindowTextColor : colorText.toInt();
  ForEachOfType(e.board, type, Qt::CaseSensitive, [&](clsComponentPCB& c) {
    if (!written.Took(c)) return;
    c.Color = colorText;
    w.SetListRowColor(c.RefDes, rowColor);
  });
  w.DrawPCB();
  w.FocusTree();
}

void ApplyComponentOffset(const AttributeEditing& e, AttributeEditorWindow& w, EditorBox& box) {
  if (Refused(box) || !w.HasNode()) return;
  box.text = FormatNumberLocal(box.text, kBoxPattern);
  const QString V = NumberFromText(box.text);
  const double v = StrToDouble(V);
  const QString cell = v == 0 ? QStringLiteral("-") : V;
  const bool typeNode = w.NodeHasChildren();
  const QString type = NodeComponentType(w.NodeText()).value_or(QString());
  QStringList list;
  if (typeNode) {
    list = CompsOfType(e.board, type);
  } else {
    list = {w.NodeText()};
    w.SetListCell(w.NodeText(), CompCol::Offset, cell);
  }
  // Nothing written: the offset lasts in the board for the session, as the message says. Some
  // components written: those the design did not take keep theirs, as the design does.
  const Written written = WriteLive(e, QStringLiteral("ComponentOffset"), Dotted(V), list);
  if (written.count == 0)
    MsgExclamation(QStringLiteral("Cмещение не изменено в атрибуте компонента") + "\r\n" +
                   QStringLiteral("Cмещение будет действовать в течение текущей сессии."));
  SayMissed(QStringLiteral("Смещение не изменено"), written.missed);
  w.EnableSave();
  if (typeNode) {
    ForEachOfType(e.board, type, Qt::CaseInsensitive, [&](clsComponentPCB& c) {
      if (!written.Took(c)) return;
      c.Offset = v;
      w.SetListCell(c.RefDes, CompCol::Offset, cell);
    });
    if (!written.missed.isEmpty())
      if (const clsComponentPCB* shown = ShownComponent(e.board, w, type))
        box.text = PanelTextsOf(*shown).offset;
  } else if (clsComponentPCB* c = NodeComponent(e.board, w)) {
    c->Offset = v;
    w.SetListCell(c->RefDes, CompCol::Offset, cell);
  }
}

double OffsetPictureTop(const QString& nodeKey, const EditorBox& box, double hC, double hP,
                        double tP) {
  const double v = box.red ? 0 : StrToDouble(NumberFromText(box.text));
  if (nodeKey.contains(QStringLiteral("TOP"), Qt::CaseInsensitive))
    return v > 0 ? tP - hP - hC : v < 0 ? tP - hC + hP : tP - hC;
  if (nodeKey.contains(QStringLiteral("BOT"), Qt::CaseInsensitive))
    return v > 0 ? tP + 2 * hP : v < 0 ? tP : tP + hP;
  return 0;
}

void ApplyTypeAreaMass(const AttributeEditing& e, AttributeEditorWindow& w, int keyAscii,
                       EditorBox& box, AreaOrMass which) {
  if (keyAscii != 13) return;
  const bool area = which == AreaOrMass::Area;
  if (!NumberTextFitsBox(box.text)) return;
  if (box.red) {
    if (!IsZero(box.text)) return;
    box.text = QStringLiteral("0");
  }
  if (!w.HasNode()) return;
  box.text = FormatNumberLocal(box.text, kBoxPattern);
  const QString S = box.text;
  const std::optional<QString> type = NodeComponentType(w.NodeText());
  if (!type) return;
  const QString attribute =
      area ? QStringLiteral("ComponentArea") : QStringLiteral("ComponentMass");
  const QString notChanged =
      (area ? QStringLiteral("Площадь") : QStringLiteral("Масса")) + QStringLiteral(" не изменена");
  const Written written = WriteLive(e, attribute, S, CompsOfType(e.board, *type));
  // A value some component did not take: the box shows what the panel's component holds.
  const auto showHeld = [&] {
    if (const clsComponentPCB* shown = ShownComponent(e.board, w, *type))
      box.text = area ? PanelTextsOf(*shown).area : PanelTextsOf(*shown).mass;
  };
  if (written.count == 0) {
    MsgExclamation(notChanged);
    showHeld();
    return;
  }
  SayMissed(notChanged, written.missed);
  w.EnableSave();
  BoardStatisticsSink& stats = w.Statistics();
  if (!area) stats.SetStat(QStringLiteral("compsmass0"), QStringLiteral("0"));
  const double s = StrToDouble(S);
  double sum = 0;
  int withoutMass = 0;
  for (const ComponentArray* side : {&e.board.CompsTop, &e.board.CompsBot})
    for (const ComponentPtr& c : *side) {
      if (!c) continue;
      if (c->CompType == *type && written.Took(*c)) {
        (area ? c->Area : c->Mass) = s;
        w.SetListCell(c->RefDes, area ? CompCol::Area : CompCol::Mass,
                      Format(area && s == 0 ? c->AreaDef : s, "0.00"));
      }
      const double part = area ? (c->Area > 0 ? c->Area : c->AreaDef) : c->Mass;
      if (part > 0)
        sum += part;
      else if (!area)
        ++withoutMass;
    }
  // The total is shown also when it is zero.
  stats.SetStat(area ? QStringLiteral("compsarea") : QStringLiteral("compsmass"), Format(sum, "0"));
  if (!area) stats.SetStat(QStringLiteral("compsmass0"), QString::number(withoutMass));
  if (!written.missed.isEmpty()) showHeld();
}

void MarkModelTreeNode(ModelTreeNode& node, bool bold) {
  node.SetBold(bold);
  ModelTreeNode* parent = node.Parent();
  if (!parent) {
    for (ModelTreeNode* child : node.Children()) child->SetBold(bold);
    return;
  }
  parent->SetBold(bold);
  parent->SetForeColor(kBlack);
  bool anyBold = false, allBold = true;
  for (const ModelTreeNode* child : parent->Children()) {
    anyBold = anyBold || child->Bold();
    allBold = allBold && child->Bold();
  }
  parent->SetBold(anyBold);
  if (anyBold && !allBold) parent->SetForeColor(kSystemGrayText);
}

void UpdateComponentModelName(const AttributeEditing& e, AttributeEditorWindow& w,
                              ModelLibraryWindowSink* models, const QString& sModelName,
                              int Index) {
  if (!w.HasNode()) {
    MsgExclamation(QStringLiteral("Компонент не выбран"));
    return;
  }
  const bool typeNode = w.NodeHasChildren();
  QString type;
  QStringList list;
  if (typeNode) {
    const std::optional<QString> t = NodeComponentType(w.NodeText());
    if (!t) return;
    type = *t;
    list = CompsOfType(e.board, type);
  } else {
    type = NodeComponentType(w.NodeParentText()).value_or(QString());
    list = {w.NodeText()};
  }
  if (e.load.SourceIDF) return;
  const QString name = e.settings.AttributeNameModelName;
  Written written;
  if (e.load.SourceAD) {
    ADComponentSet records;
    if (typeNode)
      records = ADRecordsOfType(e.board, type);
    else if (const clsComponentPCB* c = NodeComponent(e.board, w))
      AddADRecord(records, *c);
    else
      records.refDes = list;
    written.count = ModifyADAttribute(name, sModelName, records, Index);
  } else {
    written = WriteLive(e, name, sModelName, list);
  }
  if (written.count == 0) {
    MsgExclamation(QStringLiteral("Не изменено 3D-имя ни одного из компонентов типа ") + type);
    return;
  }
  SayMissed(QStringLiteral("Не изменено 3D-имя"), written.missed);
  w.EnableSave();
  // A component node, and the component nodes of a type, are bold while they have a model.
  w.SetNodeBold(!sModelName.isEmpty(), written.missed);
  if (!typeNode) {
    if (clsComponentPCB* c = NodeComponent(e.board, w)) c->ModelName = sModelName;
  } else {
    ForEachOfType(e.board, type, Qt::CaseSensitive, [&](clsComponentPCB& c) {
      if (written.Took(c)) c.ModelName = sModelName;
    });
  }
  ModelTreeNode* selected = models ? models->SelectedNode() : nullptr;
  if (!e.settings.ModelFindBy[0]) {
    w.NodeClickAgain();
  } else if (!selected) {
    if (models) models->ClearFirstPreview();
  } else {
    models->ShowPreviews(sModelName);
    MarkModelTreeNode(*selected, !sModelName.isEmpty());
    const QString label = sModelName.isEmpty() ? QStringLiteral("(Не задано)") : sModelName;
    models->SetFoundModelLabel(label);
    w.SetFoundModelLabel(label);
    w.NodeClickAgain();
  }
}
