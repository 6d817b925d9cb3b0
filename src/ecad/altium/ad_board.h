#pragma once
// The board substrate of an Altium file: the outline and cut-outs, from the Board record's vertex
// lists or from the tracks, arcs and shape regions of a layer named in the load dialog, shifted
// so that the outline's lower-left corner is the origin. Also the converters of Track, Arc and
// Region records into entities, which the component and pour builders use as well.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "model/entity.h"

template <class T>
class RecordBlock;

struct ADRead;
struct BoardModel;

// One vertex of an outline list: KIND 0 a straight vertex at (VX, VY), KIND 1 an arc around
// (CX, CY) of radius R from SA to EA. Millimetres in file coordinates, radians.
struct BoardVertex {
  double Kind = 0;
  double VX = 0, VY = 0;
  double CX = 0, CY = 0;
  double SA = 0, EA = 0;
  double R = 0;
};
using BoardVertices = std::vector<BoardVertex>;

// Which lines after the first the outline may be read from: the board cut-out regions, or with
// an outline layer the lines that name it. The file is looked through in its bytes; only the
// lines that may hold the outline are decoded and kept for ReadBoard.
class ADOutlineLines {
 public:
  explicit ADOutlineLines(const QString& outlineLayer);
  // Whether a line of plain ASCII naming the given record kinds (ADRecordKinds) may be one. A
  // line beyond ASCII always may: its characters decide.
  bool MayHold(QByteArrayView asciiLine, unsigned kinds) const;

 private:
  bool layered_ = false;
  bool everyLine_ = false;  // a layer name beyond ASCII: every line is looked at as text
  QByteArray key_;          // "layer=<name>" in lower case
};

// Builds the read's BoardLAC and board extents from the first line of the file at the path and
// the lines that may hold the outline (ADOutlineLines, in file order), from the Board record or
// from the read's outline layer. False for a refused header, an outline without entities, a
// vertex list cut short, or a layer outline that cannot be chained into closed contours.
bool ReadBoard(ADRead& read, const QString& path, const QString& header,
               const QStringList& outlineLines);

// Appends the outline vertex list of one record. False (after reporting it) when a vertex is cut
// short by the end of the record; the vertices read before stay.
bool ReadBrdContour(const QString& line, BoardVertices& vertices, int& count);

// Appends the vertex list of every board cut-out region among the lines. False when one of them
// was cut short.
bool GetBoardCutout(const QStringList& lines, BoardVertices& vertices, int& count);

// Appends the lines and arcs of the vertex table, contour by contour.
void ArrBrdToBrdLAC(EntityArray& boardLAC, const BoardVertices& vertices);

// One Track record as a line (side 0, width 0, contour 0).
void ADTrackToEntity(EntityArray& entities, const QString& line);
// One Arc record as an arc of the outline (side 0, width 0, contour 0).
void ADArcToEntity(EntityArray& boardLAC, const QString& line);
// The lines and arcs of a Region or ComponentBody record, shifted to the board's origin: the main
// contour is contour 0 and each hole the next. Returns the record's net identifier and its
// outline width (unchanged when the record gives none).
void ADRegionToEntities(const BoardModel& board, EntityArray& entities, const QString& line,
                        double side, double& width, QString& netId);
// The same for a line given as its UTF-8 bytes; a line of plain ASCII is read without decoding.
void ADRegionBytesToEntities(const BoardModel& board, EntityArray& entities, QByteArrayView line,
                             double side, double& width, QString& netId);

// The lines and arcs of Region or ComponentBody records read once, to be made into entities when
// they are wanted: a shape takes a fraction of the room of its record's text. Read without a
// width of their own before their TRACKWIDTH, as the component bodies are.
class ADRegionShapes {
 public:
  bool isEmpty() const { return ends_.empty(); }
  // Reads one record (its UTF-8 bytes, as ADRegionBytesToEntities reads it); returns its shape's
  // number. `netId`, when given, receives the record's net identifier.
  int Add(const BoardModel& board, QByteArrayView line, QString* netId = nullptr);
  // The number of lines and arcs of a shape: at most that many entities come of it.
  std::size_t Pieces(int shape) const;
  // Appends the shape's entities on `side` exactly as ADRegionBytesToEntities would have, made in
  // the block while it has room when one is given.
  void AddTo(int shape, EntityArray& entities, double side,
             RecordBlock<clsEntity>* block = nullptr) const;

  // Where the region reader puts what it reads.
  void Line(double xs, double ys, double xe, double ye, double side, double width, int contour);
  void Arc(double xc, double yc, double r, double sa, double ea, double side, double width,
           int contour);

 private:
  struct Piece {
    double v[5];  // a line's ends, or an arc's centre, radius and angles
    double width;
    int contour;
    bool arc;
  };
  std::vector<Piece> pieces_;
  std::vector<int> ends_;  // where each shape's pieces end
};
