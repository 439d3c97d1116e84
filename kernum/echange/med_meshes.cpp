// MED meshes: creation and questions, node coordinates, cell connectivity,
// entity numbers, family numbers and attributes, structural-element
// attributes, families, and the joints between sub-domains. Mesh data carry
// no time step (-1, -1, time -1.0).
#include "echange/med_conversions.h"
#include "supervis/utmess.h"

using namespace med_conv;


void vb_mmhcre(Int fid, std::string_view mesh, Int dim, Int meshtype, std::string_view description,
               std::string_view dtunit, Int axistype, std::string_view axisnames, std::string_view axisunits,
               Int& codret) {
    const std::string m = c_text(mesh), d = c_text(description), u = c_text(dtunit);
    const std::string an = c_names(axisnames, dim, MED_SNAME_SIZE), au = c_names(axisunits, dim, MED_SNAME_SIZE);
    // Meshes sort their steps by iteration then time (sorting type 1).
    codret = MEDmeshCr(id(fid), m.c_str(), narrow(dim), narrow(dim), static_cast<med_mesh_type>(narrow(meshtype)),
                       d.c_str(), u.c_str(), static_cast<med_sorting_type>(1),
                       static_cast<med_axis_type>(narrow(axistype)), an.c_str(), au.c_str());
}

void vb_mmhnmh(Int fid, Int& n, Int& codret) { count_result(MEDnMesh(id(fid)), n, codret); }

void vb_mmhmii(Int fid, Int meshit, TextOut mesh, Int& spacedim, Int& meshtype, TextOut description,
               Int& codret) {
    fblank(mesh);
    fblank(description);
    auto name = c_buffer(MED_NAME_SIZE), desc = c_buffer(MED_COMMENT_SIZE), unit = c_buffer(MED_SNAME_SIZE);
    // Axis names and units of up to three axes, not kept.
    auto an = c_buffer(3 * MED_SNAME_SIZE), au = c_buffer(3 * MED_SNAME_SIZE);
    med_int sdim = 0, mdim = 0, nstep = 0;
    med_mesh_type mtype = MED_UNDEF_MESH_TYPE;
    med_sorting_type sort = MED_SORT_UNDEF;
    med_axis_type axis = MED_UNDEF_AXIS_TYPE;
    codret = MEDmeshInfo(id(fid), static_cast<int>(narrow(meshit)), name.data(), &sdim, &mdim, &mtype, desc.data(),
                         unit.data(), &sort, &nstep, &axis, an.data(), au.data());
    from_c(name, mesh);
    from_c(desc, description);
    spacedim = sdim;
    meshtype = static_cast<Int>(mtype);
}

void vb_mmhcow(Int fid, std::string_view mesh, JvSpan<const double> coords, Int switchmode, Int nnodes,
               Int& codret) {
    const std::string m = c_text(mesh);
    codret = MEDmeshNodeCoordinateWr(id(fid), m.c_str(), no_dt, no_it, no_time, sw(switchmode), narrow(nnodes),
                                     coords.data());
}

void vb_mmhcaw(Int fid, std::string_view mesh, const MedFilters& filter, JvSpan<const double> coords,
               Int& codret) {
    const std::string m = c_text(mesh);
    codret = MEDmeshNodeCoordinateAdvancedWr(id(fid), m.c_str(), no_dt, no_it, no_time, first_filter(filter),
                                             coords.data());
}

void vb_mmhcyw(Int fid, std::string_view mesh, JvSpan<const Int> conn, Int length, Int switchmode, Int ncells,
               Int enttype, Int geotype, Int cmode, Int& codret) {
    const std::string m = c_text(mesh);
    MedInts c(conn, length);
    codret = MEDmeshElementConnectivityWr(id(fid), m.c_str(), no_dt, no_it, no_time, ent(enttype), geo(geotype),
                                          cmod(cmode), sw(switchmode), narrow(ncells), c.data());
}

void vb_mmhyaw(Int fid, std::string_view mesh, JvSpan<const Int> conn, Int length, Int enttype, Int geotype,
               Int cmode, const MedFilters& filter, Int& codret) {
    const std::string m = c_text(mesh);
    MedInts c(conn, length);
    codret = MEDmeshElementConnectivityAdvancedWr(id(fid), m.c_str(), no_dt, no_it, no_time, ent(enttype),
                                                  geo(geotype), cmod(cmode), first_filter(filter), c.data());
}

namespace {
// Entity numbers and family numbers of one entity and geometry type share
// the library's form.
using NumbersWr = med_err (*)(med_idt, const char*, med_int, med_int, med_entity_type, med_geometry_type, med_int,
                              const med_int*);

void write_numbers(NumbersWr write, Int fid, std::string_view mesh, JvSpan<const Int> values, Int n, Int enttype,
                   Int geotype, Int& codret) {
    const std::string m = c_text(mesh);
    MedInts c(values, n);
    codret = write(id(fid), m.c_str(), no_dt, no_it, ent(enttype), geo(geotype), narrow(n), c.data());
}
}  // namespace

void vb_mmhenw(Int fid, std::string_view mesh, JvSpan<const Int> numbers, Int n, Int enttype, Int geotype,
               Int& codret) {
    write_numbers(MEDmeshEntityNumberWr, fid, mesh, numbers, n, enttype, geotype, codret);
}

void vb_mmhfnw(Int fid, std::string_view mesh, JvSpan<const Int> families, Int n, Int enttype, Int geotype,
               Int& codret) {
    write_numbers(MEDmeshEntityFamilyNumberWr, fid, mesh, families, n, enttype, geotype, codret);
}

void vb_mmhgnw(Int fid, std::string_view mesh, Int enttype, Int geotype, JvSpan<const Int> numbers, Int n,
               Int& codret) {
    const std::string m = c_text(mesh);
    MedInts c(numbers, n);
    codret = MEDmeshGlobalNumberWr(id(fid), m.c_str(), no_dt, no_it, ent(enttype), geo(geotype), narrow(n),
                                   c.data());
}

void vb_mmhnme(Int fid, std::string_view mesh, Int datatype, Int enttype, Int geotype, Int cmode, Int& n,
               Int& codret) {
    const std::string m = c_text(mesh);
    med_bool changed = MED_FALSE, transformed = MED_FALSE;
    count_result(MEDmeshnEntity(id(fid), m.c_str(), no_dt, no_it, ent(enttype), geo(geotype),
                                static_cast<med_data_type>(narrow(datatype)), cmod(cmode), &changed, &transformed),
                 n, codret);
}

void vb_mmhaaw(Int fid, std::string_view mesh, Int datatype, JvSpan<const Int> values, Int n,
               const MedFilters& filter, Int enttype, Int geotype, Int& codret) {
    const std::string m = c_text(mesh);
    MedInts c(values, n);
    codret = MEDmeshEntityAttributeAdvancedWr(id(fid), m.c_str(), static_cast<med_data_type>(narrow(datatype)),
                                              no_dt, no_it, ent(enttype), geo(geotype), first_filter(filter),
                                              c.data());
}

void vb_mmhraw(Int fid, std::string_view mesh, Int sgeotype, std::string_view attname, Int nentity,
               JvSpan<const double> values, Int& codret) {
    const std::string m = c_text(mesh), a = c_text(attname);
    codret = MEDmeshStructElementVarAttWr(id(fid), m.c_str(), no_dt, no_it, geo(sgeotype), a.c_str(),
                                          narrow(nentity), values.data());
}

void vb_mfacre(Int fid, std::string_view mesh, std::string_view family, Int number, Int ngroups,
               std::string_view groups, Int& codret) {
    const std::string m = c_text(mesh), f = c_text(family);
    const std::string g = c_names(groups, ngroups, MED_LNAME_SIZE);
    codret = MEDfamilyCr(id(fid), m.c_str(), f.c_str(), narrow(number), narrow(ngroups), g.c_str());
}

void vb_msdjcr(Int fid, std::string_view localmesh, std::string_view joint, std::string_view description,
               Int domain, std::string_view remotemesh, Int& codret) {
    const std::string l = c_text(localmesh), j = c_text(joint), d = c_text(description), r = c_text(remotemesh);
    codret = MEDsubdomainJointCr(id(fid), l.c_str(), j.c_str(), d.c_str(), narrow(domain), r.c_str());
}

void vb_msdcrw(Int fid, std::string_view localmesh, std::string_view joint, Int numdt, Int numit, Int lenttype,
               Int lgeotype, Int renttype, Int rgeotype, Int npairs, JvSpan<const Int> corr, Int& codret) {
    ASSERT_T(npairs > 0, "nentity.gt.0");
    const std::string l = c_text(localmesh), j = c_text(joint);
    MedInts c(corr, 2 * npairs);
    codret = MEDsubdomainCorrespondenceWr(id(fid), l.c_str(), j.c_str(), narrow(numdt), narrow(numit), ent(lenttype),
                                          geo(lgeotype), ent(renttype), geo(rgeotype), narrow(npairs), c.data());
}
