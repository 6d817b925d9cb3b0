#pragma once
// The Autodesk Inventor link: builds the board, component bodies, assemblies and drawings in
// Autodesk Inventor and compares and moves assembly components. The entry routine creates one
// object at every run.
//
// The link reaches Inventor through its automation (platform/inventor/ai_automation.h and
// ai_assembly_automation.h). Through the MCAD link contract it connects, builds and updates the
// board assembly, compares and moves its components, inserts or refreshes mounting views, draws
// the board or the assembly and writes and deletes designator and value notes, and builds the
// board part: the base, both sides' masks, pours, polygons, tracks, pads and silkscreen, holes,
// plating and the composite board, and the monolith. The sketch-to-solid core the board stands
// on: outlines drawn and offset, extrusions with their health and render styles, holes and their
// plating, the composite board.

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "library/preview_links.h"
#include "mcad/copy_parts_link.h"
#include "mcad/mcad_link.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "platform/inventor/ai_assembly_automation.h"
#include "platform/inventor/ai_automation.h"
#include "shell/element_layers.h"
#include "shell/sinks.h"

class cls_AI : public UnreachableMcadLink, public IThumbnailAILink, public ICopyPartsLink {
  // The object of one run of CreateMountingViews, which calls the link as its own steps do.
  friend class AiMountingViewsRun;

 public:
  // Creating the link does nothing else: it connects to Autodesk Inventor only when a job asks for
  // it.
  cls_AI();

  // Attaches to the running Inventor, or starts one and shows it maximised; tells the user when
  // neither works. A stop asked meanwhile gives false without a message.
  bool IsAIOpen();

  // The thumbnail stored in an Inventor file (PNG bytes); none on any failure.
  std::optional<QByteArray> GetThumbnailAI(const QString& ffn) override;
  // Copies the files the document refers to into sDirCompPCB and points the document at the
  // copies (see ICopyPartsLink). A file already in the folder is not copied onto itself, and
  // each file is treated once in one call, so documents referring to each other end.
  void CopyParts(const QString& ffnDoc, const QString& sDirCompPCB, int& partsCopyCount,
                 int& refReplaceCount, const QString& ffnMountViewModel) override;
  // Writes the trimmed part number into the file (nothing for an empty one). Errors reach the
  // caller.
  void SetPartNumber(const QString& ffn, const QString& sPnum);
  // The part number stored in the file. Errors reach the caller.
  QString GetPartNumberAI(const QString& ffn);
  QString PartNumber(const QString& ffn) override { return GetPartNumberAI(ffn); }

  QString SystemName() const override { return QStringLiteral("Autodesk Inventor"); }
  // The files of the documents Inventor holds open, whether the one of a file holds no changes,
  // and its closing (the link lets go of it where it holds it). Inventor holds documents of one
  // name from several folders: only a document of the very file holds it.
  QStringList OpenDocumentFiles() override;
  bool DocumentSaved(const QString& path) override;
  bool CloseDocument(const QString& path) override;

  // The contract: the connection is IsAIOpen; the assembly, the read-back and move and the
  // mounting views run on the members below.
  bool IsOpen(StatusSink* pnStatus, bool bOnlyLoadedSW) override;
  void CreateUpdateAssembly(const AssemblyArgs& args) override;
  int OccurrencesQueryOrModify(const OccurrencesArgs& args) override;
  bool OffersMountingViews() const override { return true; }
  // Insert: CreateMountingViews; replace: RefreshMountingViews.
  void InsertMountingViews(const MountingViewsArgs& args) override;
  // The board part (ai_plate.cpp): its main document's path, none when no document was made.
  std::optional<McadDocumentRef> CreatePlate(const PlateArgs& args) override;
  // The main document: the base part, or the composite board's assembly; nullptr when none could
  // be made (said before any save dialog). Also kept as oPlateDoc.
  IAiDocument* CreatePlate(const ElementFlags& bElemExtr, const ElementColors& sArrColor,
                           const QString& sTemplatePlate, const QString& sTemplateAsse, bool bCPCB,
                           bool bCopperOneFile, bool bElemTopOneFile, bool bElemBotOneFile,
                           double dTopClearance_mm, double dBotClearance_mm,
                           StatusLabel* lblStatus1, StatusLabel* lblStatus2,
                           bool bCopyModels = false, bool bEmptyCompsPCB = false,
                           bool bActivePlate = false);
  // The monolith (ai_monolith.cpp): the board part with the components grown into element 15's
  // and 16's parts and, for iAttrAdd 0 or more, their designator and value texts. Errors are
  // reported as "CreateMonolith:".
  void CreateMonolith(const MonolithArgs& args) override;
  void CreateMonolith(const ElementFlags& bElemExtr, const ElementColors& sArrColor,
                      const QString& sTemplatePlate, const QString& sTemplateAsse, bool bCPCB,
                      bool bCopperOneFile, bool bElemTopOneFile, bool bElemBotOneFile,
                      double dTopClearance_mm, double dBotClearance_mm, int iAttrAdd,
                      const QString& s3DAttrPos, const QString& s3DFontSizeMax,
                      const QString& s3DFontSizeMin, double d3DFontSizeCoef, long n3DAttrColor,
                      bool bActivePart, StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  // The designators and/or values of one side's checked components as texts in the part or
  // assembly (ai_attr3d.cpp): per group of like components a hidden plane just above their tops
  // and a sketch on it. dPlateThick_mm 0 writes the Bottom side. Errors are reported as
  // "AttrToAssembly:" and the next step follows.
  void AttrToAssembly(const ComponentArray& oComp, IAiDocument* oDocument, int iAttrAdd,
                      const QString& sAttrPos, double dPlateThick_mm, const QString& sFontSizeMax,
                      const QString& sFontSizeMin, double dFontSiseCoef, long nFontColor,
                      StatusLabel* lblStatus2);
  // The number of sketches the document has (-1 when Inventor does not tell it).
  static int SketchCount(IAiDocument* oDocument);
  // After a replace that wrote texts anew (the document has more sketches than `earlier`): the
  // replaced components' text boxes in the first `earlier` sketches deleted, a box being taken
  // by its first line, the designator, or in a sketch of values alone by a value no other
  // component of the board has (ai_attr3d.cpp). A text that stays is said, and so are all the
  // replaced designators not seen deleted when a sketch or box cannot be read.
  void RemoveReplacedTexts(IAiDocument* oDocument, int earlier, bool bottom,
                           StatusLabel* lblStatus2);
  // Drawings and notes (ai_drawings.cpp). A new drawing of the board part (bPlateDoc or bCPCB)
  // or of the assembly with three views centred in a row; on Inventor's own template the sheet
  // is turned and enlarged to hold them. Errors are reported as "CreateDrawingViews:".
  void CreateDrawingViews(const DrawingViewsArgs& args) override;
  // The designators and/or values of one side in a new sketch of the selected view or of the
  // active sheet's view of the number. Inventor's errors are passed over.
  void AttrToDrawView(const AttrToDrawViewArgs& args) override;
  // Deletes the text boxes reading exactly one of the designators from the selected drawing
  // sketch; the number deleted.
  long RefDesDelelte(const QStringList& arrRefDes, StatusLabel* lblStatus1,
                     StatusLabel* lblStatus2) override;

  // A new board assembly holding the board part and the checked components (neither bCompsReplace
  // nor bCompsAdd), or the active assembly updated: the checked components replaced or added.
  // bPrepareReplacement and bCompsExcludeFromBOM have no effect here.
  void CreateUpdateAssembly(int iAttrAdd, const QString& s3DAttrPos, const QString& sTemplatePart,
                            const QString& sTemplateAsse, double dPlateThick_mm, bool bFix,
                            bool bPrepareReplacement, const QString& sFontSizeMax,
                            const QString& sFontSizeMin, double dFontSizeCoef, long n3DAttrColor,
                            bool bCopyModels, bool bCompsReplace, bool bCompsAdd,
                            bool bCompsExcludeFromBOM, StatusLabel* lblStatus1,
                            StatusLabel* lblStatus2);
  // Places the checked components of both sides into the current assembly.
  void InsertComponents(int iAttrAdd, const QString& sAttrPos, const QString& sTemplatePart,
                        double dPlateThick_cm, bool bFix, const QString& sFontSizeMax,
                        const QString& sFontSizeMin, double dFontSizeCoef, long n3DAttrColor,
                        bool bCopyModels, StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  // Compares the active assembly's component occurrences with the board (bModify false) or moves
  // them to the board positions (true); the number found displaced or moved.
  long OccurrencesQueryOrModify(bool bModify, ProgressBarSink* pbAll, StatusLabel* lblStatus1,
                                StatusLabel* lblStatus2);
  // Copies the views of the components' mounting-view drawings onto a sheet of the active
  // drawing, one group per kind of checked component, with their notes.
  void CreateMountingViews(bool bInToActiveSheet, bool bOnlyMissingViews, bool bCopyModelsToCompPCB,
                           StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  // Puts a fresh copy of every mounting view of the active drawing (bReplaceAll) or of the
  // selected ones (bReplaceSel) in its place, its notes kept.
  void RefreshMountingViews(bool bReplaceAll, bool bReplaceSel, StatusLabel* lblStatus1);

  // The side of an element, feature or plane from its name: "Top" in any case gives the front
  // view, the positive direction and +1; "Bottom" as written the back view, the negative
  // direction and -1; any other name leaves the three as they are.
  static void ExtentForElement(const QString& elementName, long& viewOrientation, long& direction,
                               double& sign);

  // Replaces the closed outline of the sketch's first line, arc or circle by the outline offset
  // outwards by dDist_cm (the side is chosen by comparing lengths); every curve drawn before is
  // deleted. Errors are reported as "OffsetOutlineUsingDistance:"; false then and for an empty
  // sketch.
  bool OffsetOutlineUsingDistance(IAiSketch*& oSketch, double dDist_cm);
  // Three mates with offset 0 between the two occurrences' work planes: those named sPlaneSide,
  // then the first and the second origin plane (YZ, XZ). Errors reach the caller.
  void MateConstraintOfWorkPlanes(IAiComponentDefinition* oAsmCompDef, IAiOccurrence* oOccSubstarte,
                                  IAiOccurrence* oOccCopper, const QString& sPlaneSide);
  // Does nothing: points of outlines are not moved here.
  void MovePoint(double Xp, double Yp, double Xc, double Yc, double dClearance);

 protected:
  // What Inventor did not make of the board, one line each ("Не могу выдавить "Top  КППО 1...2""):
  // a feature, a hole, a mate, a component. The lines of one contract call are said together
  // when it ends (see NotMadeReport), as the message of a failed step, so that the job ends with
  // errors; a line noted outside any call is said at once.
  void NotMade(const QString& line);
  // While one lives the lines of NotMade wait; when the outermost one ends they are said.
  class NotMadeReport {
   public:
    explicit NotMadeReport(cls_AI& ai) : ai_(ai) { ++ai_.notMadeDepth_; }
    ~NotMadeReport() {
      if (--ai_.notMadeDepth_ == 0) ai_.SayNotMade();
    }
    NotMadeReport(const NotMadeReport&) = delete;
    NotMadeReport& operator=(const NotMadeReport&) = delete;

   private:
    cls_AI& ai_;
  };
  // Whether ExtrudeFeature says that it made no feature: a caller that tries again, or says it in
  // words of its own, keeps it quiet.
  enum class IfNotGrown { Say, KeepQuiet };

  QString RefusalText(bool bOnlyLoadedSW) const override;

  // What the running member reads of the board, the settings and the program
  // (mcad/export_context.h): the context its arguments gave, else the program's.
  LinkContext Ctx;
  // The connection, the Inventor version it reported and the component part left open by the
  // last component creation.
  IAiApplication* oApp = nullptr;
  long AIMajorVersion = 0;
  IAiDocument* oPendingPartDoc = nullptr;
  // The part each element 0 (the base) to 16 grew in at the last CreatePlate and the plane it
  // stands on; nullptr where there is none.
  std::array<IAiDocument*, 17> ElemDocs{};
  std::array<IAiWorkPlane*, 17> ElemBasePlanes{};

  // A sketch named "Эскиз " & name on the plane; nullptr without a plane, or when Inventor made
  // none (a refusal raises).
  IAiSketch* CreateSketch(IAiWorkPlane*& plane, const QString& name, bool bHide);
  // The part's work plane of that name, made at the offset (cm) from the base plane when the
  // part has none; nullptr when none can be made.
  IAiWorkPlane* CreateOffsetPlane(IAiWorkPlane*& basePlane, const QString& name, double offset_cm);
  // Saves the document and returns its file name. A new one is named as Inventor's dialog for a
  // new document names it, and mayTake (when given) may refuse the file before anything is saved
  // (it has said why). An empty name stops the job (a failed save said).
  QString SaveDocAs(IAiDocument*& document, StatusLabel* label,
                    const std::function<bool(const QString& file)>& mayTake = {});
  void SetViewOrientation(IAiDocument*& document, long orientation);

  // Documents and the program's attribute set.
  QString TemplateFileName(long documentType);
  IAiDocument* NewPartDoc(const QString& sTemplate, bool bActivePart);
  IAiDocument* NewAssemblyDoc(const QString& sTemplate, const QString& sBoardFileName);
  IAiDocument* NewDrawingDoc(const QString& sTemplate);
  // Saves a component part into the ComponentsPCB folder under the name, replacing the file
  // there (the old file comes back when the save fails), and writes the part number into it.
  void SavePart(IAiDocument* document, const QString& name, const QString& partNumber);
  // A STEP model imported into a new part (Documents.Open) saved as partPath, a file of the
  // ComponentsPCB folder (SavePart), and closed; true when saved.
  bool ImportStepModel(const QString& stepPath, const QString& partPath);
  static QString AttrValue(IAiAttributeSets* sets, const QString& name);
  // False, said as "ValueToAttr:", when the attribute could not be written.
  static bool ValueToAttr(IAiAttributeSets* sets, const QString& name, const QString& value);

  // Outlines and solids (ai_outlines.cpp). Lengths in the model are millimetres, in Inventor
  // centimetres.
  // Draws the checked entities, loop by loop, each joined to the sketch points of the one
  // before; a clearance above 0 then replaces the outline by its offset. False when an entity
  // could not be drawn (Inventor made nothing of it, or its ends meet nothing), the offset failed
  // or an error ended the drawing: the sketch lacks part of the outline.
  bool DrawOutlines(const EntityArray& entities, IAiSketch*& sketch, double dClearance_mm);
  // Extrudes the closed loops of the sketch by the distance, to the plane (else between the
  // sketch's plane and it) or between two planes; names and colours the feature through the
  // render style. Nothing when no sound feature was made, which is noted by the feature's name
  // (NotMade) unless the caller keeps it quiet; a cut that Inventor made but could not compute
  // had nothing to cut and is not noted. With the profile flag every loop but the outline is a
  // cut-out: a feature grown without them is noted too. A stop gives the feature as made.
  IAiFeature* ExtrudeFeature(IAiSketch*& sketch, const QString& name, const QString& colour,
                             long operation, bool profileFlag, const QString& styleName,
                             StatusLabel* label, long direction, double distance_cm,
                             IAiWorkPlane* toPlane, IAiWorkPlane* fromPlane,
                             IfNotGrown ifNotGrown = IfNotGrown::Say);
  // True for a feature Inventor computed; any other feature is deleted.
  bool IsFeatureHealthy(IAiFeature* feature);
  // The outline drawn into a new sketch on the plane and extruded to the other plane; a feature
  // grown from an outline drawn in part is noted as such.
  IAiFeature* DrawAndExtrude(const EntityArray& entities, IAiWorkPlane*& sketchPlane,
                             IAiWorkPlane*& toPlane, const QString& name, const QString& colour,
                             QString styleName, StatusLabel* label, long operation,
                             double clearance_mm, IfNotGrown ifNotGrown = IfNotGrown::Say);
  // Notes a feature grown from a sketch that lacks part of its outline.
  void GrownInPart(const QString& name);
  // The document's render style of the name, made in the colour (empty: by height) when it is
  // new; nullptr when there is none.
  IAiRenderStyle* ApplyRenderStyle(IAiDocument* document, double height_mm,
                                   const QString& styleName, const QString& colour);

  // Every usable polygon extruded from the base plane to toPlane (made on the base plane at the
  // layer's thickness when null, and handed back); cut-outs are cut. Errors are reported as
  // "CreatePolygons:".
  void CreatePolygons(const PolygonArray& polygons, IAiWorkPlane*& basePlane,
                      const QString& planeName, const QString& featureName, const QString& colour,
                      long operation, StatusLabel* label, IAiWorkPlane*& toPlane,
                      double clearance_mm);
  // The clearances cut out of a pour around the pads, vias, tracks and polygons whose flags are
  // set, one pass each with its status text and feature name.
  void CutClearances(const ComponentArray& padItems, const ComponentArray& viaItems,
                     const EntityArray& tracks, const PolygonArray& polygons, bool bPads,
                     bool bVias, bool bTracks, bool bPolygons, IAiWorkPlane*& basePlane,
                     IAiWorkPlane*& toPlane, const QString& colour,
                     const std::array<QString, 4>& texts, const std::array<QString, 4>& names,
                     double clearance_mm, StatusLabel* label);

  // Holes and their plating (ai_holes.cpp).
  void CreateHoles(IAiDocument*& part, const ElementSwitches& bElemExtr,
                   const std::array<QString, kElementCount>& sArrColor,
                   const QString& sketchPlaneName, const QString& toPlaneName, StatusLabel* label,
                   bool bPads, bool bVias, bool bTracks, bool bPours, bool bPolygons,
                   bool bBlindVias);
  void ExtrudeHoles(const HoleTable& holes, IAiDocument*& part, const QString& colour,
                    const QString& sketchPlaneName, const QString& toPlaneName, StatusLabel* label,
                    bool bBlind);
  void CreateHolesMetall(IAiDocument*& document, const QString& sketchPlaneName,
                         const QString& toPlaneName,
                         const std::array<QString, kElementCount>& sArrColor, StatusLabel* label);
  void ExtrudeHolesMetall(const HoleTable& holes, IAiDocument*& document,
                          IAiWorkPlane*& sketchPlane, IAiWorkPlane*& toPlane, const QString& colour,
                          double thickness_mm, StatusLabel* label);

  // The composite board (ai_composite.cpp): the base and the separate element parts saved into
  // the folder, inserted at the origin and mated to the base on their planes; the assembly saved.
  // elementParts: the part of each element 0 (the base) to 16, nullptr where there is none.
  IAiDocument* CreateCPCB(const QString& folder, IAiDocument*& assembly,
                          const std::array<IAiDocument*, 17>& elementParts, IAiDocument* tElemPart,
                          IAiDocument* bElemPart, IAiDocument* copperPart, IAiDocument* platingPart,
                          StatusLabel* label);
  IAiOccurrence* AddSubstrate(IAiComponentDefinition* assemblyDefinition, IAiDocument* basePart,
                              const QString& path, StatusLabel* label);
  IAiOccurrence* AddExtrOccu(IAiComponentDefinition* assemblyDefinition, IAiDocument* part,
                             IAiOccurrence* substrateOccurrence, const QString& path,
                             const QString& name, const QString& planeName, StatusLabel* label);
  // Component, pad and via bodies (ai_bodies.cpp). Mode "0" grows groups of up to 100 items
  // that share one body, "1" one body per item (with a clearance above 0: cut, grown by it);
  // any other mode nothing.
  void CreateSimpleFeatures(const ComponentArray& items, IAiWorkPlane*& basePlane,
                            const QString& name, const QString& colour, const QString& mode,
                            StatusLabel* label, IAiWorkPlane*& placeOnPlane, const QString& placeOn,
                            double clearance_mm);
  void ExtrudeSimpleFeaturesByLayer(const ComponentArray& items, IAiWorkPlane*& basePlane,
                                    const QString& name, const QString& colour,
                                    const QString& placeOn, IAiWorkPlane*& placeOnPlane,
                                    StatusLabel* label);
  void ExtrudeSimpleFeaturesByPiece(const ComponentArray& items, IAiWorkPlane*& basePlane,
                                    const QString& name, const QString& colour,
                                    const QString& placeOn, IAiWorkPlane*& placeOnPlane,
                                    StatusLabel* label, double clearance_mm);
  // One body; fromLibrary draws the library outline at the origin (the model part's body).
  void ExtrudeSimpleFeature(clsComponentPCB* item, IAiWorkPlane*& basePlane, bool fromLibrary,
                            const QString& name, long direction, StatusLabel* label,
                            double clearance_mm, const QString& placeOn, const QString& colour,
                            IAiWorkPlane*& placeOnPlane);
  // The sketch a body's outline is drawn in: on the side plane of a raised body, else on the
  // place-on plane or the base plane; nullptr for a name of neither side.
  IAiSketch* GetSidePlane(const QString& name, const QString& key, double offset_cm,
                          IAiWorkPlane*& basePlane, IAiWorkPlane* placeOnPlane);
  // A circle or rectangle of the item, in board or library coordinates, grown by the clearance;
  // false when Inventor did not draw it all.
  bool DrawSimpleOutline(IAiSketch*& sketch, clsComponentPCB& item, bool fromLibrary,
                         double clearance_mm);
  static long OppositeDirection(long direction);

  // Tracks, silkscreen strokes and texts (ai_strips.cpp, ai_texts.cpp). Mode "0" grows groups
  // of up to 50 strokes, "1" one body per stroke; the layer plane is made when none is given and
  // handed back.
  void ExtrudeEntities(const EntityArray& entities, IAiWorkPlane*& basePlane,
                       const QString& planeName, const QString& name, const QString& colour,
                       const QString& mode, const ComponentArray& components, StatusLabel* label,
                       IAiWorkPlane*& layerPlane, double clearance_mm);
  void ExtrudeSlotsByLayer(const EntityArray& entities, IAiWorkPlane*& basePlane,
                           IAiWorkPlane*& layerPlane, const QString& name, const QString& colour,
                           const ComponentArray& components, StatusLabel* label);
  // False when a stroke could not be drawn whole.
  bool DrawSlotOutlines(IAiSketch*& sketch, const EntityArray& group, StatusLabel* label);
  void CreateSlotsByPiece(const EntityArray& entities, IAiWorkPlane*& basePlane,
                          IAiWorkPlane*& layerPlane, const QString& name, const QString& colour,
                          const QString& styleName, const ComponentArray& components,
                          StatusLabel* label, double clearance_mm);
  void ExtrudeSlotsByPiece(const EntityArray& entities, IAiWorkPlane*& basePlane,
                           IAiWorkPlane*& layerPlane, const QString& name, const QString& colour,
                           const QString& styleName, StatusLabel* label, double clearance_mm);
  void ExtrudeTextByPiece(const EntityArray& entities, IAiWorkPlane*& basePlane,
                          IAiWorkPlane*& layerPlane, const QString& name, const QString& colour,
                          const ComponentArray& components, StatusLabel* label);
  void Create3DText(const EntityArray& entities, IAiWorkPlane*& basePlane,
                    IAiWorkPlane*& layerPlane, const QString& name, const QString& colour,
                    StatusLabel* label);
  // True when the text box was made.
  bool DrawText(IAiSketch*& sketch, const clsEntity& entity);
  static long HorizontalTextAlignment(const clsEntity& entity);
  static long VerticalTextAlignment(const clsEntity& entity);

  // The board assembly (ai_assembly.cpp). The current assembly and the board part placed first.
  IAiDocument* oAssemblyDoc = nullptr;
  IAiDocument* oPlateDoc = nullptr;
  // The current assembly's file: its own for an update, where it will be saved for a new one;
  // the ComponentsPCB folder beside it takes the models made for it.
  QString assemblyFile_;
  // The file of a new board assembly in the folder: the ECAD file's name with every ".pcb" taken
  // out (letter case ignored), ".iam".
  QString NewAssemblyPath(const QString& folder) const;
  // The document Inventor holds open under the path (compared without case, either separator);
  // none when closed or for an empty path.
  IAiDocument* OpenDocument(const QString& path);
  // The names of the files of a job whose new board document goes to `file` (and, with
  // newAssembly, whose new assembly goes beside it) are freed before it saves anything
  // (FreeNamesOfJob): false, said and with the stop request, when they stay held.
  bool JobNamesFree(const QString& file, bool newAssembly, bool bCopyModels);
  void CheckBaseOccurrence(bool& bSuccess);
  // True when the component's occurrence reached the assembly (even where a later step of it,
  // its name, fixed flag or designator, failed): only then does it stand there to get its texts.
  bool AssemblyComponentAdd(const QString& sModelFile, const QString& sRefDes,
                            const QString& sOccuName, bool bFix, double X, double& Y, double Z,
                            double dRotation, double dSignSide);
  AiMatrix ComponentTransform(double X, double Y, double Z, double dRotation, double dSignSide);
  void SetUniqueOccurrenceName(IAiOccurrence* oOccurrence, const QString& sName);
  long DeleteReplacedComponents(StatusLabel* lblStatus1, StatusLabel* lblStatus2);
  // True when every checked component without a model was given a part to make (whether or not
  // Inventor made it): a component still without a model then was lost.
  bool Create3DComponents(const QString& sTemplatePart, bool bCopyModels, StatusLabel* lblStatus1,
                          StatusLabel* lblStatus2);
  static bool MatricesEqual(const AiMatrix& m1, const AiMatrix& m2);
  // Gives the occurrence the placement: false when Inventor refused it or the occurrence does
  // not stand there afterwards.
  static bool MoveOccurrence(IAiOccurrence& occurrence, const AiMatrix& place);
  // The designator of the occurrence (empty for one without, as the board's); false when
  // Inventor gave no occurrence or not its attributes.
  static bool ReadDesignator(IAiOccurrence* occurrence, QString& refDes);
  // The occurrence as the user finds it in Inventor's tree: its name, or its number in the
  // assembly when Inventor gives neither the occurrence nor its name.
  static QString OccurrenceName(IAiOccurrence* occurrence, int number);

  // One formatted text box per component in the sketch: a drawing sketch places them around the
  // board's centre, and a detail view's sketch, or any with bOnlyInSideView, takes only
  // components inside the view; a model sketch (IAiSketch) places them at the board's
  // coordinates in nFontColor.
  void AttrsAdd(const ComponentArray& arrComp, IAiObject* oSketch, double dSignSide, bool bRefDes,
                bool bValue, const QString& sAttrPos, const QString& sFontSize, long nFontColor,
                StatusLabel* lblStatus2, bool bOnlyInSideView);
  // The note's markup: the first line underlined when both texts are written, the value on a
  // second line; text marks escaped.
  static QString NoteMarkup(const QString& note, const QString& value, const QString& fontName,
                            const QString& sizeText, bool bRefDes, bool bValue);
  // Names the sketch; a name another sketch of the view holds becomes name " 1", " 2" ... Any
  // other refusal ends the search.
  static void NameSketchUnique(IAiDrawingView* view, IAiDrawingSketch* sketch, const QString& name);
  static bool SketchNameTaken(IAiDrawingView* view, IAiDrawingSketch* sketch, const QString& name);

  // Mounting views (ai_mounting_views.cpp).
  bool CheckMountingView(IAiDrawingView* oView, const QString& sDrawName, const QString& sDrawPath,
                         const QString& sType, const QString& sGraphicName,
                         const QString& sPartNumber, StatusLabel* lblStatus);
  static void CollectMountingViews(QVector<IAiDrawingView*>& arrViews, IAiDrawingView* oView,
                                   bool bAppend, long& lCount);
  // One view of RefreshMountingViews put back as a fresh copy from its drawing, at its place with
  // its mark and notes, the old one deleted: true. Otherwise the view stays as it was (a copy made
  // for it deleted again) and is named in notRefreshed; `go` false when the run ends there (its
  // drawing was nowhere).
  bool RefreshMountingView(IAiDocument& drawing, IAiDrawingView& view, StatusLabel* lblStatus1,
                           QStringList& notRefreshed, bool& go);

 private:
  // One run of CreatePlate with its documents, switches and steps (ai_plate.cpp).
  class PlateRun;
  // The lines of NotMade waiting to be said, and how many NotMadeReports live.
  QStringList notMade_;
  int notMadeDepth_ = 0;
  // The component model whose part is being made, named after each line of NotMade: its features'
  // names ("Основание") do not tell which it is.
  QString notMadeModel_;
  void SayNotMade();
  // The connected Inventor, raising an automation error when there is none.
  IAiApplication& Inventor() const;
  // Occurrence names in use (lower case) in the assembly they were read from.
  QSet<QString> occurrenceNames_;
  IAiDocument* occurrenceNamesOf_ = nullptr;
  QString TemplateFor(const QString& sTemplate, long documentType, const QString& mask);
  void CopyPartsOnce(const QString& ffnDoc, const QString& sDirCompPCB, int& partsCopyCount,
                     int& refReplaceCount, const QString& ffnMountViewModel,
                     QSet<QString>& treated);
};
