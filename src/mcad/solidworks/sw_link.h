#pragma once
// The SolidWorks link: builds the board, component bodies, assemblies and drawings in SolidWorks
// and compares and moves assembly components. The entry routine creates one object at every run.

class cls_SW {
 public:
  // Creating the link does nothing else: it connects to SolidWorks only when a job asks for it.
  cls_SW();
};
