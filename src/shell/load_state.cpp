#include "shell/load_state.h"

#include "platform/program_state.h"

void LoadState::SetSourceKind(const QString& kind) {
  SourceAD = kind == "1";
  SourceEPCB = kind == "2";
  SourcePCAD = kind == "3";
  SourceIDF = kind == "4";
  SourceCAM = kind == "5";
}

void LoadState::reset() { *this = LoadState(); }

LoadState& Load() { return ProgramState<LoadState>("Load()"); }
