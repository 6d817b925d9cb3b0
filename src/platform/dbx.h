#pragma once
// The DBX client library of a running P-CAD PCB: its operations and the records it exchanges,
// byte by byte as the library sees them. Lengths are 32-bit Longs of 1/100000 mm, angles tenths
// of a degree; every operation returns a status, 0 for success. The record classes below are
// shared by the link and by the stand-in server that answers the calls on this platform.

#include <QByteArray>
#include <QString>

// DBX versions: P-CAD 2001 and 2002 speak 16000, P-CAD 2004 and 2006 18000.
inline constexpr qint32 kDbxVersion16 = 16000;
inline constexpr qint32 kDbxVersion18 = 18000;

// Status codes the link and the stand-in name.
namespace DbxCode {
constexpr qint32 Ok = 0;
constexpr qint32 ConnectionError = 32001;
constexpr qint32 VersionIncompatible = 32006;
constexpr qint32 MoveError = 32011;
constexpr qint32 InvalidConvHandle = 32101;
constexpr qint32 AlreadyConnected = 32104;
constexpr qint32 NoConnection = 32105;
constexpr qint32 IllegalOperation = 32121;
constexpr qint32 BadInput = 32122;
constexpr qint32 InvalidItemId = 32124;
constexpr qint32 ItemNotFound = 32141;
constexpr qint32 GetFirstNotCalled = 32145;
constexpr qint32 GetCompNotCalled = 32146;
// The "No More ..." answers of a first/next walk after its last element run from layers to
// components.
constexpr qint32 NoMoreLayers = 32161;
constexpr qint32 NoMoreItems = 32163;
constexpr qint32 NoMoreComponents = 32168;
constexpr qint32 InvalidRefdes = 32181;
constexpr qint32 InvalidAttributeName = 32201;
constexpr qint32 DuplicateAttribute = 32205;
constexpr qint32 ComponentNotFound = 32215;
constexpr qint32 NetNotFound = 32217;
constexpr qint32 PointNotFound = 32226;
constexpr qint32 ItemOutsideWorkspace = 32232;
constexpr qint32 UnableToOpenFile = 32239;
}  // namespace DbxCode

// The text before the first NUL character (all of it when there is none), blanks trimmed at both
// ends.
QString TrimAtNull(const QString& text);

// A fixed-size record. Numbers are little-endian signed Longs. Text fields are single-byte
// (Windows-1251): written left-aligned and padded with blanks (longer text is cut), read up to
// the first NUL and trimmed of blanks at both ends. Bytes no accessor names are carried as they
// are.
class DbxRecord {
 public:
  explicit DbxRecord(int size) : bytes_(size, '\0') {}
  int Size() const { return static_cast<int>(bytes_.size()); }
  QByteArray& Bytes() { return bytes_; }
  const QByteArray& Bytes() const { return bytes_; }

  qint32 Long(int offset) const;
  void SetLong(int offset, qint32 value);
  // The field's text before its first NUL, blanks trimmed at both ends.
  QString Text(int offset, int length) const;
  // Left-aligned, padded with blanks to the field length, cut when longer.
  void SetText(int offset, int length, const QString& text);
  // As a C library fills a field: at most length - 1 bytes, then NULs.
  void SetCText(int offset, int length, const QString& text);
  // Copies length bytes from another record.
  void CopyFrom(int offset, const DbxRecord& other, int otherOffset, int length);

 private:
  QByteArray bytes_;
};

// The conversation context, filled by TOpenDesign.
class DbxConversation : public DbxRecord {
 public:
  DbxConversation() : DbxRecord(16) {}
  qint32 Id() const { return Long(0); }
  void SetId(qint32 id) { SetLong(0, id); }
};

class DbxDesignInfoRecord : public DbxRecord {
 public:
  static constexpr int kSize = 856, kPath = 0, kPathLength = 100, kModified = 848;
  DbxDesignInfoRecord() : DbxRecord(kSize) {}
  QString Path() const { return Text(kPath, kPathLength); }
  bool Modified() const { return Long(kModified) != 0; }
};

// Design and component attributes.
class DbxAttributeRecord : public DbxRecord {
 public:
  static constexpr int kSize = 1212, kName = 4, kNameLength = 100, kValue = 104, kValueLength = 256,
                       kTextStyleId = 1144, kX1 = 1160, kY1 = 1164, kX2 = 1168, kY2 = 1172,
                       kRotation = 1176, kReserved = 1204;
  DbxAttributeRecord() : DbxRecord(kSize) {}
  QString Name() const { return Text(kName, kNameLength); }
  void SetName(const QString& name) { SetText(kName, kNameLength, name); }
  QString Value() const { return Text(kValue, kValueLength); }
  void SetValue(const QString& value) { SetText(kValue, kValueLength, value); }
};

class DbxComponentRecord : public DbxRecord {
 public:
  static constexpr int kSize = 932, kRefDes = 4, kCompType = 104, kPatternName = 304, kRefX = 660,
                       kRefY = 664, kX1 = 668, kY1 = 672, kX2 = 676, kY2 = 680, kRotation = 684,
                       kFlip = 704, kHighlighted = 708, kFixed = 720, kGraphicName = 728,
                       kNameLength = 100;
  DbxComponentRecord() : DbxRecord(kSize) {}
  QString RefDes() const { return Text(kRefDes, kNameLength); }
};

class DbxPadRecord : public DbxRecord {
 public:
  static constexpr int kSize = 484, kStyleId = 104, kX = 108, kY = 112, kFlip = 120,
                       kRotation = 124, kPadNumber = 264;
  DbxPadRecord() : DbxRecord(kSize) {}
};

class DbxPadViaStyleRecord : public DbxRecord {
 public:
  static constexpr int kSize = 136, kKind = 4, kName = 8, kNameLength = 100, kHoleDiameter = 108;
  // Style kinds the link looks for.
  static constexpr qint32 kMountingHolePad = 24, kVia = 25;
  DbxPadViaStyleRecord() : DbxRecord(kSize) {}
};

// Numbers only: passed without text conversion.
class DbxShapeRecord : public DbxRecord {
 public:
  static constexpr int kSize = 44, kKind = 12, kHoleDiameter = 16, kWidth = 20, kHeight = 24;
  static constexpr qint32 kEllipse = 0, kNoPad = 12;
  DbxShapeRecord() : DbxRecord(kSize) {}
};

class DbxPointRecord : public DbxRecord {
 public:
  static constexpr int kSize = 320, kX = 4, kY = 8;
  DbxPointRecord() : DbxRecord(kSize) {}
};

class DbxNetRecord : public DbxRecord {
 public:
  static constexpr int kSize = 116, kName = 4, kNameLength = 100;
  DbxNetRecord() : DbxRecord(kSize) {}
  QString Name() const { return Text(kName, kNameLength); }
};

class DbxTextStyleRecord : public DbxRecord {
 public:
  static constexpr int kSize = 224, kHeight = 108, kFontName = 112, kFontNameLength = 100,
                       kTrueTypeHeight = 212, kTrueType = 216;
  DbxTextStyleRecord() : DbxRecord(kSize) {}
};

// Item kinds and layer ids.
namespace DbxItem {
constexpr qint32 Pad = 3, Via = 4, Line = 5, Arc = 7, Polygon = 8, Pour = 11, Text = 13,
                 Cutout = 29;
}
namespace DbxLayer {
constexpr qint32 FreePadsAndVias = 0, TopCopper = 1, BottomCopper = 2, BoardOutline = 3,
                 TopMask = 4, BottomMask = 5, TopSilk = 6, BottomSilk = 7;
}

// One item of a layer or of a component's pattern. One sub-record per kind, one after another;
// the 18000 layout has a block of 400 bytes more at offset 5704, so every sub-record from there
// on lies 400 bytes further.
class DbxItemRecord : public DbxRecord {
 public:
  enum class Sub { Kind, Arc, Line, Pad, Polygon, Pour, Text, Via };
  static constexpr int kSize16 = 10060, kSize18 = 10460, kInsertAt = 5704, kInserted = 400;
  // Field offsets inside the sub-records.
  static constexpr int kArcWidth = 4, kArcRadius = 8, kArcCenterX = 12, kArcCenterY = 16,
                       kArcStartAngle = 20, kArcEndAngle = 24, kArcNetId = 44;
  static constexpr int kLineWidth = 8, kLineStartX = 12, kLineStartY = 16, kLineEndX = 20,
                       kLineEndY = 24, kLineNetId = 44;
  // Extent rectangle and layer of lines and arcs of a pattern.
  static constexpr int kExtX1 = 28, kExtY1 = 32, kExtX2 = 36, kExtY2 = 40, kExtLayer = 48;
  static constexpr int kPolyItemId = 0, kPolyPointCount = 8, kPolyNetId = 28, kPolyLayer = 32;
  static constexpr int kPourItemId = 0, kPourWidth = 8, kPourPointCount = 20, kPourNetId = 40;
  static constexpr int kTextStyleId = 4, kTextText = 8, kTextLength = 256, kTextJustification = 268,
                       kTextX = 272, kTextY = 276, kTextRotation = 296, kTextMirrored = 300;
  static constexpr int kViaNetId = 4, kViaX = 8, kViaY = 12, kViaRotation = 16, kViaStyleId = 20;

  // The layout of a DBX version; any version other than 16000 gets the 18000 layout.
  explicit DbxItemRecord(qint32 version)
      : DbxRecord(version == kDbxVersion16 ? kSize16 : kSize18),
        version_(version == kDbxVersion16 ? kDbxVersion16 : kDbxVersion18) {}
  qint32 Version() const { return version_; }
  static int SubOffset(Sub sub, qint32 version);
  int Offset(Sub sub, int field) const { return SubOffset(sub, version_) + field; }
  qint32 Kind() const { return Long(0); }
  qint32 Get(Sub sub, int field) const { return Long(Offset(sub, field)); }
  void Put(Sub sub, int field, qint32 value) { SetLong(Offset(sub, field), value); }

 private:
  qint32 version_;
};

// The operations of the library. The first argument is the conversation context; records go by
// reference and keep what the last call put into them. A first/next walk fills the record with
// each element in turn and returns non-zero after the last. Moves, rotations and attribute writes
// act on the component of the record filled by the call before.
class IDbx {
 public:
  virtual ~IDbx() = default;
  virtual qint32 TOpenDesign(qint32 flags, qint32 version, const QString& program,
                             DbxConversation& conv) = 0;
  virtual qint32 TCloseDesign(DbxConversation& conv, qint32 flags) = 0;
  virtual qint32 TGetDesignInfo(DbxConversation& conv, DbxDesignInfoRecord& info) = 0;
  virtual qint32 TSaveDesign(DbxConversation& conv) = 0;
  virtual qint32 TGetFirstDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) = 0;
  virtual qint32 TGetNextDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) = 0;
  virtual qint32 TAddDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) = 0;
  virtual qint32 TModifyDesignAttribute(DbxConversation& conv, DbxAttributeRecord& a) = 0;
  virtual qint32 TGetFirstLayerItem(DbxConversation& conv, qint32 layerId, DbxItemRecord& item) = 0;
  virtual qint32 TGetNextLayerItem(DbxConversation& conv, DbxItemRecord& item) = 0;
  virtual qint32 TGetFirstPolyPoint(DbxConversation& conv, qint32 itemId,
                                    DbxPointRecord& point) = 0;
  virtual qint32 TGetNextPolyPoint(DbxConversation& conv, DbxPointRecord& point) = 0;
  virtual qint32 TGetNetById(DbxConversation& conv, qint32 netId, DbxNetRecord& net) = 0;
  virtual qint32 TGetTextStyle(DbxConversation& conv, qint32 styleId,
                               DbxTextStyleRecord& style) = 0;
  virtual qint32 TGetPadStyle(DbxConversation& conv, qint32 styleId,
                              DbxPadViaStyleRecord& style) = 0;
  virtual qint32 TGetViaStyle(DbxConversation& conv, qint32 styleId,
                              DbxPadViaStyleRecord& style) = 0;
  virtual qint32 TGetPadShapeByLayer(DbxConversation& conv, qint32 styleId, qint32 layerId,
                                     DbxShapeRecord& shape) = 0;
  virtual qint32 TGetViaShapeByLayer(DbxConversation& conv, qint32 styleId, qint32 layerId,
                                     DbxShapeRecord& shape) = 0;
  virtual qint32 TGetFirstComponent(DbxConversation& conv, DbxComponentRecord& comp) = 0;
  virtual qint32 TGetNextComponent(DbxConversation& conv, DbxComponentRecord& comp) = 0;
  virtual qint32 TGetCompByRefDes(DbxConversation& conv, const QString& refDes,
                                  DbxComponentRecord& comp) = 0;
  virtual qint32 TMoveComponent(DbxConversation& conv, qint32 dx, qint32 dy,
                                DbxComponentRecord& comp) = 0;
  virtual qint32 TRotateComponent(DbxConversation& conv, qint32 angle, qint32& centerX,
                                  qint32& centerY, DbxComponentRecord& comp) = 0;
  virtual qint32 TGetFirstCompAttribute(DbxConversation& conv, const QString& refDes,
                                        DbxAttributeRecord& a) = 0;
  virtual qint32 TGetNextCompAttribute(DbxConversation& conv, DbxAttributeRecord& a) = 0;
  virtual qint32 TAddCompAttribute(DbxConversation& conv, const QString& refDes,
                                   DbxAttributeRecord& a) = 0;
  virtual qint32 TModifyCompAttribute(DbxConversation& conv, const QString& refDes,
                                      DbxAttributeRecord& a) = 0;
  virtual qint32 TDeleteCompAttribute(DbxConversation& conv, const QString& refDes,
                                      DbxAttributeRecord& a) = 0;
  virtual qint32 TGetFirstCompItem(DbxConversation& conv, const QString& refDes,
                                   DbxItemRecord& item) = 0;
  virtual qint32 TGetNextCompItem(DbxConversation& conv, DbxItemRecord& item) = 0;
  virtual qint32 TGetFirstCompPad(DbxConversation& conv, const QString& refDes,
                                  DbxPadRecord& pad) = 0;
  virtual qint32 TGetNextCompPad(DbxConversation& conv, DbxPadRecord& pad) = 0;
};
