#pragma once
// One read of an IDF pair: the model it builds, the context it reports to, the element switches
// and the reader's own state (unit factor, loop points). Every step of the IDF reader works on
// one of these, so two pairs can be read into two models side by side.

#include "ecad/idf/idf_records.h"
#include "shell/element_layers.h"

struct BoardModel;
struct LoadContext;

struct IdfRead {
  IdfRead(BoardModel& target, const LoadContext& context, const ElementSwitches& elements)
      : board(target), ctx(context), loaded(elements) {}
  IdfRead(const IdfRead&) = delete;
  IdfRead& operator=(const IdfRead&) = delete;

  BoardModel& board;
  const LoadContext& ctx;
  ElementSwitches loaded;
  IdfReaderState state;
};
