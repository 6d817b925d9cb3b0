#pragma once
// The program's wiring: what the entry routine is handed before it runs.

struct McadLinks;

// Puts a new link object of each MCAD system into the slots.
void NewMcadLinks(McadLinks& links);

// Hands the entry routine the program's forms and the maker of the three MCAD link objects, and
// the previews the current links.
void InstallProgramStartup();

// The program's link to live P-CAD and Expedition designs, and the stand-in ECAD programs that
// the data folder's session file lists, started before the entry routine looks for running
// windows.
// Window tests keep their link doubles and do not call it.
void InstallLiveDesigns();
