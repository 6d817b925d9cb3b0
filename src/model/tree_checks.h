#pragma once
// The copies between the element tree's check marks and the model: the model objects' Checked
// flags, the checked-hole tables and the per-layer counts that the exports read come from the
// tree (Get...), and a rebuilt tree gets its marks back from the model (Set...).
//
// The tree is reached through CheckMarkTree, which the main window's tree implements; a node is
// found by its key through the tree's one key-to-node index.

#include <QString>
#include <vector>

#include "model/board_model.h"

// A node of the element tree as the copies see it: the tree's node type derives from it, and the
// model only hands it back to the tree.
class CheckNode {
 protected:
  ~CheckNode() = default;
};

class CheckMarkTree {
 public:
  virtual ~CheckMarkTree() = default;
  // The node of that key, or none.
  virtual CheckNode* FindNode(const QString& key) const = 0;
  virtual bool IsChecked(const CheckNode* node) const = 0;
  // Sets the mark from code: no event, no propagation.
  virtual void SetChecked(CheckNode* node, bool checked) = 0;
  // Whether the node stands for a printed component (its own or, for a type node, its first).
  virtual bool IsPrintedComponentNode(const CheckNode* node) const = 0;
  // Grey text for a printed component, plain text otherwise.
  virtual void PaintNode(CheckNode* node, bool grey) = 0;
  // Brings the ancestors of every given node in line with their children: a parent is checked
  // exactly when one of its children is.
  virtual void CheckNodeParents(const std::vector<CheckNode*>& nodes) = 0;
  // The check box of the component's own list row; nothing when the component has no row of its
  // own (a second component of one designator).
  virtual void SetComponentRowChecked(const clsComponentPCB& component, bool checked) = 0;
};

// Copies each object's node mark into its Checked flag and counts the checked ones; a printed
// component's node is unchecked and greyed first, every other node painted plain. With the list
// the component rows follow. Objects without a node are passed over.
int GetTreeCheck(const EntityArray& objects, CheckMarkTree& tree);
int GetTreeCheck(const ComponentArray& objects, CheckMarkTree& tree, bool bWithList);
// The same for polygons and their contour entities; both are counted.
int GetPolyCheck(const PolygonArray& polygons, CheckMarkTree& tree);
// Makes the checked table anew from the rows whose node (group key, a blank, field 0) is
// checked, with that key as field 13; returns the number of rows. No row checked: an empty table.
int GetHolesCheck(HoleTable& checked, const HoleTable& holes, const QString& groupKey,
                  CheckMarkTree& tree);

// Gives every object's node the object's Checked flag and brings the ancestors in line. Empty
// places and objects without a node are passed over.
void SetTreeCheck(const EntityArray& objects, CheckMarkTree& tree);
void SetTreeCheck(const ComponentArray& objects, CheckMarkTree& tree);
void SetPolyCheck(const PolygonArray& polygons, CheckMarkTree& tree);
// Checks the node of every row of a checked-hole table.
void SetHolesTreeCheck(const HoleTable& checked, CheckMarkTree& tree);

// Recounts CheckedElemCount of every layer whose group caption is in the node path, or of all
// twenty for "PCB"; the recount writes the model flags and checked-hole tables on the way.
void CountCheckedElements(const QString& path, CheckMarkTree& tree, BoardModel& board);
