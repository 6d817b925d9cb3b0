#pragma once
// The record of one placed part of the board: a component, a component pad, a via pad or a key
// marker. A plain object: its public fields are read and written directly; a few members derive
// values from them.
//
// Units: millimetres and radians; board coordinates after the origin shift. Library coordinates
// have the placement reference point (Pad1X, Pad1Y) as their origin.
//
// Records are shared by the model arrays, the view and the exports, so they are held as
// std::shared_ptr (ComponentPtr). The five entity arrays (ContourLib, ContourPcb, AssyLAC,
// SilkLAC, KeyLAC) are copied on every set (moved where the caller gives its own) and read in
// place; the entities in them are shared. The library outline may also be one array shared by
// the placements of a library record, as it is never changed in place.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/entity.h"
#include "model/rare_text.h"

class clsComponentPCB;
template <class T>
class RecordBlock;
using ComponentPtr = std::shared_ptr<clsComponentPCB>;
using ComponentArray = std::vector<ComponentPtr>;

class clsComponentPCB {
 public:
  // ItemId from NextObjectID; Checked true; empty contours; everything else 0 or empty.
  clsComponentPCB();

  // Laid out by size, the numbers first, so that no field is padded.
  double RefDesA = 0;  // rotation of the designator text
  double RefDesFontSize = 0;
  double HeightTotal = 0;  // whole body height, including the part below the mounting surface
  double Area = 0;         // mm²
  double AreaDef = 0;      // mm², the reader's box area when Area is not given
  double Mass = 0;         // as the ECAD attribute holds it
  double Offset = 0;       // gap between board surface and body; negative sinks it
  double SignSide = 0;     // +1 top, -1 bottom, 0 not set
  // Corners of the placed outline; corner 1 is the library corner (min X, max Y), then clockwise.
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
  double Pad1X = 0, Pad1Y = 0;  // placement reference point: library origin, rotation centre
  double PadHoleDiam = 0;       // 0 = no hole
  double PadLenX0 = 0, PadLenY0 = 0;
  double Xc = 0, Yc = 0;
  double RotationAng = 0;                 // counter-clockwise
  double CylinderXc = 0, CylinderYc = 0;  // centre of a round body, library coordinates
  double LibrMinX0 = 0, LibrMinY0 = 0, LibrMaxX0 = 0, LibrMaxY0 = 0;
  // No library box by pads, no found model's name and no parent caption: nothing sets or reads
  // them (the box by pads is measured into LibrMinX0..LibrMaxY0, the found model's name is
  // FoundModelName(), the caption NodeParentText()), and a large board holds hundreds of
  // thousands of records.
  double Radius = 0;  // round body or pad; 0 = not round
  // Library extents carried onto the board; after a bottom mirror MinX0 > MaxX0.
  double MinX0 = 0, MinY0 = 0, MaxX0 = 0, MaxY0 = 0;
  // Displacement and rotation found in the MCAD assembly, to be written back.
  double MoveX = 0, MoveY = 0, Rotate = 0;
  QString RefDes;  // designator; for a pad or via the designator of its owner
  QString CompID;  // identifier in the source design; a pad carries its component's
  QString NetName;
  QString PinNumber;
  QString TreeNodeKey;
  ObjectId ItemId;
  int CompIndex = 0;  // index in CompsTop/CompsBot when the reader added it
  // A component's own texts: pads and vias, nearly all the records of a large board, leave them
  // empty, and an empty one takes four bytes.
  RareText RefDesFontName;
  RareText CompType;
  RareText GraphicName;
  RareText patternName;
  RareText Color;  // decimal text of a 32-bit colour value (white 16777215)
  RareText ModelName;
  RareText ModelID;
  RareText Naimenovanie;
  RareText PartNumber;
  RareText Value;
  RareText mFoundModelFileName;
  bool IsDeadHole = false;  // blind hole
  bool IsFreePad = false;
  bool IsCircle = false;
  bool IsSlot = false;
  bool IsOctagonal = false;
  bool Checked = true;  // taken into the export
  bool Selected = false;
  bool ExtrudeByLayer = false;
  bool ExtrudeByPiece = false;
  bool ModelDisplacement = false;

 private:
  // The kind and the source, each one of its values or none; beside the flags, so that they fill
  // their last word.
  enum class Kind : quint8 { None, Comp, CompPad, ViaPad, Key };
  enum class Source : quint8 { None, AD, EPCB, IDF, PCAD };
  Kind mKind = Kind::None;
  Source mSource = Source::None;

 public:
  void CenterOfComp(double& dXcen, double& dYcen) const;
  void BoundRect(double& dMinX, double& dMinY, double& dMaxX, double& dMaxY) const;
  // "  D = 0.8 мм"; empty when Radius <= 0.
  QString DiamStr() const;
  // Whether the designator takes a key marker: matches key & "#*" or "*#" & key & "#*"; an
  // empty key is passed over.
  bool WithKey(const QStringList& arrRefDesKeys) const;
  // The record as one entity: a ring for a round record, else a wide line.
  EntityPtr BoundRectAsEntity() const;
  // How the part stands on the board, seen from the top: a point (x, y) of its own frame (the
  // frame of its library box, pad 1 at the origin) lies at (Pad1X, Pad1Y) plus (mirrorX × x,
  // mirrorY × y) turned counter-clockwise by `turn` (radians). A top part is only turned by its
  // rotation. A bottom part is turned over as its source turns it: an Altium file and Expedition
  // mirror its Y (over about its X axis), P-CAD, IDF and the rest its X; Altium counts its
  // rotation as on the top, the others from below (the turn is the negative rotation).
  struct PartFrame {
    double mirrorX = 1, mirrorY = 1;
    double turn = 0;
  };
  PartFrame FrameOnBoard() const;
  // The key marker of a keyed component, in the corner of its library box on the side of pad 1,
  // placed in the frame the part stands in; also replaces this record's KeyLAC.
  ComponentPtr KeyPCB();
  double LibrCylinderXc() const;
  double LibrCylinderYc() const;
  double LenX0() const;
  double LenY0() const;
  double BoundRectArea() const;
  double Height() const { return mDrawings.Read().height; }
  void SetHeight(double newHeight) {
    if (mDrawings || newHeight != 0) mDrawings.Edit().height = newHeight;
  }
  double HeightDown() const;
  double HeightForExtrude() const;
  void SetRefDesX(double newRefDesX) {
    if (mDrawings || newRefDesX != 0) mDrawings.Edit().refDesX = newRefDesX;
  }
  double RefDesX() const;
  void SetRefDesY(double newRefDesY) {
    if (mDrawings || newRefDesY != 0) mDrawings.Edit().refDesY = newRefDesY;
  }
  double RefDesY() const;
  // Caption of the element-tree group: "Top компоненты", "Bottom КПК", ...; empty when unknown.
  QString NodeParentText() const;
  QString FoundModelFileName() const { return mFoundModelFileName; }
  void SetFoundModelFileName(const QString& newFoundModelFileName) {
    mFoundModelFileName = newFoundModelFileName;
  }
  // The found model file name up to its last "."; empty without a usable ".".
  QString FoundModelName() const;
  // A component marked as not mounted (height and total height 0.001).
  bool IsPrintedComponent() const;
  void SetIsPrintedComponent(bool newIsPrintedComponent);

  // Kind flags: at most one is set through the setters; setting one clears the others.
  bool IsComp() const { return mKind == Kind::Comp; }
  bool IsCompPad() const { return mKind == Kind::CompPad; }
  bool IsViaPad() const { return mKind == Kind::ViaPad; }
  bool IsKey() const { return mKind == Kind::Key; }
  void SetIsComp(bool v);
  void SetIsCompPad(bool v);
  void SetIsViaPad(bool v);
  void SetIsKey(bool v);
  // Source flags: which reader made the record; at most one is set.
  bool FromAD() const { return mSource == Source::AD; }
  bool FromEPCB() const { return mSource == Source::EPCB; }
  bool FromIDF() const { return mSource == Source::IDF; }
  bool FromPCAD() const { return mSource == Source::PCAD; }
  void SetFromAD(bool v);
  void SetFromEPCB(bool v);
  void SetFromIDF(bool v);
  void SetFromPCAD(bool v);

  // Library outline. Setting it computes the library extents, the centre and, for a component,
  // the placed corners, the text position and ContourPcb. Getting an empty one first
  // synthesises it from Radius or the library extents and stores it.
  void SetContourLib(const EntityArray& newContourLib);
  void SetContourLib(EntityArray&& newContourLib);
  // The same with an outline that other records share as it is (the placements of one library
  // record): it is never changed through this record. The placed entities come from `placed`
  // when it is given and has room for them all.
  void SetContourLib(std::shared_ptr<const EntityArray> newContourLib,
                     RecordBlock<clsEntity>* placed = nullptr);
  // How many entities ContourLib() holds, or would make if it is to be synthesised (without
  // making them: a load sizes the block of its placed outlines before it places any).
  std::size_t ContourLibCount() const;
  const EntityArray& ContourLib();
  void SetContourPcb(const EntityArray& newContourPcb) {
    if (mDrawings || !newContourPcb.empty()) mDrawings.Edit().contourPcb = newContourPcb;
  }
  const EntityArray& ContourPcb() const { return mDrawings.Read().contourPcb; }
  void SetAssyLAC(const EntityArray& newAssyLAC) {
    if (mDrawings || !newAssyLAC.empty()) mDrawings.Edit().assyLAC = newAssyLAC;
  }
  const EntityArray& AssyLAC() const { return mDrawings.Read().assyLAC; }
  void SetSilkLAC(const EntityArray& newSilkLAC) {
    if (mDrawings || !newSilkLAC.empty()) mDrawings.Edit().silkLAC = newSilkLAC;
  }
  const EntityArray& SilkLAC() const { return mDrawings.Read().silkLAC; }
  const EntityArray& KeyLAC() const { return mDrawings.Read().keyLAC; }
  // The simple board outline of a component pad (a circle or the four corner lines); empty for
  // anything else.
  EntityArray SimpleContourPcb(bool bArcsToLines = false) const;
  // Whether the placed corners form an axis-parallel rectangle; stores the sorted box in
  // MinX0..MaxY0 when they do.
  bool IsRect();

 private:
  // The outlines and drawings, and the body height and designator place. A large board's
  // records are nearly all pads and vias, which have none of them: they are kept apart, made
  // with the first one given, so that a record without them holds one pointer in place of five
  // empty arrays and three numbers (128 bytes a record). A copy of the record copies them as the
  // arrays were copied.
  struct Drawings {
    EntityArray contourPcb, assyLAC, silkLAC, keyLAC;
    std::shared_ptr<const EntityArray> contourLib;  // empty until set or synthesised
    double height = 0;
    double refDesX = 0, refDesY = 0;
  };
  class DrawingsHolder {
   public:
    DrawingsHolder() = default;
    DrawingsHolder(const DrawingsHolder& o)
        : p_(o.p_ ? std::make_unique<Drawings>(*o.p_) : nullptr) {}
    DrawingsHolder(DrawingsHolder&&) noexcept = default;
    DrawingsHolder& operator=(const DrawingsHolder& o) {
      if (this != &o) p_ = o.p_ ? std::make_unique<Drawings>(*o.p_) : nullptr;
      return *this;
    }
    DrawingsHolder& operator=(DrawingsHolder&&) noexcept = default;
    explicit operator bool() const { return p_ != nullptr; }
    const Drawings& Read() const { return p_ ? *p_ : None(); }
    Drawings& Edit() {
      if (!p_) p_ = std::make_unique<Drawings>();
      return *p_;
    }

   private:
    static const Drawings& None();
    std::unique_ptr<Drawings> p_;
  };
  DrawingsHolder mDrawings;
};
