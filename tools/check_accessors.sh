#!/bin/bash
# The core routines below the windows take the board, settings, load state and platform they use
# as parameters; only the thin adapters named after the program's entry points fetch them from
# the program's state. This check fails when one of the program-wide state's accessors (Board(),
# Load(), Settings(), Platform(), App(), Elements(), ObjectIds()) is called in a watched folder
# outside the adapters allowed below.
#
#   tools/check_accessors.sh [FILE...]   every tracked .cpp/.h of the watched folders, or the
#                                        files named (those outside the folders are passed over)
#
# Prints file:line, the call and the function it is in for each finding; exits 1 on a finding.
# A call is placed in the function whose definition starts last at the line's left margin before
# it (the project's layout: definitions at column 0, bodies indented).
set -u
cd "$(git rev-parse --show-toplevel)" || exit 2

WATCHED=(src/model src/ecad/altium src/ecad/idf src/ecad/live src/library)
WATCHED+=(src/ecad/load src/editor)
# The MCAD links: the export driver, the job runner, the shared routines and the three links.
WATCHED+=(src/mcad src/mcad/solidworks src/mcad/inventor src/mcad/catia)

# The allowed adapters: "path:function" (function as written before its "(", with its class:
# "WorkWithEP::ReadEPData"), or "path:*" for a whole file. Why each is kept:
# docs/architecture.md, "Adapters".
ALLOWED=(
  # Altium: the program's load, layer list and move of the chosen files, the file of a slot,
  # the comparison window's refresh.
  src/ecad/altium/ad_compare.cpp:RunBoardComparison
  src/ecad/altium/ad_moves.cpp:ModifyAD
  src/ecad/altium/ad_reader.cpp:ReadADData
  src/ecad/altium/ad_reader.cpp:ReadADLayers
  src/ecad/altium/ad_writeback.cpp:ADSlotPath
  # The program's load: the library partner of the chosen IDF board file, the reader of the
  # chosen source.
  src/ecad/load/load_choice.cpp:FindIdfLibraryFile
  src/ecad/load/source_reader.cpp:ReadSourceBoard
  # The attribute editors' view of the program: its board, load, settings, thickness table, live
  # link and event pump, made for the main window.
  src/editor/attribute_editors.cpp:ProgramAttributeEditing
  # P-CAD reader: the program's read and designator list.
  src/ecad/live/pc_board.cpp:WorkWithPC::ReadPCData
  src/ecad/live/pc_board.cpp:WorkWithPC::ReadRefDesList
  # The P-CAD link's own entry points (the DBX library, the open design, write-back of Board()).
  src/ecad/live/work_with_pc.cpp:IsAlias
  src/ecad/live/work_with_pc.cpp:WorkWithPC::Dbx
  src/ecad/live/work_with_pc.cpp:WorkWithPC::InstalDBXDLL
  src/ecad/live/work_with_pc.cpp:WorkWithPC::ModifyPCAD
  src/ecad/live/work_with_pc.cpp:WorkWithPC::MoveComponent
  src/ecad/live/work_with_pc.cpp:WorkWithPC::PcFileIsSaved
  src/ecad/live/work_with_pc.cpp:WorkWithPC::PcadIsOpen
  src/ecad/live/work_with_pc.cpp:WorkWithPC::ReleaseDbx
  src/ecad/live/work_with_pc.cpp:WorkWithPC::UpdatePlateDensity
  # The Expedition link: attach, the program's read, saving, attribute and move write-back.
  src/ecad/live/work_with_ep.cpp:WorkWithEP::CompAttrSet
  src/ecad/live/work_with_ep.cpp:WorkWithEP::ConnectExpedition
  src/ecad/live/work_with_ep.cpp:WorkWithEP::FileIsSaved
  src/ecad/live/work_with_ep.cpp:WorkWithEP::ModifyEPCB
  src/ecad/live/work_with_ep.cpp:WorkWithEP::ReadEPData
  # The installed live link behind the program's P-CAD and Expedition entry points.
  src/ecad/live/live_link.cpp:NoPcadDesign
  src/ecad/live/live_link.cpp:RecordingLiveLink::ConnectExpedition
  src/ecad/live/live_link.cpp:RecordingLiveLink::PcadIsOpen
  src/ecad/live/live_link.cpp:RecordingLiveLink::UpdatePlateDensity
  # The accessors of the registry's slots themselves: each reads or fills its slot.
  src/ecad/live/live_link.cpp:Installed
  src/ecad/live/live_link.cpp:InstallLiveLink
  src/library/preview_links.cpp:PreviewLinks
  # The library: the named lookups and old signatures over LibraryRules, the library window's
  # commands on the program's settings, the platform's file remover, dialogs and previews.
  src/library/components_folder.cpp:DeleteComponentFile
  src/library/components_folder.cpp:DeleteFileWithRetry
  src/library/found_models.cpp:UpdateFoundModels
  src/library/library_folders.cpp:BrowseLibraryFolder
  src/library/library_scan.cpp:ListFile
  src/library/library_window.cpp:ChooseLibraryMcad
  src/library/library_window.cpp:LibraryFolder
  src/library/library_window.cpp:OpenModelFolder
  src/library/library_window.cpp:OpenModelFile
  src/library/library_window.cpp:RescanLibrary
  src/library/library_window.cpp:StoreLibraryFolder
  src/library/library_window.cpp:ClearLibraryFolder
  src/library/model_library.cpp:ModelLibrary::optMCAD_Click
  src/library/model_name_affixes.cpp:AddModelNameAffixes
  src/library/model_name_affixes.cpp:StripModelNameAffixes
  src/library/model_previews.cpp:McadPreviewPicture
  src/library/model_previews.cpp:RemoveStaleCaches
  src/library/model_search.cpp:FindModelFileByName
  src/library/model_search.cpp:LibraryWindowModelRows
  src/library/model_search.cpp:MainWindowModelRows
  src/library/model_search.cpp:ProgramLibraryRules
  src/library/model_tree.cpp:BuildModelTree
  src/library/versioned_files.cpp:FindVersionedFile
  # The IDF read and export of the program's board: the load, the pair read with the program's
  # settings and thickness table, the export's options and settings, the notes and library file.
  src/ecad/idf/idf_load.cpp:ReadIdfData
  src/ecad/idf/idf_load.cpp:ReadIdfPair
  src/ecad/idf/idf_writer.cpp:ExportIdf
  src/ecad/idf/idf_writer.cpp:IdfWriteOptionsOfLoad
  src/ecad/idf/idf_writer.cpp:IdfWriteSettingsOfProgram
  src/ecad/idf/idf_writer.cpp:WriteIdfNotes
  src/ecad/idf/idf_writer.cpp:WriteIdfLibraryFile
  # The model's named routines on the program's board, each over a version given the board,
  # the setting or the font list.
  src/model/board_model.cpp:ClearBoardModel
  src/model/component_outlines.cpp:FirstPadPosition
  # The object counter's own routines: each takes, skips, reads, rewinds or restarts the one
  # counter behind every identifier.
  src/model/entity.cpp:NextObjectNumber
  src/model/entity.cpp:SkipObjectIDs
  src/model/entity.cpp:ObjectIdCounterNow
  src/model/entity.cpp:RewindObjectIDs
  src/model/entity.cpp:ResetObjectIDs
  src/model/entity_array.cpp:AddArcToEntity
  src/model/final_sorting.cpp:FinalSorting
  src/model/line_files.cpp:FontIsInstalled
  src/model/outline_chaining.cpp:ShiftBoardOutlineToOrigin
  src/model/pour_clearance.cpp:IntersectionWithPour
  src/model/refdes_lists.cpp:ArrayRefDesFromClipboard
  # The MCAD links: the one place the program's export context is made of the program's state;
  # the registry slots of the links, the layer-thickness dialog, the parts copier and the Altium
  # write-back; the export dialog's read of its stored options into the load's switches; the job
  # window's header, which only declares its own Load event (named like the accessor).
  src/mcad/export_context.cpp:ProgramExportContext
  src/mcad/mcad_link.cpp:Links
  src/mcad/exec_dialog.cpp:ThicknessOpenerSlot
  src/mcad/creation_queue.cpp:CopyPartsLinks
  src/mcad/job_runner.cpp:InstallAltiumMoveWriter
  src/mcad/export_options.cpp:GetSettingRegistry
  src/mcad/job_runner.h:*
)

if [ $# -gt 0 ]; then
  files=()
  for f in "$@"; do
    for d in "${WATCHED[@]}"; do
      case "$f" in "$d"/*.cpp | "$d"/*.h) [ -f "$f" ] && files+=("$f") ;; esac
    done
  done
else
  mapfile -t files < <(git ls-files -- "${WATCHED[@]/%//*.cpp}" "${WATCHED[@]/%//*.h}")
fi
[ ${#files[@]} -eq 0 ] && exit 0

allowed=$(printf '%s\n' "${ALLOWED[@]}")

awk -v allowed="$allowed" '
  BEGIN {
    n = split(allowed, list, "\n")
    for (i = 1; i <= n; ++i) ok[list[i]] = 1
    found = 0
  }
  FNR == 1 { fn = "" }
  {
    line = $0
    # Definitions start at the left margin; a closing brace there ends one.
    if (line ~ /^}/) fn = ""
    else if (line ~ /^[A-Za-z_~]/ && line !~ /^(class|struct|namespace|enum|using|template|typedef|#)/ &&
             line ~ /\(/) {
      head = substr(line, 1, index(line, "(") - 1)
      if (match(head, /[A-Za-z_~][A-Za-z0-9_:~]*$/)) fn = substr(head, RSTART, RLENGTH)
    }
    code = line
    sub(/\/\/.*/, "", code)
    # A declaration or definition of the accessor itself is no call.
    if (code ~ /^[A-Za-z].*[&*] *(Board|Load|Settings|Platform|App|Elements|ObjectIds)\(\) *[;{]/) next
    rest = code
    # A member, or a function of that name in a class or namespace, is no call; "::App()" is.
    while (match(rest, /(^|[^A-Za-z0-9_.>:]|^::|[^A-Za-z0-9_:>]::)(Board|Load|Settings|Platform|App|Elements|ObjectIds)\(\)/)) {
      call = substr(rest, RSTART, RLENGTH)
      sub(/^[^A-Za-z]+/, "", call)
      if (!((FILENAME ":" fn) in ok) && !((FILENAME ":*") in ok)) {
        printf "%s:%d: %s called in %s, which is not an allowed adapter\n", FILENAME, FNR, call,
               (fn == "" ? "(file scope)" : fn)
        found = 1
      }
      rest = substr(rest, RSTART + RLENGTH)
    }
  }
  END { exit found }
' "${files[@]}"
status=$?
if [ $status -ne 0 ]; then
  echo "check_accessors: pass the board, settings, load state, platform or tables in as parameters;" \
       "only the adapters listed in tools/check_accessors.sh fetch them." >&2
fi
exit $status
