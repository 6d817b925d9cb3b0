#pragma once
// The marking tools of the menu "Дерево PCB" that work on lists of reference designators: check
// marks set or cleared from the clipboard's list, components made not mounted, the marks of the
// components whose 3D model was found, and the grouped list of the checked components of a side.

#include <QString>

class ElementTree;

// Marks the listed components with `check` and every other one with the opposite; with
// `notMounted` the listed ones become printed (not mounted) components, unchecked and grey.
// Reports the designators without a component and closes with the count of matches.
void CheckFromClipboard(ElementTree& tree, bool check, bool notMounted);

// Checks exactly the components whose 3D model file was found (their nodes are bold) and shows
// the counts per side. The component rows, the element counters and the checked count follow.
void CheckComponentsWithModels(ElementTree& tree);

// The checked component nodes whose key contains sLayerKey ("Top компоненты" or
// "Bottom компоненты"): their count, and in sStrRefDes their designators in natural order,
// grouped with "-".
int CheckedComponentsCount(const ElementTree& tree, const QString& sLayerKey, QString& sStrRefDes);
