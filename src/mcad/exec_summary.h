#pragma once
// The export dialog's summary: what the export will do with the current choices, in the words
// the summary box txtExec shows (and repeats as its tooltip). The form reads its controls into
// these records; the phrases are built here. Line breaks are "\n"; every "&" of the controls'
// captions is removed from the finished text.

#include <QString>
#include <array>

#include "shell/element_layers.h"

// A caption taken as a phrase: its line breaks become blanks.
QString CaptionPhrase(const QString& caption);

// The components of both sides: chkPlaceOn(0) and (1) checked, the pad thicknesses as the
// thickness buttons cmdThick(1) and (2) show them (µm), and per side whether its row is on, the
// row's caption ("TComp") and its count label ("12/14").
struct ComponentsSummaryInput {
  bool placeOnBase = false;
  bool placeOnPads = false;
  QString padThickTop, padThickBot;
  bool topOn = false, botOn = false;
  QString topCaption, botCaption;
  QString topCount, botCount;
};
// "TComp 12 шт. без смещ." and the bottom side's phrase joined by " + "; empty when neither
// side is on.
QString ComponentsSummaryText(const ComponentsSummaryInput& in);
// The checked count of a count label: the text before its "/" (the whole text when "/" is
// missing or first).
QString CountBeforeSlash(const QString& caption);

// The growing actions 0, 1, 2 (or none chosen, -1).
struct GrowingSummaryInput {
  int action = -1;
  QString actionCaption;  // the chosen option's caption; no head when empty
  std::array<bool, kElementCount> rowOn{};
  // The row's check-box caption, or its name label's caption when the box has none.
  std::array<QString, kElementCount> rowCaption{};
  QString plateThickCaption;  // cmdThick(0): "1,500 мм"
  QString componentsPhrase;
  bool attr3DOn = false;
  QString attr3DText;  // cb3DAttr: "БПО и Value"
};
QString GrowingSummary(const GrowingSummaryInput& in);

// Actions 3 and 4: the action's caption as a phrase, a line break and the components phrase
// ("?" when empty).
QString AssemblySummary(const QString& actionCaption, const QString& componentsPhrase);

// Action 5: notes on the selected drawing view.
struct DrawViewSummaryInput {
  bool fromLayer = false;   // chkAttrFromLayer checked
  bool refDesDel = false;   // chkRefDesDel checked
  QString actionCaption;    // optAct(5)
  QString side;             // cb2DAttrFromLayer: "Top" or "Bottom"
  QString fontSize;         // cboAttrFontSize
  int count = 0;            // checked components of the side
  QString refDesList;       // their designators grouped ("C1-C3,R5")
  bool inSideView = false;  // chk2DAttrInSideView checked
  QString refDesDelCaption;
};
QString DrawViewSummary(const DrawViewSummaryInput& in);
// The element tree's group of the side's components: "Top компоненты", "Bottom компоненты".
QString ComponentsGroupKey(const QString& side);

// Action 6: the mounting views.
struct MountingViewsSummaryInput {
  bool createOn = false;   // chkCreateMV on
  bool replaceOn = false;  // chkReplaceMV on
  QString createCaption, replaceCaption;
  bool onActiveSheet = false;
  QString activeSheetCaption, addedSheetCaption;
  bool onlyMissing = false;  // chkOnlyMissingViews checked
  QString onlyMissingCaption;
  bool replaceAll = false, replaceSel = false;
  QString replaceAllCaption, replaceSelCaption;
};
// Inserting with neither sheet chosen names the added sheet, where the export then puts the
// views; replacing with neither "all" nor "selected" replaces nothing and reads "?".
QString MountingViewsSummary(const MountingViewsSummaryInput& in);
