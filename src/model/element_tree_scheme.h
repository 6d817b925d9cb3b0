#pragma once
// How the board model is shown in the main window's element tree and lists: the twenty element
// groups with their captions, keys and pictures, the icon of a designator or pad, and the texts
// of the nodes and list rows. The tree, the drawing's highlight, the model library's component
// tree and the exports all find nodes by these rules.

#include <QString>
#include <QStringList>
#include <array>

#include "model/board_model.h"

// One element layer as a tree group.
struct ElementGroup {
  int layer;        // element layer index 0..19
  QString caption;  // group node text and selector item text; part of every object node key
  QString groupKey;
  QString keyPrefix;  // start of the keys of the group's sub-group nodes
  QString image;
};

// The groups in tree order (element layer order).
const std::array<ElementGroup, 20>& ElementGroups();

// The designator classes with a picture of their own; the order decides between two that match.
const QStringList& ComponentIconKeys();

// Picture key of a designator's class: the first class k for which the designator is k followed
// by a digit, or holds a digit, k and a digit (a part of sub-assembly A1); "Empty" when none.
QString IconByRefDes(const QString& refDes);

// Picture key of a pad node: "VPad" or "CPad", "Circ" or "Rect", "H" when Y is the shorter side
// or "V" when it is the longer one (sizes compared in single precision), "Hole" with a hole.
QString PadIconKey(const QString& lenX, const QString& lenY, bool isCircle, bool isViaPad,
                   bool hasHole);

// Leading text of an entity node: the number right-aligned in four characters and a blank. Sets
// the picture key to the arc, line or circle picture (the outline-circle picture, when given,
// for a circle of a cut-out); an entity of another kind gets an empty text and the key stays.
QString EntityNodeText(const clsEntity& entity, int number, QString& imageKey,
                       const QString& arcImage, const QString& lineImage,
                       const QString& circleImage, const QString& outlineCircleImage = QString());

// EntityNodeText followed by the entity's LenghtStr, made as one text; empty (and the key
// unchanged) for an entity of another kind.
QString EntityNodeTextWithLength(const clsEntity& entity, int number, QString& imageKey,
                                 const QString& arcImage, const QString& lineImage,
                                 const QString& circleImage,
                                 const QString& outlineCircleImage = QString());

// The picture key EntityNodeText sets; false for an entity of another kind (the key stays).
bool EntityNodeImage(const clsEntity& entity, QString& imageKey, const QString& arcImage,
                     const QString& lineImage, const QString& circleImage,
                     const QString& outlineCircleImage = QString());
// The text EntityNodeTextWithLength makes, from the number and the entity's LenghtDbl: a node
// may keep these two and make its text when it is first shown.
void AppendEntityNodeText(QString& out, int number, double length);

// Node text of a text entity: line breaks and runs of blanks made one blank, trimmed, quoted.
QString QuotedText(const QString& text);

// Text of a pad node: the label right-aligned in five characters, three blanks, the size (the
// diameter text of a round pad, else "X x Y" with three decimals).
QString PadNodeText(const QString& label, const clsComponentPCB& pad);

// Text of a hole node: diameter, "  x:" X and "  y:" Y, each with three decimals.
QString HoleNodeText(const HoleRow& row);

// Text of a board cut-out contour node: "Вырез" and its number (two blanks below 10).
QString CutoutContourText(int loopNumber);

// Caption of a filled group: the caption, two blanks and the count in brackets.
QString GroupCaptionWithCount(const QString& caption, int count);

// Height of a component as the list and the type nodes show it: three decimals, padded with one
// blank to six characters or two to six from four, then "/" and the total height when that is
// greater.
QString ComponentHeightText(const clsComponentPCB& component);
// A component-type node: the height text of its latest component, three blanks, the type.
QString ComponentTypeNodeText(const clsComponentPCB& component);

// The cells of a component's list row from the column CompCol::Side on, one for each column of
// component_list_columns.h.
QStringList ComponentListCells(const clsComponentPCB& component, const QString& sideWord,
                               const QString& modelFileName);

// The row colour of a component: its own colour when it is a number, else the colour of its
// height in the active scheme. 32-bit value, red in the low byte.
qint32 ComponentRowColor(const clsComponentPCB& component);

// Whether a node reached by its key and tag stands for a printed (not mounted) component: the
// key names a component group and the tag is the index of such a component in that side's array.
bool IsPrintedComponentRef(const QString& key, const QString& tag, const BoardModel& board);
