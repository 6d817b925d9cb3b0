#pragma once
// Names the MCAD links give to what they make from the board, so that a later export or a
// read-back recognises them: bodies of pads and components, numbered groups, occurrences of
// components in the board assembly, the models the program builds itself and the progress
// captions. The part names of the element layers are ElementPartName (shell/model_names.h).

#include <QString>

#include "model/component_pcb.h"
#include "shell/sinks.h"

struct SettingsMirror;

// The body of one pad or component inside an element part: the group caption ("Top КПК"), for a
// component pad " ", the designator, ":" and the pin (a free pad's "КПК" becoming "КП"), then
// " id " and the item identifier. The net does not enter the name.
QString PadBodyName(bool isCompPad, bool isViaPad, const QString& caption, const QString& refDes,
                    const QString& pinNumber, const QString& netName, const QString& itemId);

// The running-numbered name of the next body ("T_Comp 3") or group of extraCount + 1 bodies
// ("T_Comp 4...8"). The counter restarts when the group key differs from the last one.
QString NumberedName(const QString& name, const QString& groupKey, QString& lastKey, int& counter,
                     int extraCount);

// "Top основание" for an odd element index, "Bottom основание" for an even one.
QString SideBaseName(int elementIndex);

// The name of a component occurrence in the board assembly by the setting OccurenceName, with
// " [designator]" when RefDesToOccuName is on; "" leaves the name the MCAD system gave.
QString ModelDisplayName(const SettingsMirror& settings, const QString& refDes,
                         const QString& layerWord, const QString& compType,
                         const QString& graphicName, const QString& mcadPartNumber,
                         const QString& ecadPartNumber, const QString& documentName);

// The description of a model the program creates: the type, " (", the graphic name and ")"
// (the type alone without a graphic name). The outputs receive the component's part number,
// document name and model identifier.
QString ModelDescription(const clsComponentPCB& comp, QString& partNumber, QString& documentName,
                         QString& modelId);

// Shows "<name> сохранение..." in the label and turns the description into the model's file
// name "TOLMEN_" + the name made safe for file names; gives the part number and the user
// attribute value to store (by ModelPartNumber and ModelUserAttrValue: "1" the part number, "2"
// the document name, "3" the model identifier, otherwise "").
void SaveStatusText(const SettingsMirror& settings, QString& name, QString& partNumberToStore,
                    const QString& partNumber, const QString& documentName, StatusLabel* label,
                    QString& userAttrToStore, const QString& modelId);

// The progress caption of one component, component pad or via pad: the prefix, two blanks, the
// designator (and ":" pin for a pad) or " id " and the identifier, then "...".
QString ComponentCaption(const clsComponentPCB& comp, const QString& prefix);

// The name is the loaded board document itself ("*.pcb" or "*.pcbdoc", equal to the design
// file's name ecadFileName without regard to case).
bool IsBoardDocName(const QString& name, const QString& ecadFileName);

// The name can be a component occurrence: not the board document, and an upper-case Latin
// letter directly followed by a digit somewhere in it.
bool IsComponentOccurrenceName(const QString& name, const QString& ecadFileName);
