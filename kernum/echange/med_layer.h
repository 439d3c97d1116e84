// The MED file library as the kernel calls it: one wrapper per MED operation,
// named vb_<operation>, and the opening routine vb_med_open. Nothing else in
// the kernel calls the library.
//
// Kernel integers are 8 bytes, the library's 4 bytes: input integers are
// narrowed (a value outside the 4-byte range is a fatal assertion), outputs
// sign-extended; integer arrays go through a temporary 4-byte copy for one
// call. Reals pass without copy. Input texts are blank-padded kernel texts
// (trailing blanks dropped for the library); output texts are blank-padded
// to the caller's width. Tables of names (group names, component names and
// units, axis names and units) are laid end to end in one text.
//
// Every wrapper ends with codret: the library's return code, 0 on success,
// negative on failure. The caller tests it and reports failures
// (DVP_97 with the operation's name and the code).
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Filters of the library (block selections of entities for parallel writes),
// allocated by vb_mfrall and released by vb_mfrdea. The wrappers that take a
// filter use the first one of the array.
struct MedFilters {
    void* data = nullptr;
    Int n = 0;
};

// MED access modes the kernel uses.
inline constexpr Int med_acc_rdonly = 0;
inline constexpr Int med_acc_rdwr = 1;
inline constexpr Int med_acc_creat = 3;

namespace vb_med_module {

// Version (major, minor, release) in which files are created when the
// command asks none.
inline constexpr Int bkwd_vers[3] = {4, 0, 0};

struct MedOpenArgs {
    std::optional<bool> parallel;
};

// Opens (or creates, mode 3) a file. In parallel: collective opening on the
// current communicator, whatever the mode. Creation in sequence writes the
// version of the command's VERSION_MED (4.0.0 without it) and reports it
// with MED_8; an unsupported version is MED_9 (fatal).
void vb_med_open(Int& fid, std::string_view name, Int mode, Int& codret, const MedOpenArgs& args = {});

}  // namespace vb_med_module

// ------------------------------------------------------------------ files
void vb_mfiope(Int& fid, std::string_view name, Int mode, Int& codret);
void vb_mfivop(Int& fid, std::string_view name, Int mode, Int major, Int minor, Int release, Int& codret);
void vb_mpfope(Int& fid, std::string_view name, Int mode, Int comm, Int& codret);
void vb_mficlo(Int fid, Int& codret);
// hdfok, medok: 1 or 0. A file HDF5 cannot open gives codret -1, flags 0.
void vb_mficom(std::string_view name, Int& hdfok, Int& medok, Int& codret);
void vb_mficow(Int fid, std::string_view description, Int& codret);
void vb_mfinvr(Int fid, Int& major, Int& minor, Int& release, Int& codret);
void vb_mlbnuv(Int& major, Int& minor, Int& release, Int& codret);

// ------------------------------------------------------------------ meshes
// The one dimension is both the space and the mesh dimension; axis names
// and units: dim texts of 16 characters.
void vb_mmhcre(Int fid, std::string_view mesh, Int dim, Int meshtype, std::string_view description,
               std::string_view dtunit, Int axistype, std::string_view axisnames, std::string_view axisunits,
               Int& codret);
void vb_mmhnmh(Int fid, Int& n, Int& codret);
void vb_mmhmii(Int fid, Int meshit, TextOut mesh, Int& spacedim, Int& meshtype, TextOut description,
               Int& codret);
void vb_mmhcow(Int fid, std::string_view mesh, JvSpan<const double> coords, Int switchmode, Int nnodes,
               Int& codret);
void vb_mmhcaw(Int fid, std::string_view mesh, const MedFilters& filter, JvSpan<const double> coords,
               Int& codret);
void vb_mmhcyw(Int fid, std::string_view mesh, JvSpan<const Int> conn, Int length, Int switchmode, Int ncells,
               Int enttype, Int geotype, Int cmode, Int& codret);
void vb_mmhyaw(Int fid, std::string_view mesh, JvSpan<const Int> conn, Int length, Int enttype, Int geotype,
               Int cmode, const MedFilters& filter, Int& codret);
void vb_mmhenw(Int fid, std::string_view mesh, JvSpan<const Int> numbers, Int n, Int enttype, Int geotype,
               Int& codret);
void vb_mmhfnw(Int fid, std::string_view mesh, JvSpan<const Int> families, Int n, Int enttype, Int geotype,
               Int& codret);
void vb_mmhgnw(Int fid, std::string_view mesh, Int enttype, Int geotype, JvSpan<const Int> numbers, Int n,
               Int& codret);
void vb_mmhnme(Int fid, std::string_view mesh, Int datatype, Int enttype, Int geotype, Int cmode, Int& n,
               Int& codret);
void vb_mmhaaw(Int fid, std::string_view mesh, Int datatype, JvSpan<const Int> values, Int n,
               const MedFilters& filter, Int enttype, Int geotype, Int& codret);
void vb_mmhraw(Int fid, std::string_view mesh, Int sgeotype, std::string_view attname, Int nentity,
               JvSpan<const double> values, Int& codret);
// Group names: ngroups texts of 80 characters.
void vb_mfacre(Int fid, std::string_view mesh, std::string_view family, Int number, Int ngroups,
               std::string_view groups, Int& codret);
void vb_msdjcr(Int fid, std::string_view localmesh, std::string_view joint, std::string_view description,
               Int domain, std::string_view remotemesh, Int& codret);
// Correspondences: npairs pairs of entity numbers (npairs > 0).
void vb_msdcrw(Int fid, std::string_view localmesh, std::string_view joint, Int numdt, Int numit, Int lenttype,
               Int lgeotype, Int renttype, Int rgeotype, Int npairs, JvSpan<const Int> corr, Int& codret);

// ------------------------------------------------------------------ fields
// Component names and units: ncomp texts of 16 characters.
void vb_mfdcre(Int fid, std::string_view field, std::string_view mesh, Int fieldtype, std::string_view compnames,
               std::string_view compunits, Int ncomp, Int& codret);
void vb_mfdcsi(Int fid, std::string_view field, Int stepit, Int& numdt, Int& numit, double& dt, Int& codret);
void vb_mfdfdi(Int fid, Int fieldit, TextOut field, Int& fieldtype, TextOut compnames, TextOut compunits,
               Int& nsteps, Int& codret);
// A field absent from the file: nsteps 0, codret -1.
void vb_mfdfin(Int fid, std::string_view field, TextOut mesh, Int& nsteps, TextOut compnames, TextOut compunits,
               Int& codret);
void vb_mfdncn(Int fid, std::string_view field, Int& ncomp, Int& codret);
void vb_mfdnfc(Int fid, Int fieldit, Int& ncomp, Int& codret);
void vb_mfdnfd(Int fid, Int& n, Int& codret);
// A field or step absent from the file: nprofiles 0, codret -1.
void vb_mfdonp(Int fid, std::string_view field, Int numdt, Int numit, Int enttype, Int geotype, Int meshit,
               std::string_view mesh, TextOut defprofile, TextOut deflocalization, Int& nprofiles, Int& codret);
void vb_mfdonv(Int fid, std::string_view field, Int enttype, Int geotype, std::string_view mesh, Int numdt,
               Int numit, Int profileit, TextOut profile, Int stmode, Int& profilesize, TextOut localization,
               Int& npoints, Int& nvalues, Int& codret);
void vb_mfdraw(Int fid, std::string_view field, const MedFilters& filter, JvSpan<const double> values,
               std::string_view localization, Int enttype, Int geotype, Int numdt, double dt, Int numit,
               Int& codret);
void vb_mfdrpr(Int fid, std::string_view field, JvSpan<double> values, Int switchmode, Int compselect,
               std::string_view profile, Int stmode, Int enttype, Int geotype, Int numdt, Int numit, Int& codret);
void vb_mfdrpw(Int fid, std::string_view field, JvSpan<const double> values, Int switchmode, Int nentity,
               std::string_view localization, Int compselect, std::string_view profile, Int stmode, Int enttype,
               Int geotype, Int numdt, double dt, Int numit, Int& codret);

// ------------------------------------------------------------------ filters
void vb_mfrall(Int nfilters, MedFilters& filters, Int& codret);
void vb_mfrblc(Int fid, Int nentity, Int nvalperent, Int nconstpervalue, Int constselect, Int switchmode,
               Int stmode, std::string_view profile, Int start, Int stride, Int count, Int blocksize,
               Int lastblocksize, MedFilters& filter, Int& codret);
void vb_mfrdea(Int nfilters, MedFilters& filters, Int& codret);

// ------------------------------------------------------------------ profiles
void vb_mpfnpf(Int fid, Int& n, Int& codret);
void vb_mpfpfi(Int fid, Int profileit, TextOut profile, Int& size, Int& codret);
void vb_mpfprr(Int fid, JvSpan<Int> values, Int size, std::string_view profile, Int& codret);
void vb_mpfprw(Int fid, JvSpan<const Int> values, Int size, std::string_view profile, Int& codret);
void vb_mpfpsn(Int fid, std::string_view profile, Int& size, Int& codret);

// ------------------------------------------------------------------ Gauss localisations
void vb_mlcnlc(Int fid, Int& n, Int& codret);
void vb_mlclci(Int fid, Int locit, TextOut localization, Int& geotype, Int& npoints, Int& spacedim,
               TextOut sectionmesh, Int& codret);
void vb_mlclor(Int fid, JvSpan<double> refcoords, JvSpan<double> pointcoords, JvSpan<double> weights,
               Int switchmode, std::string_view localization, Int& codret);
void vb_mlclow(Int fid, Int geotype, JvSpan<const double> refcoords, Int switchmode, Int npoints,
               JvSpan<const double> pointcoords, JvSpan<const double> weights, std::string_view localization,
               Int spacedim, std::string_view sectionmesh, Int& codret);

// ------------------------------------------------------------------ scalar parameters
void vb_mprcre(Int fid, std::string_view param, Int paramtype, std::string_view description,
               std::string_view dtunit, Int& codret);
void vb_mprrvw(Int fid, std::string_view param, Int numdt, Int numit, double dt, double value, Int& codret);

// ------------------------------------------------------------------ structural elements
void vb_msecre(Int fid, std::string_view model, Int modeldim, std::string_view supportmesh, Int senttype,
               Int sgeotype, Int& mgeotype, Int& codret);
void vb_msense(Int fid, Int& n, Int& codret);
void vb_msesei(Int fid, Int modelit, TextOut model, Int& mgeotype, Int& modeldim, TextOut supportmesh,
               Int& senttype, Int& snnode, Int& sncell, Int& sgeotype, Int& nconstatt, Int& anyprofile,
               Int& nvaratt, Int& codret);
void vb_msevac(Int fid, std::string_view model, std::string_view attname, Int atttype, Int ncomp, Int& codret);
void vb_msmcre(Int fid, std::string_view supportmesh, Int dim, std::string_view description, Int axistype,
               std::string_view axisnames, std::string_view axisunits, Int& codret);
void vb_msmnsm(Int fid, Int& n, Int& codret);
void vb_msmsmi(Int fid, Int meshit, TextOut supportmesh, Int& dim, TextOut description, Int& axistype,
               TextOut axisnames, TextOut axisunits, Int& codret);
