#pragma once
// The CATIA link: builds the board, component bodies, assemblies and drawings in CATIA and
// compares and moves assembly components. The entry routine creates one object at every run.

class cls_CA {
 public:
  // Creating the link does nothing else: it connects to CATIA only when a job asks for it.
  cls_CA();
};
