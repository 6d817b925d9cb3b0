#pragma once
// The SolidWorks link: builds the board, component bodies, assemblies and drawings in SolidWorks
// and compares and moves assembly components. The entry routine creates one object at every run.
//
// The link reaches SolidWorks through its automation (platform/solidworks/sw_automation.h); the
// export's connection test through the MCAD link contract is IsSWOpen.

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "library/preview_links.h"
#include "mcad/mcad_link.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "platform/solidworks/sw_automation.h"
#include "platform/solidworks/sw_automation_assembly.h"
#include "platform/solidworks/sw_automation_components.h"
#include "platform/solidworks/sw_automation_drawing.h"
#include "shell/element_layers.h"
#include "shell/sinks.h"

// Where the mounting views' groups go on the sheet (metres): X the centre of the current group,
// XRight the right edge of the previous one, Y the centre line of the row, n the sheet widths
// the layout has moved right; SW, SH the sheet's size.
struct SwMountingLayout {
  double X = 0, XRight = 0, Y = 0;
  int n = 0;
  double SW = 0, SH = 0;
  // Places a group W x H: left to right 0.01 apart from 0.04 off the left edge, rows 0.07 apart
  // from 0.025 below the top, 0.02 kept from the right edge; below the sheet the next sheet
  // width from its top. Sets X and Y.
  void Place(double W, double H);
};

// Rows of pick points of closed sketch contours, metres: per row the pick point (columns 0 and
// 1, on or inside the contour) and two opposite corners of a box around it (2, 3 and 4, 5).
using OutlineSelectionTable = QVector<std::array<double, 6>>;

class cls_SW : public UnreachableMcadLink, public ISavedBmpLink, public ModelCreationSteps {
  // The objects of one run of the long routines, which call the link as its own steps do.
  friend class SwMountingViewsRun;
  friend class SwComponentsInsertion;
  friend class SwAttrsAddRun;

 public:
  // Creating the link does nothing else: it connects to SolidWorks only when a job asks for it.
  cls_SW();

  // Model library services (sw_library.cpp). SavedBMP renders a part or assembly isometric, a
  // drawing around its views, into a 500 x 500 bitmap beside the model (or in fdnBMP when that
  // fails); a document opened for it is closed again.
  bool SavedBMP(const QString& ffn, const QString& fdnBMP, QString& ffnBMP,
                const QString& sCheckSum) override;
  // The part number of a model open in SolidWorks: the first parameter of its configurations (in
  // their order) whose name contains "PartNo"; empty when none or the model is not open.
  QString GetPartNumberSW(const QString& ffn);
  QString PartNumber(const QString& ffn) override { return GetPartNumberSW(ffn); }

  // The monolith (sw_monolith.cpp): the board part of CreatePlate with the components grown into
  // it as simple bodies and, for iAttrAdd 0 to 2, their designators and values raised above
  // them; no assembly.
  void CreateMonolith(ElementSwitches& bElemExtr, std::array<QString, kElementCount>& sArrColor,
                      const QString& sTemplatePlate, const QString& sTemplateAsse, bool bCPCB,
                      bool bCopperOneFile, bool bElemTopOneFile, bool bElemBotOneFile,
                      double dTopClearance_mm, double dBotClearance_mm, int iAttrAdd,
                      const QString& s3DAttrPos, const QString& s3DFontSizeMax,
                      const QString& s3DFontSizeMin, double d3DFontSizeCoef, int n3DAttrColor,
                      bool bActiveMonolit, StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  void CreateMonolith(const MonolithArgs& args) override;

  // Notes with the designators and/or values of one side's components on a view of the active
  // drawing (sw_drawing_notes.cpp): lNumbView -1 the view the user chose, 3 the sheet's third
  // view, any other the first; joined into a block named after the side.
  void AttrToDrawView(double dSignSide, const ComponentArray& arrComp, int iAttrAdd,
                      const QString& sAttrPos, const QString& sFontSize, bool bOnlyInSideView,
                      StatusLabel* lblStatus1, StatusLabel* lblStatus2, long lNumbView = -1);
  void AttrToDrawView(const AttrToDrawViewArgs& args) override;

  // Board and assembly drawings (sw_drawings.cpp): a new drawing of the board document (bCPCB or
  // bPlateDoc) or of the assembly (bAsseDoc) with the front view at its scale times dScale and
  // two views projected to its right; without a template the sheet is the smallest of A3 to A0
  // that holds the row (kept when the row is smaller than A3). The views end centred.
  void CreateDrawingViews(double dScale, bool bPlateDoc, bool bCPCB, bool bAsseDoc,
                          const QString& sTemplateDrawPP, const QString& sTemplateDrawSB,
                          StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  void CreateDrawingViews(const DrawingViewsArgs& args) override;
  // The sheet (metres) for a row of views Wr wide and a main view Hm high: landscape by Wr when
  // Wr >= Hm, else portrait by Hm; false (W, H untouched) below A3.
  static bool DrawingSheetSize(double Wr, double Hm, double& W, double& H);

  // Mounting views (sw_mounting_views.cpp): the components' mounting views copied from their
  // drawings into the active drawing (a new sheet unless bInToActiveSheet), only the missing
  // ones, or replacing all or the selected ones; a label per group.
  void InsertMountingViews(bool bInToActiveSheet, bool bInsertMissingViews, bool bReplaceAll,
                           bool bReplaceSel, bool bCopyModelsToCompPCB, StatusLabel* lblStatus1,
                           StatusLabel* lblStatus2);
  void InsertMountingViews(const MountingViewsArgs& args) override;
  // Does nothing.
  void ReplaceMountingViews(bool bReplaceAll, bool bReplaceSel, StatusLabel* lblStatus1);
  // "Установка", a blank (at most six items) or a line break, and the designators sorted and
  // grouped with the delimiter setting's dash ("0" "-", "1" "–", "2" "..."), seven per line.
  static QString MountingLabel(const QString& sRefDesList, const QString& sDelimiter);

  QString SystemName() const override { return QStringLiteral("SolidWorks"); }
  bool OffersMountingViews() const override { return true; }
  // The files of every document SolidWorks holds open, hidden ones included; whether the one of
  // a file is saved; its closing (the link lets go of it where it holds it).
  QStringList OpenDocumentFiles() override;
  bool HoldsOneDocumentOfAName() const override { return true; }
  bool DocumentSaved(const QString& path) override;
  bool CloseDocument(const QString& path) override;

  // Connects swApp to the running SolidWorks, or starts one unless bOnlyLoadedSW; tells the user
  // when neither works. The panel shows the connection while it is made.
  bool IsSWOpen(StatusSink* pnStatus = nullptr, bool bOnlyLoadedSW = false);
  bool IsOpen(StatusSink* pnStatus, bool bOnlyLoadedSW) override {
    return IsSWOpen(pnStatus, bOnlyLoadedSW);
  }

  // The side a layer caption or plane name works on: "Top" in any letter case or a hole caption
  // ("отв.") is the top (1, not mirrored, factor +1, "Top основание"); "Bottom" as written the
  // bottom (2, mirrored, -1, "Bottom основание"); any other caption leaves the four as they are.
  static void LayerSideInfo(const QString& caption, long& side, bool& mirror, double& factor,
                            QString& basePlane);
  // The four values of LayerSideInfo at once, the factor starting at the one given.
  struct LayerSide {
    long side = 0;
    bool mirror = false;
    double factor = 1;
    QString basePlane;
  };
  static LayerSide SideOf(const QString& caption, double factor = 1);

  // The board part (sw_plate.cpp): the substrate, the chosen element layers, the holes and their
  // plating, optionally in element parts joined into a composite board assembly, with the
  // configurations. Returns the main board document (kept in MainDoc), or nullptr.
  ISwModelDoc* CreatePlate(ElementSwitches& bElemExtr,
                           std::array<QString, kElementCount>& sArrColor,
                           const QString& sTemplatePlate, const QString& sTemplateAsse,
                           bool bCombPCB, bool bCopperOneFile, bool bElemTopOneFile,
                           bool bElemBotOneFile, double dTopClearence_mm, double dBotClearence_mm,
                           StatusLabel* lblStatus1, StatusLabel* lblStatus2,
                           bool bCopyModels = false, bool bEmptyCompsPCB = false,
                           bool bActivePart = false);
  // The export's call: the first fourteen arguments, and whether a new assembly follows; the
  // board document's path.
  std::optional<McadDocumentRef> CreatePlate(const PlateArgs& args) override;
  // Mates two planes of two instances (an empty instance: the assembly's own plane).
  ISwFeature* ConstraintTwoPlanes(ISwModelDoc*& oAsseDoc, const QString& sPlaneMate1,
                                  const QString& sPlaneMate2, const QString& sComp1Name,
                                  const QString& sComp2Name);

  // The board assembly (sw_assembly.cpp): a new one with the board part, or the active one with
  // the replaced components deleted first (bCompsOnlyReplace) or added to (bCompsOnlyAdd); the
  // checked components' models placed in it.
  void CreateUpdateAssembly(int iAttrAdd, const QString& s3DAttrPos, const QString& sTemplatePart,
                            const QString& sTemplateAsse, double dPlateThick_mm, bool bFix,
                            const QString& sFontSizeMax, const QString& sFontSizeMin,
                            double dFontSizeCoef, int n3DAttrColor, bool bCopyModels,
                            bool bCompsOnlyReplace, bool bCompsOnlyAdd, bool bCompsExcludeFromBOM,
                            StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  void CreateUpdateAssembly(const AssemblyArgs& args) override;
  void InsertComponents(const QString& ffnAsse, int iAttrAdd, const QString& s3DAttrPos,
                        QString sTemplatePart, double dPlateThick_mm, bool bFix,
                        const QString& sFontSizeMax, const QString& sFontSizeMin,
                        double dFontSizeCoef, int n3DAttrColor, bool bCopyModels,
                        StatusLabel* lblStatus1, StatusLabel* lblStatus2, bool bExcludeFromBOM);
  // Read-back (sw_readback.cpp): the moves of the active assembly's components into the board
  // model (bModify false), or the components moved to their board places; the number found.
  int OccurrencesQueryOrModify(bool bModify, ProgressBarSink* pbAll, StatusLabel* lblStatus1,
                               StatusLabel* lblStatus2, StatusSink* pnStatus);
  int OccurrencesQueryOrModify(const OccurrencesArgs& args) override;
  // Position (mm) and angle (radians, [0, 2π)) of a component's transform; the side picks the
  // inverse of the placement's bottom mirror.
  static void ReadBackTransform(const LoadState& source, const QVector<double>& t, double side,
                                double& x_mm, double& y_mm, double& angle);

 protected:
  // The library window's creation commands (sw_library.cpp): SolidWorks started when needed, a
  // new part from the default template saved silently, a drawing on a small sheet with the
  // model's view from below.
  bool Connect() override { return IsSWOpen(nullptr, false); }
  bool NewPart() override;
  bool SavePart(const QString& path) override;
  NewDrawingResult NewDrawing(const QString& ffnModel) override;
  bool SaveDrawing(const QString& path) override;
  // The model file can be read and, when SolidWorks runs, SolidWorks opens it.
  bool ModelReachable(const QString& ffnModel) override;
  QString ConnectingText() const override;
  QString RefusalText(bool bOnlyLoadedSW) const override;

  // A STEP model imported into a new part (LoadFile4) saved under partPath; true when saved. The
  // part stays open, as the models the assembly step makes do.
  bool ImportStepModel(const QString& stepPath, const QString& partPath);
  // Saves the model into the ComponentsPCB folder under its name with its part number and user
  // attribute as parameters; the caller's reference is emptied.
  void WriteModelPartNo(ISwModelDoc*& doc, const QString& sModelName, const QString& sPartNumber,
                        const QString& sAttrName, const QString& sAttrValue);
  // Sets a custom property of the active configuration; false for an empty value or a refusal.
  bool SetConfigParam(ISwModelDoc* doc, const QString& sName, const QString& sValue);
  // The notes (centre not at the origin) or extruded sketch texts (centre X and Y both 0) of the
  // components; the number made.
  int AttrsAdd(ISwModelDoc*& doc, const ComponentArray& arrComp, double dSignSide, bool bRefDes,
               bool bValue, const QString& sAttrPos, QString sFontSize, int nColor,
               const QString& sPlaneName, StatusLabel* lblStatus, bool bOnlyInSideView, double k,
               double dCenterX, double dCenterY, double cx, double cy, double Xmin, double Ymin,
               double Xmax, double Ymax, double rx, double ry, const QString& sViewName,
               double dHeightFactor);
  // The monolith of a composite board: the part of an element, which the composite board saved
  // into the components folder and closed, opened again from that file and put in ElemDoc in
  // place of the closed one; its path. Raises AutomationError when it cannot be opened.
  QString ReopenElemPart(int element);
  // The 3D designator and value texts of one side in a part (sw_attr_part.cpp): per group of
  // like components a hidden plane just above their bodies with the texts grown on it; a board
  // thickness of exactly 0 is the bottom side. The number of texts made.
  int AttrToPartDoc(const ComponentArray& comps, ISwModelDoc*& doc, int iAttrAdd,
                    const QString& s3DAttrPos, double dBoardThick_mm, const QString& sFontSizeMax,
                    const QString& sFontSizeMin, double dFontSizeCoef, int n3DAttrColor,
                    int& nPlaneCount, StatusLabel* lblStatus);
  // The attribute parts the assembly uses (its components named "Атрибуты компонентов" or that
  // name with a number): their files. Nothing when the assembly's components could not be read
  // (the look-up failed, or gave none while the assembly counts some): not the same as none.
  static std::optional<QStringList> AttributePartFiles(ISwModelDoc* asmDoc);
  // After a replace that made the replaced components' texts anew in a part of their own: their
  // earlier texts taken out of the assembly's earlier attribute parts (`earlier`; nothing: they
  // could not be read), each part saved; the designators come from the board's checked
  // components. A text that stays, or parts that could not be read, are said.
  void RemoveReplacedTexts(const std::optional<QStringList>& earlier, StatusLabel* lblStatus);
  // The designator's texts deleted from the part (its sketches and the texts grown from them);
  // how many. `refused` is set when one is there and could not be deleted, or when neither
  // look-up of a sketch answered.
  int DeleteAttrTexts(ISwModelDoc* part, const QString& refDes, bool& refused);
  // One designator or value text of the sketch-text mode: a sketch named after the designator on
  // the plane, the text grown from it; true when the text's feature was made.
  bool SketchAttrText(ISwModelDoc*& doc, const QString& sRefDes, const QString& sText, double x,
                      double y, double dAngle, double h, int nColor, const QString& sPlaneName,
                      double dSignSide);
  // The view's outline and its centre.
  static void GetViewOutline(ISwView* view, double& cx, double& cy, double& Xmin, double& Ymin,
                             double& Xmax, double& Ymax);
  // Widens the box to take in both points.
  static void ExtendBoundsByPoints(ISwSketchPoint* p1, ISwSketchPoint* p2, double& Xmin,
                                   double& Ymin, double& Xmax, double& Ymax);
  // The common bounds of the admitted views (metres); bounds of exactly 0 count as unset.
  static void GetViewsBounds(const QVector<ISwView*>& views, double& W, double& H, double& minX,
                             double& minY, double& maxX, double& maxY);

  // What the running member reads of the board, the settings and the program
  // (mcad/export_context.h): the context its arguments gave, else the program's.
  LinkContext Ctx;
  // The connection and the board documents of the last CreatePlate.
  ISldWorks* swApp = nullptr;
  // The job window's overall bar, when a job gives it; the attribute texts count on it.
  ProgressBarSink* pbAll = nullptr;
  // The document a creation command is making.
  ISwModelDoc* creationDoc_ = nullptr;
  ISwModelDoc* MainDoc = nullptr;
  std::array<ISwModelDoc*, kElementCount> ElemDoc{};
  // Planes made so far in each ElemDoc document: SolidWorks numbers new planes by it.
  std::array<int, kElementCount> ElemPlaneCount{};

  // Documents (the three plane names are read out of the new document; its top and right
  // planes are hidden). Nothing, after a message, when none could be made.
  ISwModelDoc* NewPartDoc(const QString& sTemplate, QString& sFrontPlane, QString& sTopPlane,
                          QString& sRightPlane, long nFrameState, bool bVisible, bool bActivePart);
  ISwModelDoc* NewAssemblyDoc(const QString& sTemplate, QString& sFrontPlane, QString& sTopPlane,
                              QString& sRightPlane);
  // A small sheet (0.08 m square, no template sheet) leaves errors to the caller.
  ISwModelDoc* NewDrawingDoc(const QString& sTemplate, bool bSmallSheet);
  // Writes the document under the path, replacing the file there; SolidWorks' status, 0 saved.
  long SaveDocAs(ISwModelDoc*& doc, const QString& ffn);
  // Saves an element part into the ComponentsPCB folder: ElemDoc(element) under the element's
  // body name when no document is given, else the document under the part name.
  bool SaveElemDoc(int element, ISwModelDoc*& doc, const QString& sPartName);
  // Shows the board document from the side worked on (1 top, 2 bottom, other: fitted), saving
  // it in place first when it has a file, unless the step turns it again after each group of
  // bodies (saveInPlace false): every save writes the whole part, so saving after each group
  // made the export grow with the groups times the part.
  void ViewOrientationBoard(ISwModelDoc*& doc, long nSide, StatusLabel* lblStatus,
                            bool saveInPlace = true);
  // Zooms onto a window (metres) before a selection by a point.
  void ViewOrientationModel(ISwModelDoc*& doc, long nSide, double x1, double y1, double x2,
                            double y2);
  // Whether the first model view of the list shows the model the drawing is named after; asks
  // (OK, Cancel: stop) when not.
  bool ReferenceIsRight(const QVector<ISwView*>& views, const QString& sDrawTitle,
                        const QString& sDrawPath, const QString& sType, const QString& sGraphicName,
                        const QString& sPartNumber, StatusLabel* lblStatus);
  // The admitted model view of the sheet showing the model of the mounting-view drawing.
  static ISwView* FindMountingViewByModel(ISwSheet* sheet, const QString& sDrawPath);
  // Locks drawing of SolidWorks' main window; the caller unlocks.
  void WindowLockSW();
  // 1 part, 2 assembly, 3 drawing, 0 any other file.
  static int DocTypeByExtension(const QString& ffn);
  static void FreeDrawingObjects(ISwModelDoc*& model, ISwModelDoc*& drawing, ISwObject*& sheet,
                                 ISwObject*& view);
  static void FreeInsertObjects(ISwObject*& a, ISwObject*& b, ISwObject*& c, ISwObject*& d,
                                ISwObject*& e);

  // Planes, sketches and selection by name.
  ISwRefPlane* GetRefPlane(ISwModelDoc*& doc, int& nPlaneCount, const QString& sBasePlane,
                           const QString& sPlaneName, double dOffset);
  bool SelectPlaneByNames(ISwModelDoc*& doc, const QString& sName1,
                          const QString& sName2 = QString(), const QString& sName3 = QString(),
                          const QString& sName4 = QString());
  bool RenameNewPlane(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                      const QString& sName3, const QString& sNewName);
  bool RenamePlane(ISwModelDoc*& doc, const QString& sOldName, const QString& sNewName);
  // `named`, when given, tells whether SolidWorks took the name, read back after each try (a
  // sketch found later by its name); without it a try that raises nothing is taken.
  ISwSketch* InsertNamedSketch(ISwModelDoc*& doc, const QString& sPlaneName, const QString& sName,
                               double x, double y, double z, QString& sSketchName,
                               bool* named = nullptr);
  void GetStdPlaneNames(ISwModelDoc*& doc, QString& sFront, QString& sTop, QString& sRight);
  QString FindFirstPlaneName(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                             const QString& sName3);
  QString GetOriginPointName(ISwModelDoc*& doc);
  bool SelectEntitiesForMate(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                             const QString& sName3, const QString& sName4, const QString& sType);
  bool HideEntitiesByName(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                          const QString& sName3, const QString& sName4, const QString& sType);
  bool SelectOutlines(ISwModelDoc*& doc, const OutlineSelectionTable& table,
                      const QString& sSketchName, long nSide, StatusLabel* lblStatus,
                      const QString& sDisplayName);
  bool SelectSketchContourOrRegion(ISwModelDoc*& doc, const QString& sSketchName, double x,
                                   double y);

  // Sketch geometry. Draws the checked entities (mm) into the open sketch, joining the segments
  // of each contour end to end; slot mode draws lines as slots of their width. A positive
  // offset (mm) replaces the drawn contours by a copy grown by it. The pick point (metres) is
  // set on the first contour. False after a stop or an error. The entities SolidWorks did not
  // draw are counted into *pNotDrawn (texts are not drawn here and do not count).
  bool DrawOutlines(const EntityArray& entities, ISwModelDoc*& doc, double dOffset, double& dPickX,
                    double& dPickY, bool bSlotMode, int* pNotDrawn = nullptr);
  // Makes the nearest ends of the two segments one point; segment B stays selected.
  static void MergeSketchPoints(ISwModelDoc*& doc, ISwSketchSegment* segA, ISwSketchSegment* segB);
  // A drawn segment of one contour of an outline, for its offset: the contour's number, and
  // whether it is the outline (grown outwards) or a hole (grown inwards).
  struct SketchLoopHead {
    int loop = 0;
    ISwSketchSegment* segment = nullptr;
    bool outline = true;
  };
  // Offsets the contours (each from its head segment; with none given, the chain that the last
  // merge left selected) and deletes the drawn segments.
  void ProcessSketchSegments(ISwModelDoc*& doc, const QVector<ISwSketchSegment*>& segments,
                             double dOffset, const QVector<SketchLoopHead>& loops = {});

  // Extruded features. Grows the open sketch's contours (by segments when the sketch is given,
  // else by the table's pick points) into a boss or a cut from the sketch plane, by the depths
  // (metres; a second depth makes a boss two-sided) or up to the named plane, then colours and
  // names it "<display name> - n". Nothing when no feature was made or a stop came.
  ISwFeature* ExtrudeFeature(ISwModelDoc*& doc, ISwSketch*& sketch,
                             const OutlineSelectionTable& table, bool bBoss,
                             const QString& sDisplayName, const QString& sColor,
                             StatusLabel* lblStatus, double dDepth1, double dDepth2,
                             const QString& sUpToPlane, QString sSketchName);
  // Sketches the entities on the plane and grows them (offset in mm).
  ISwFeature* ExtrudeOutline(const EntityArray& entities, ISwModelDoc*& doc,
                             const QString& sSketchPlane, const QString& sUpToPlane,
                             const QString& sFeatureName, const QString& sColor, bool bBoss,
                             StatusLabel* lblStatus, double dDepth, double dDepth2, double dOffset);
  void SelectSketchForFeature(ISwModelDoc*& doc, const QString& sUpToPlane,
                              const QString& sSketchName);
  bool SelectSegments(ISwModelDoc*& doc, ISwSketch* sketch, StatusLabel* lblStatus,
                      const QString& sSketchName);
  // What a step that grows the feature of the name lost is told: no feature (unless a stop came),
  // or a feature without nMissing of the nAll items its sketch was to hold. The step has then
  // failed, and the job ends with errors.
  void TellFeatureLoss(const ISwFeature* feature, const QString& sName, int nMissing = 0,
                       int nAll = 0);

  // Holes and plating. Cuts the checked pin, via and mounting holes (or only those touching the
  // flagged items of the plane's side; blind-only: the blind vias alone) from the layer plane up
  // to the second plane, in groups of up to 50 equal holes.
  void CreateHoles(ISwModelDoc*& doc, const ElementSwitches& elements,
                   const std::array<QString, kElementCount>& colors, const QString& sLayerPlane,
                   const QString& sSecondPlane, StatusLabel* lblStatus, bool bCompPads,
                   bool bViaPads, bool bTracks, bool bPours, bool bPolygons, bool bBlindOnly);
  void ExtrudeHoles(const HoleTable& holes, ISwModelDoc*& doc, const QString& sSketchPlane,
                    const QString& sUpToPlane, const QString& sColor, StatusLabel* lblStatus,
                    bool bBlind);
  // The number of holes whose circle (or a mounting hole's centre point) SolidWorks did not draw.
  int DrawHoleCircles(const HoleTable& group, ISwModelDoc*& doc, const QString& sName,
                      double dRadius, int nLast, OutlineSelectionTable& table,
                      StatusLabel* lblStatus);
  // Grows the plating of the checked holes (elements 17 to 19 with a thickness above 0) from the
  // first plane to the second: rings, or full discs where the plating fills the hole.
  void MetallizeHoles(ISwModelDoc*& doc, const QString& sPlane1, const QString& sPlane2,
                      const std::array<QString, kElementCount>& colors, StatusLabel* lblStatus);
  void ExtrudeHolesMetall(const HoleTable& holes, ISwModelDoc*& doc, const QString& sPlane1,
                          const QString& sPlane2, const QString& sColor, double dThickness,
                          StatusLabel* lblStatus);
  // Asks for the board document's file as SolidWorks' dialog for a new document does, lets
  // mayTake (when given) refuse it before anything is saved (it has said why), saves the document
  // there and gives its path; empty, with the stop flag set, when the user named no file or it
  // was refused or not saved (said).
  QString GetDocFolder(ISwModelDoc*& doc, StatusLabel* lblStatus,
                       const std::function<bool(const QString& file)>& mayTake = {});

  // Board part helpers (sw_plate.cpp). Clearance openings of the chosen kinds (pads, vias,
  // tracks, polygons) cut into the pour document.
  void CutClearances(const ComponentArray& cPads, const ComponentArray& vPads,
                     const EntityArray& wires, const PolygonArray& polys, bool& bCPads,
                     bool& bVPads, bool& bWires, bool& bPolys, ISwModelDoc*& doc,
                     const QString& sBasePlane, const QString& sLayerPlane, const QString& sColor,
                     const QStringList& statusTexts, const QStringList& featureNames,
                     double dClearence_mm, StatusLabel* lblStatus);
  // The plane counter of the element's document: A, else B, else the board part, else its own.
  int PickByElemDoc(ISwModelDoc* docA, ISwModelDoc* docB, int nA, int nB, int nBoard, int nOwn,
                    int element) const;
  // Stores the counter back by the same rule and sets it to 0.
  void StoreByElemDoc(int& nValue, ISwModelDoc* docA, ISwModelDoc* docB, int& nA, int& nB,
                      int& nBoard, int& nOwn, int element) const;
  // Composite board assembly (sw_assembly_parts.cpp).
  ISwModelDoc* CreateCPCB(const QString& sFolder, ISwModelDoc*& asmDoc,
                          std::array<ISwModelDoc*, kElementCount>& elemDocs,
                          ISwModelDoc*& topElemDoc, ISwModelDoc*& botElemDoc,
                          ISwModelDoc*& copperDoc, ISwModelDoc*& platingDoc,
                          StatusLabel* lblStatus);
  ISwComponent* AddSubstrate(ISwModelDoc*& asmDoc, ISwModelDoc*& substrateDoc, const QString& ffn,
                             StatusLabel* lblStatus);
  ISwComponent* AddExtrOccu(ISwModelDoc*& asmDoc, ISwModelDoc*& elemDoc, const QString& ffn,
                            const QString& sName, StatusLabel* lblStatus);
  // A part inserted at the assembly's origin that SolidWorks did not mate there (no mate given)
  // floats where it lies: told by its instance name, and the step has failed.
  void TellNotMated(const ISwFeature* mate, const QString& sInstance);
  // Mates two points (an empty instance name: the assembly's own point).
  ISwFeature* MateTwoPoints(ISwModelDoc*& asmDoc, const QString& sPoint1, const QString& sPoint2,
                            const QString& sComp1Name, const QString& sComp2Name);
  // Mates two named entities of the type (two points: 20, two planes: 0); errors go to the
  // caller.
  ISwFeature* MateTwoEntities(ISwModelDoc*& asmDoc, const QString& sName1, const QString& sName2,
                              const QString& sComp1Name, const QString& sComp2Name,
                              const QString& sType, int nMateType);

  // Configurations (sw_configurations.cpp). bKeepOthers: only the two named configurations are
  // made anew; the document's other configurations stay.
  void CreatePlateConfigurations(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                                 bool bKeepOthers = false);
  // Deletes every configuration except the active one (only: just those named).
  void SelectConfigurationsFolder(ISwModelDoc*& doc, const QStringList& only = {});
  void AddPlateConfiguration(ISwModelDoc*& doc, const QString& sName);
  // A configuration the document of the title was to get and did not: the drawings and the
  // upper assembly that use it would not find it. Told, and the step has failed.
  void TellNoConfiguration(const QString& sName, const QString& sTitle);
  void AddAsmConfigurations(ISwModelDoc*& asmDoc);
  void SetAsmConfigurationsParams(ISwModelDoc*& asmDoc);
  // Copper areas, tracks and slots (sw_layers.cpp). Polygons become bodies (cut-outs cuts) from
  // the base plane up to the layer plane, strokes strips of their width (a line a slot, an arc an
  // arc strip, a circle a ring); with a clearance (mm) only what touches a pour, grown by it and
  // cut. Mode "1" one feature per slot, "0" up to 50 slots that do not overlap in one.
  void CreatePolygons(const PolygonArray& polygons, ISwModelDoc*& doc, int& nPlaneCount,
                      const QString& sBasePlane, const QString& sLayerPlane, QString sCaption,
                      const QString& sColor, bool bBoss, StatusLabel* lblStatus,
                      double dClearance_mm);
  void CreateWiresAndTexts(const EntityArray& entities, ISwModelDoc*& doc, int& nPlaneCount,
                           const QString& sBasePlane, const QString& sLayerPlane, QString sCaption,
                           const QString& sColor, const QString& sMode,
                           const ComponentArray& components, StatusLabel* lblStatus,
                           double dClearance_mm);
  void CreateSlotsByPiece(const EntityArray& entities, ISwModelDoc*& doc, const QString& sBasePlane,
                          const QString& sLayerPlane, const QString& sCaption,
                          const QString& sColor, const ComponentArray& components,
                          StatusLabel* lblStatus, double dClearance_mm);
  void ExtrudeSlotsByPiece(const EntityArray& entities, ISwModelDoc*& doc,
                           const QString& sBasePlane, const QString& sLayerPlane,
                           const QString& sCaption, const QString& sColor, StatusLabel* lblStatus,
                           double dClearance_mm);
  void ExtrudeSlotsByLayer(const EntityArray& entities, ISwModelDoc*& doc,
                           const QString& sBasePlane, const QString& sLayerPlane,
                           const QString& sCaption, const QString& sColor,
                           const ComponentArray& components, StatusLabel* lblStatus);
  // The number of strokes not drawn whole: a piece SolidWorks did not draw, or nothing to draw.
  int DrawSlots(const EntityArray& group, ISwModelDoc*& doc, OutlineSelectionTable& table,
                StatusLabel* lblStatus);
  // Draws a stroke into the open sketch from its centre line (SlotLAC2): a straight one as the
  // slot of its width, grown by the clearance (mm) through the offset step; an arc or a circle as
  // the outline of its strip (an arc strip, a ring or a disc), that much wider on each side. True
  // when all of it was drawn; false for a stroke of no length, which has nothing to draw.
  bool DrawStroke(const clsEntity& stroke, ISwModelDoc*& doc, double dClearance_mm, double& dPickX,
                  double& dPickY);

  // Texts of a layer and of its components' silkscreen, each raised from a sketch of its own
  // (sw_texts.cpp).
  void ExtrudeTextByPiece(ISwModelDoc*& doc, const EntityArray& entities, const QString& sBasePlane,
                          const QString& sCaption, const QString& sColor,
                          const ComponentArray& components, StatusLabel* lblStatus);
  void Create3DTexts(ISwModelDoc*& doc, const EntityArray& entities, const QString& sBasePlane,
                     const QString& sCaption, const QString& sColor, StatusLabel* lblStatus);
  // The text writer's alignment: 0 left, 1 centre, 2 right; 0 top, 1 centre, 2 bottom.
  static int TextHorAlignIndex(const clsEntity& entity);
  static int TextVerAlignIndex(const clsEntity& entity);
  // Writes the text (lines split by CR LF; metres, radians) on a construction baseline in the
  // open sketch, closes the sketch and raises it 0.1 mm, coloured and named after the text.
  // The side follows from the plane name. False when no feature was made or a stop came.
  bool SketchTextFeature(ISwModelDoc*& doc, const QString& sText, double x, double y, double dAngle,
                         double h, int nColor, const QString& sPlaneName, int nHorAlign,
                         int nVerAlign);

  // Bodies of pads, via pads and components (sw_bodies.cpp): their outline sketched and grown
  // by their height, like items grouped into one feature (mode "0") or one feature each ("1");
  // components with a key get the key cut into their top.
  void CreateSimpleFeatures(const ComponentArray& items, ISwModelDoc*& doc, int& nPlaneCount,
                            QString sCaption, const QString& sColor, const QString& sMode,
                            const QString& sHeightPlane, StatusLabel* lblStatus,
                            const QString& sPlaceOn, double dClearance_mm);
  void ExtrudeSimpleFeaturesByLayer(const ComponentArray& items, ISwModelDoc*& doc,
                                    int& nPlaneCount, const QString& sCaption,
                                    const QString& sColor, const QString& sHeightPlane,
                                    const QString& sPlaceOn, StatusLabel* lblStatus);
  void ExtrudeSimpleFeaturesByPiece(const ComponentArray& items, ISwModelDoc*& doc,
                                    int& nPlaneCount, const QString& sCaption,
                                    const QString& sColor, double dClearance_mm,
                                    const QString& sHeightPlane, const QString& sPlaceOn,
                                    StatusLabel* lblStatus);
  // Whether the body grew. A body (or key) not grown is told, except the body of a library
  // model (bLibrary), which its maker names.
  bool ExtrudeSimpleFeature(clsComponentPCB& item, ISwModelDoc*& doc, int& nPlaneCount,
                            const QString& sBasePlane, const QString& sUnusedPlane,
                            const QString& sPrefix, bool bLibrary, const QString& sOutlineKind,
                            double dClearance_mm, const QString& sPlaceOn,
                            const QString& sHeightPlane, const QString& sColor,
                            StatusLabel* lblStatus);
  // Whether SolidWorks drew the item's outline.
  bool DrawSimpleOutlineAndCoords(ISwModelDoc*& doc, clsComponentPCB& item,
                                  OutlineSelectionTable& table, int nRow,
                                  const QString& sOutlineKind, double dDistance_mm);
  // What DrawSimpleOutline drew, metres: a circle's centre and radius, or corners 1 to 3 and the
  // rotation of a rectangle.
  struct SimpleOutline {
    double xc = 0, yc = 0, r = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    double rotation = 0;
    bool isCircle = false;
    bool drawn = false;  // SolidWorks drew it
  };
  SimpleOutline DrawSimpleOutline(ISwModelDoc*& doc, clsComponentPCB& item,
                                  const QString& sOutlineKind, double dDistance_mm);

  // Board assembly (sw_assembly.cpp, sw_readback.cpp). Lengths in metres.
  ISwModelDoc* AsmDoc = nullptr;
  int AttrPlaneCountTop = 0;
  int AttrPlaneCountBot = 0;
  // The source's kind picks the bottom side's turn over.
  static std::array<double, 16> ComponentTransform(const LoadState& source, double X, double Y,
                                                   double Z, double angle, double side);
  // The file of a new board assembly in the folder: the board file's name without its last
  // extension, ".sldasm".
  QString NewAssemblyPath(const QString& folder) const;
  // The names of every file a new assembly at the path saves are freed (FreeNamesOfJob): false,
  // said and with the stop request, when they stay held. Outside a job a document of that path
  // open (the assembly of an earlier export of the board) refuses it at once with the save
  // message: it cannot be replaced, so nothing may be made or deleted for a new assembly there.
  bool NewAssemblyPathFree(const QString& ffnAsse, bool bCopyModels);
  // The names of the files of a job whose new board document goes to `file` (and, with
  // newAssembly, whose new assembly goes beside it) are freed before it saves anything.
  bool JobNamesFree(const QString& file, bool newAssembly, bool bCopyModels);
  int DeleteReplacedComponents(ISwModelDoc*& asmDoc, StatusLabel* lblStatus1,
                               StatusLabel* lblStatus2);
  void Create3DComponents(const QString& sTemplatePart, bool bCopyModels, StatusLabel* lblStatus1,
                          StatusLabel* lblStatus2);
  bool MoveComponentsToFolder(ISwModelDoc*& asmDoc, const QVector<ISwComponent*>& comps,
                              const QVector<std::array<QString, 3>>& names, int sideColumn,
                              int textColumn, const QStringList& paths, const QString& sFolder,
                              StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  void SetComponentReference(ISwObject* comp, const QString& sReference, bool bExclude);
  // A component that does not hold the reference after it was written is one the read-back and
  // the replace cannot find: told by the reference, and the step has failed.
  void TellNotReferenced(ISwObject* comp, const QString& sReference);
  // The component's reference; its name when the reference cannot be read (then
  // `referenceRead`, when given, is false).
  QString GetComponentReference(ISwObject* comp, bool* referenceRead = nullptr);
  // Moves the assembly's component to the placement (16 values, metres) and rebuilds the
  // assembly: false when SolidWorks refused the move or the component does not stand there
  // afterwards.
  bool MoveComponent(ISwComponent* component, ISwMathUtility* math,
                     const std::array<double, 16>& w);

 private:
  // One run of CreatePlate with its documents, switches and steps (sw_plate.cpp).
  class PlateRun;
  // The application and a document, raising an automation error when there is none (as a
  // call on an object that is not there does).
  ISldWorks& Sw() const;
  static ISwModelDoc& Doc(ISwModelDoc* doc);
  bool SelectPlane(ISwModelDoc& doc, const QString& name, bool append);
};
