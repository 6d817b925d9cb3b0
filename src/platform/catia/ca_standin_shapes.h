#pragma once
// The stand-in CATIA's arcs and circles of sketches and its pads and pockets (ca_standin.h).
//
// A pad or pocket is made with an empty profile and a first length; the link then sets its
// orientation, its profile (a sketch) and its limits. It is built by the next part update: its
// sketch must hold closed profiles only (every line and arc in a closed chain, ends meeting
// within CATIA's 0.001 mm) and an up-to-plane limit must name a plane of the part at another
// height than the sketch, else the update fails and the feature stays in error until it is
// deactivated. Seen from above, a feature covers its sketch's closed profiles (filled even-odd)
// from the sketch plane to its limits: the first limit along the orientation (regular: +Z), the
// second the other way.

#include <QString>

#include "platform/catia/ca_standin.h"

// Two sketch ends closer than this (mm) meet.
inline constexpr double kCaSketchTolerance = 0.001;

class CaCircle : public CaNode, public ICaCircle2D {
 public:
  using CaNode::CaNode;
  ICaPoint2D* StartPoint() override;
  ICaPoint2D* EndPoint() override;
  ProfileCurve Curve() const;
  double xc = 0, yc = 0, r = 0;
  double start = 0, end = 0;  // radians, counter-clockwise; unused when closed
  bool closed = false;
  CaPoint* startPoint = nullptr;  // nullptr for a whole circle
  CaPoint* endPoint = nullptr;
};

// The 2D factory of a sketch open for edition (its parent is the sketch); it draws into the
// sketch.
class CaSketchFactory : public CaNode, public ICaFactory2D {
 public:
  CaSketchFactory(CaApplication* app, CaSketch* s)
      : CaNode(app, s, QStringLiteral("Factory2D")), sketch(s) {}
  ICaPoint2D* CreatePoint(double x, double y) override { return sketch->CreatePoint(x, y); }
  ICaLine2D* CreateLine(double x1, double y1, double x2, double y2) override {
    return sketch->CreateLine(x1, y1, x2, y2);
  }
  ICaCircle2D* CreateClosedCircle(double xc, double yc, double r) override {
    return sketch->CreateClosedCircle(xc, yc, r);
  }
  ICaCircle2D* CreateCircle(double xc, double yc, double r, double start, double end) override {
    return sketch->CreateCircle(xc, yc, r, start, end);
  }
  CaSketch* sketch;
};

class CaLimit : public CaNode, public ICaLimit, public ICaLength {
 public:
  using CaNode::CaNode;
  int LimitMode() override;
  void SetLimitMode(int mode) override;
  ICaLength* Dimension() override;
  void SetLimitingElement(ICaReference* element) override;
  double Value() override { return length; }
  void SetValue(double v) override;
  int mode = CaLimitMode::Offset;
  double length = 0;
  QString element;  // display name of the limiting plane
};

class CaPrism : public CaNode, public ICaPrism {
 public:
  CaPrism(CaApplication* app, ICaObject* body, QString name, bool pad);
  void SetDirectionOrientation(int orientation) override;
  void SetProfileElement(ICaReference* profile) override;
  ICaLimit* FirstLimit() override;
  ICaLimit* SecondLimit() override;
  const bool pad;  // else a pocket
  int orientation = 0;
  QString profile;  // display name of the sketch; empty for none
  CaLimit* first;
  CaLimit* second;
  CaPart* part = nullptr;
  int order = 0;       // its place in the part's history
  bool built = false;  // the last update built it
  bool error = false;  // the last update could not build it
  bool active = true;  // a deactivated feature is left out of the part
};

// An object's colour and show state as fields of its record, and back.
void WriteLook(TextRecord& record, const CaNode* node);
void ReadLook(const TextRecord& record, CaNode* node);
// The sketch's arcs and circles, and the part's pads and pockets, as records of the document
// file and back (Read raises TextDocumentError on a bad record).
void WriteSketchCircles(TextDocument& text, const CaSketch* sketch);
void ReadSketchCircles(const TextRecord& record, CaSketch* sketch,
                       const QHash<QString, CaPoint*>& points);
void WritePrisms(TextDocument& text, const CaPart* part);
void ReadPrisms(const TextDocument& text, CaPart* part);
// Why the part cannot build the feature; empty when it can.
// A poll given may end the profile's search (see ::FindProfiles): the prism is then not built,
// and the answer says it was stopped (kPrismBuildStopped).
QString PrismBuildError(const CaPart* part, const CaPrism* prism, OperationPoll* poll = nullptr);
inline const QString kPrismBuildStopped = QStringLiteral("the update was stopped");

// The assembly holes of a root product: each from a sketch of the instance that holds it, of a
// depth, into a reference instance, with the instances it cuts.
class CaAssemblyHole : public CaNode, public ICaAssemblyHole, public ICaAffectedComponents {
 public:
  using CaNode::CaNode;
  void SetCutAffected(bool on) override;
  ICaAffectedComponents* AffectedComponents() override;
  int Count() override { return int(affected.size()); }
  void Add(ICaProduct* product) override;
  QString sketch;     // display name of the sketch
  QString component;  // the instance holding the sketch
  QString reference;  // the instance the hole starts in
  double depth = 0;
  bool cutAffected = false;
  QStringList affected;  // the instances it cuts, by name
};

class CaAssemblyFeatures : public CaNode, public ICaAssemblyFeatures {
 public:
  using CaNode::CaNode;
  ICaAssemblyHole* AddAssemblyHole(ICaObject* sketch, ICaProduct* sketchComponent, double depth,
                                   ICaProduct* referenceComponent) override;
  QVector<CaAssemblyHole*> holes;
};

// The product's assembly features, made when first asked for.
CaAssemblyFeatures* AssemblyFeatures(CaProduct* product);
void WriteAssemblyHoles(TextDocument& text, const CaProduct* product);
void ReadAssemblyHoles(const TextDocument& text, CaProduct* product);
