#pragma once
// The program's wiring: what the entry routine is handed before it runs.

class FileSystemShell;
struct McadLinks;

// Puts a new link object of each MCAD system into the slots.
void NewMcadLinks(McadLinks& links);

// The stand-in CATIA's thumbnail handler of its parts and products, registered with the shell.
void RegisterCatiaThumbnails(FileSystemShell& shell);

// Hands the entry routine the program's forms and the maker of the three MCAD link objects, and
// the previews the current links; the stand-in MCAD servers are installed, CATIA with its
// thumbnails in the program's shell.
void InstallProgramStartup();

// The program's link to live P-CAD and Expedition designs, and the stand-in ECAD programs that
// the data folder's session file lists, started before the entry routine looks for running
// windows.
// Window tests keep their link doubles and do not call it.
void InstallLiveDesigns();
