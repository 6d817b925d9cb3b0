#pragma once
// The program's wiring: what the entry routine is handed before it runs.

struct McadLinks;

// Puts a new link object of each MCAD system into the slots.
void NewMcadLinks(McadLinks& links);

// Hands the entry routine the program's forms and the maker of the three MCAD link objects, and
// the previews the current links.
void InstallProgramStartup();
