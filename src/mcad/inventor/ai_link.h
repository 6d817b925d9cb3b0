#pragma once
// The Autodesk Inventor link: builds the board, component bodies, assemblies and drawings in
// Autodesk Inventor and compares and moves assembly components. The entry routine creates one
// object at every run.

class cls_AI {
 public:
  // Creating the link does nothing else: it connects to Autodesk Inventor only when a job asks for
  // it.
  cls_AI();
};
