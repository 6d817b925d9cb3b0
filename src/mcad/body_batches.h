#pragma once
// Batches of bodies the MCAD links grow as one feature each: pads and equal components, lines and
// arcs whose outlines do not overlap (overlapping profiles in one sketch break the feature); the
// lists of checked components and of the distinct models to create; which objects are cut out
// of the copper pours; the place of an outline entity in its closed contour.
//
// A batching routine takes each member out of the caller's array (its slot becomes empty), so
// the caller calls it again until it returns an empty batch. Empty slots are passed over.

#include <QString>

#include "mcad/export_context.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "shell/elements.h"

// The outline of a pad, via pad or component body on the board: a circle for a round record,
// else the four lines of its placed corners 1-2-3-4-1; arcs split into lines on request.
EntityArray BodyContourPcb(const clsComponentPCB& record, bool bArcsToLines);

// The next batch of at most m + 1 pads, or of components of one type (without regard to case)
// and one offset, whose outlines do not overlap, in array order. A batch of pads is named after
// the first pad's type with "   PADS" and gets offset 0 when that pad's height is 0 or the
// thickness of its pad layer, else the type and the pad's offset; a batch of components carries
// its members' type and offset. The name is trimmed. Empty when nothing is left. A failure is
// reported as "EqualHeightComponents:" and gives an empty batch.
ComponentArray EqualHeightComponents(const ThicknessTable& thickness, ComponentArray& items,
                                     double& offset, QString& groupName, int m);

// True when the candidate's outline overlaps no checked member of the batch (boxes touching
// count as overlapping and go to the exact test of the outlines with arcs split).
bool ComponentIsDisjoint(const ComponentArray& batch, const clsComponentPCB& candidate);

// The next batch of at most m + 1 checked, non-text entities whose slot outlines do not overlap,
// in array order; count receives the array's upper index first and then the batch's (0 for an
// empty batch). A failure is reported as "DisjointEntities:" and gives an empty batch.
EntityArray DisjointEntities(EntityArray& entities, int& count, int m);

// True when the candidate's slot outline overlaps no checked member of the batch: boxes at 3
// decimals (touching counts), then the outlines with arcs split. A failure is reported as
// "EntityIsDisjoint:" and gives false.
bool EntityIsDisjoint(const EntityArray& batch, clsEntity& candidate);

// The entities followed by the silkscreen of every checked component in order; empty when the
// context's stop poll says stop. A failure is reported as "EntitiesForSlots:" and gives an empty
// array.
EntityArray EntitiesForSlots(const ExportContext& context, const EntityArray& entities,
                             const ComponentArray& components);

// The checked components in order.
ComponentArray CheckedComponents(const ComponentArray& components);

// The checked, mounted components of the context's board on the sides chosen for the export
// (elements 15 and 16 of the load's ElemChecked; top first), one per distinct model name, type
// and graphic name (exact): the models the links create. A stop request ends the scan with what
// was found.
ComponentArray CheckedComponentsForMCAD(const ExportContext& context);

// No component, not checked, or printed on the board.
bool IsSkippedComponent(const clsComponentPCB* component);

// The name of the k-th (from 0) of the loops a polygon is grown as (LoopsOfTouchingContour): the
// polygon's own name for the first, the name and the loop's number in brackets for the others
// ("Top  заливка 3 (2)").
QString LoopFeatureName(const QString& name, size_t k);

// Whether an object is cut out of the copper pours: never for no object, an unchecked one, a
// text or a polygon without contour (the contour is copied out); always with clearance 0; else
// when its box comes within the clearance of a pour of its side of the board
// (IntersectionWithPour).
bool ComponentIntersectsPour(const BoardModel& board, const clsComponentPCB* component,
                             double clearance);
bool EntityIntersectsPour(const BoardModel& board, clsEntity* entity, double clearance);
bool PolygonIntersectsPour(const BoardModel& board, const clsPolygon* polygon, EntityArray& contour,
                           double clearance);

// The place of entity index in its contour by the loop numbers: 4 first, 2 inside, 3 last, 0
// otherwise. The second argument does not enter the result.
int EntityLoopPosition(const EntityArray& entities, int unused, int index);
