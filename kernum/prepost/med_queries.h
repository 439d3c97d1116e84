// Names the kernel gives to the objects of MED files, and the questions the
// MED writers and readers ask of a file before touching it.
//
// File arguments are file names (200 characters). A file identifier argument
// is in and out: 0 means the file is not open; the routine then opens it
// read-only, closes it before returning and leaves 0; an identifier that is
// not 0 is used as it stands and the file left open.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// A failed MED operation (codret not 0): DVP_97 with the operation's name.
void med_check(Int codret, std::string_view operation);

// MED mesh name (64) of a kernel mesh (8): the name itself; length its
// significant length; codret 0.
void mdnoma(TextOut medname, Int& length, std::string_view meshname, Int& codret);
// MED field name (64): the result name alone, or with inresult 1 the result
// name padded with "_" to 8 characters followed by the symbol.
void mdnoch(TextOut medname, Int& length, Int inresult, std::string_view resultname, std::string_view symbol,
            Int& codret);
// Family name (64) from its number and its ngroups group names (80 characters
// each, laid end to end): the names joined by "_" when they fit in 64
// characters, else "FAMILLE_<number>". Also stored in names(rank + 1).
void mdnofa(Int number, std::string_view groupnames, Int ngroups, Int rank, TextTable names, TextOut famname);

// Does the mesh medname exist: exists 1 with its space dimension, or 0 (and
// with listing not 0, the meshes of the file are listed).
void mdexma(std::string_view file, Int& fid, std::string_view medname, Int listing, Int& exists, Int& dimension,
            Int& codret);
// The first mesh of the file: exists 1, its name and space dimension, or 0.
void mdexpm(std::string_view file, Int& fid, TextOut medname, Int& exists, Int& dimension, Int& codret);
// Does the field exist with the ncomp components named by the K16 vector
// compnames: status 0 absent, 1 present with all of them, 2 some missing.
// When present: ncompfile its number of components, and compobject (a K16
// vector created on the volatile base) its component names.
void mdexcc(std::string_view file, Int& fid, std::string_view fieldname, Int ncomp, std::string_view compnames,
            Int& status, Int& ncompfile, std::string_view compobject, Int& codret);
// The number of values (points times values, over the profiles) of the field
// at the step (numdt, numit) for one entity and geometry type.
void mdexcv(std::string_view file, Int& fid, std::string_view fieldname, Int numdt, Int numit, Int enttype,
            Int geotype, Int& nvalues, Int& nprofiles, Int& codret);
// Status of a step: 0 no field, 1 field without the components asked, 2 no
// values at this step for this type, 3 values of the expected count, 4 values
// of another count.
void mdexch(std::string_view file, Int& fid, std::string_view fieldname, Int numdt, Int numit, Int ncomp,
            std::string_view compnames, Int expected, Int enttype, Int geotype, Int& status, Int& ncompfile,
            std::string_view compobject, Int& nvalues, Int& nprofiles, Int& codret);
// The steps of the field that have values for one entity and geometry type:
// prefix.NUME (pairs time step number, iteration number) and prefix.INST
// (times), on the volatile base; nsteps 0 and nothing created when none has.
void mdchin(std::string_view file, Int& fid, std::string_view fieldname, Int enttype, Int geotype,
            std::string_view prefix, Int& nsteps, Int& codret);
void mdchii(Int fid, std::string_view fieldname, Int enttype, Int geotype, std::string_view prefix, Int& nsteps,
            Int& codret);
